// Names for assistive tools: every control of the four windows has a name a
// person understands, a captioned control its caption (and still after the
// caption changes), a labelled box its label, anything else a short Chinese
// description or its group's title; never the program's object name
// ("超级列表框_采集信息", "树型框1").
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>

#include "ui/qt_application.h"
#include "windows/custom_keyword_window.h"
#include "windows/keyword_tool_window.h"
#include "windows/main_window.h"
#include "windows/sign_in_window.h"

namespace {

QString NameFor(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Every control of a window: the window, its menus, and what it holds down to
// the parts Qt builds inside its own widgets (a list's scroll bars, a
// notebook's tab bar), which Qt names itself.
void Collect(QWidget* container, QList<QWidget*>& controls) {
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->objectName().startsWith(QLatin1String("qt_"))) continue;
    controls << child;
    if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
      for (int page = 0; page < tabs->count(); ++page) {
        controls << tabs->widget(page);
        Collect(tabs->widget(page), controls);
      }
    } else if (qobject_cast<QGroupBox*>(child) || qobject_cast<QStatusBar*>(child)) {
      Collect(child, controls);
    }
  }
}

QList<QWidget*> ControlsOf(QWidget* window) {
  QList<QWidget*> controls = {window};
  Collect(window, controls);
  return controls;
}

QString Caption(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  return QString();
}

// An object name as the program names controls: a kind, often "_" and a
// purpose, or a kind and a number ("树型框1", "右键a").
bool LooksLikeAnObjectName(const QString& name) {
  static const QRegularExpression kind(QStringLiteral(
      "^(超级列表框|编辑框|树型框|图片框|状态条|选择夹|组合框|进度条|分组框|标签|选择框|单选框|按钮|右键|拖放对象)"));
  return name.contains(u'_') || kind.match(name).hasMatch();
}

std::string Describe(QWidget* control) {
  return (control->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(Caption(control)) : control->objectName())
      .toStdString();
}

TEST(AccessibleNamesTest, EveryControlOfTheFourWindowsIsNamed) {
  EnsureQtApplication();
  MainWindow main;
  SignInWindow signIn;
  CustomKeywordWindow custom;
  KeywordToolWindow tool;
  QStringList named;
  for (QWidget* window : std::initializer_list<QWidget*>{&main, &signIn, &custom, &tool}) {
    SCOPED_TRACE(window->objectName().toStdString());
    for (QWidget* control : ControlsOf(window)) {
      // A status bar's message part is read out by the message it shows and
      // is empty until the first one.
      if (qobject_cast<QStatusBar*>(control->parentWidget()) && control->objectName() == QStringLiteral("part1"))
        continue;
      named << control->objectName();
      const QString name = NameFor(control);
      EXPECT_FALSE(name.isEmpty()) << Describe(control) << " has no accessible name";
      EXPECT_NE(name, control->objectName()) << Describe(control) << " is named by its object name";
      EXPECT_FALSE(LooksLikeAnObjectName(name)) << Describe(control) << " is named " << name.toStdString();
      const QString caption = Caption(control);
      if (!caption.isEmpty()) {
        EXPECT_EQ(name, caption) << Describe(control);
      }
    }
  }
  // The walk reached the controls inside the groups of every notebook page.
  for (const char* deep : {"选择框_店铺要求有店铺优惠券", "按钮_还原数据", "编辑框_输出", "进度条1", "编辑框2"}) {
    EXPECT_TRUE(named.contains(QString::fromUtf8(deep))) << deep;
  }
}

TEST(AccessibleNamesTest, CaptionedControlsFollowTheirCaption) {
  EnsureQtApplication();
  MainWindow main;
  auto* start = main.findChild<QAbstractButton*>(QStringLiteral("按钮_开始搜索"));
  auto* results = main.findChild<QGroupBox*>(QStringLiteral("分组框4"));
  start->setText(QStringLiteral("停止搜索"));
  results->setTitle(QStringLiteral("过滤信息"));
  EXPECT_EQ(NameFor(start), QStringLiteral("停止搜索"));
  EXPECT_EQ(NameFor(results), QStringLiteral("过滤信息"));
}

TEST(AccessibleNamesTest, LabelsNameTheirBoxes) {
  EnsureQtApplication();
  MainWindow main;
  CustomKeywordWindow custom;
  const struct {
    QWidget* window;
    const char* box;
    const char* label;
    const char* name;
  } cases[] = {
      {&main, "编辑框_搜索内容", "搜索关键词：", "搜索关键词"},
      {&main, "组合框_地区要求", "地区要求：", "地区要求"},
      {&main, "进度条1", "总进度：", "总进度"},
      {&custom, "编辑框1", "搜索的关键词：", "搜索的关键词"},
      {&custom, "编辑框2", "设置搜索页数：", "设置搜索页数"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    QWidget* box = c.window->findChild<QWidget*>(QString::fromUtf8(c.box));
    ASSERT_NE(box, nullptr);
    QLabel* naming = nullptr;
    for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->buddy() == box) naming = label;
    }
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->text(), QString::fromUtf8(c.label));
    EXPECT_EQ(box->accessibleName(), QString::fromUtf8(c.name));
  }
}

TEST(AccessibleNamesTest, ControlsWithoutLabelAreDescribed) {
  EnsureQtApplication();
  MainWindow main;
  KeywordToolWindow tool;
  const struct {
    QWidget* window;
    const char* control;
    const char* name;
  } cases[] = {
      {&main, "超级列表框_采集信息", "采集信息列表"},
      {&main, "超级列表框1", "高佣金商品列表"},
      {&main, "超级列表框_自定义关键词", "自定义关键词列表"},
      {&main, "编辑框_输出", "输出日志"},
      {&main, "编辑框_过滤关键词", "过滤关键词"},
      {&main, "编辑框_关键词a", "过滤关键词"},
      {&main, "图片框1", "商品图片"},
      {&main, "图片框1a", "商品图片"},
      {&main, "选择夹2", "淘宝搜索设置"},
      {&main, "状态条1", "状态栏"},
      {&main, "右键", "自定义关键词菜单"},
      {&main, "右键1", "采集信息菜单"},
      {&main, "右键a", "高佣金商品菜单"},
      {&tool, "树型框1", "分类树"},
      {&tool, "超级列表框_分类关键词", "分类关键词列表"},
      {&tool, "状态条1", "状态栏"},
      {&tool, "右键2", "分类关键词菜单"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* control = c.window->findChild<QWidget*>(QString::fromUtf8(c.control));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(NameFor(control), QString::fromUtf8(c.name));
  }
}

}  // namespace
