// Names for assistive tools: every control of the four windows is named, a
// captioned control by its caption (and still after the caption changes), a
// labelled box by its label, anything else by its object name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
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
  // Boxes no label names carry their object name.
  EXPECT_EQ(main.findChild<QWidget*>(QStringLiteral("超级列表框_采集信息"))->accessibleName(),
            QStringLiteral("超级列表框_采集信息"));
  EXPECT_EQ(main.findChild<QWidget*>(QStringLiteral("选择夹2"))->accessibleName(), QStringLiteral("选择夹2"));
}

}  // namespace
