#include "windows/custom_keyword_window.h"

#include "windows/widget_builders.h"

CustomKeywordWindow::CustomKeywordWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CustomKeywordWindow"));
  setWindowTitle(QStringLiteral("自定义关键词"));
  setFixedSize(200, 108);
  AddLabel(this, QString(), QStringLiteral("搜索的关键词："), QRect(6, 8, 90, 22));
  AddEdit(this, QStringLiteral("编辑框1"), QString(), QRect(98, 8, 96, 22));
  // The page count sits in view, under the keyword, so the user can see and
  // set what the list stores beside the keyword.
  AddLabel(this, QString(), QStringLiteral("设置搜索页数："), QRect(6, 36, 90, 22));
  AddEdit(this, QStringLiteral("编辑框2"), QString(), QRect(98, 36, 96, 22));
  AddButton(this, QStringLiteral("按钮__增加"), QStringLiteral("增加"), QRect(20, 70, 70, 28));
  AddButton(this, QStringLiteral("按钮__增加1"), QStringLiteral("关闭"), QRect(110, 70, 70, 28));
}
