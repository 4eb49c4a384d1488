#include "ui/qt/status_bar.h"

TwoPartStatusBar::TwoPartStatusBar(QWidget* parent, int firstPartWidth)
    : QStatusBar(parent),
      first_(new QLabel(QStringLiteral("状态："), this)),
      second_(new QLabel(this)),
      third_(new QLabel(this)) {
  setSizeGripEnabled(false);
  first_->setMinimumWidth(firstPartWidth);
  first_->setObjectName(QStringLiteral("part0"));
  second_->setObjectName(QStringLiteral("part1"));
  second_->setTextFormat(Qt::PlainText);
  addWidget(first_);
  addWidget(second_, 1);
  third_->setObjectName(QStringLiteral("part2"));
  third_->setTextFormat(Qt::PlainText);
  third_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  third_->setAccessibleName(QStringLiteral("条数"));
  // Room for a seven-digit count, clear of the window's edge, so that the
  // bar does not shift as the count grows.
  third_->setContentsMargins(0, 0, 8, 0);
  third_->setMinimumWidth(third_->fontMetrics().horizontalAdvance(QStringLiteral("共 0000000 条")) + 8);
  addPermanentWidget(third_);
  third_->hide();
}
