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
  addPermanentWidget(third_);
}
