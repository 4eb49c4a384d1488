// The radio buttons of both filter pages, however a radio is chosen: a click,
// the arrow keys or the space bar (real input, through the window), the
// program setting it, or an assistive tool's toggle action. What a radio
// governs (the high-commission range label, the union tab's open bound
// boxes, the theme scope) follows the radio that is chosen.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "e2e/program_fixture.h"
#include "ui/button_control.h"

namespace {

class FilterRadiosTest : public ProgramTest {
 protected:
  QWindow* WindowOf(QWidget* widget) const { return widget->window()->windowHandle(); }

  // A mouse click as a person makes it: through the window, at the radio.
  void ClickThroughWindow(const std::string& name) {
    QWidget* widget = Find(name);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), widget->rect().center()));
    QCoreApplication::processEvents();
  }

  // A key pressed on the keyboard: the window's focus widget receives it.
  void PressKey(Qt::Key key) {
    QTest::keyClick(WindowOf(Find("选择夹1")), key);
    QCoreApplication::processEvents();
  }

  bool Chosen(const std::string& name) { return FindAs<QRadioButton>(name)->isChecked(); }

  // An assistive tool ticks the radio through its toggle action.
  void ToggleByAssistiveTool(const std::string& name) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find(name));
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
  }

  void ShowHighCommissionFilters() {
    ClickTab("选择夹1", 1);
    ClickTab("选择夹3", 1);
    QCoreApplication::processEvents();
  }
};

TEST_F(FilterRadiosTest, HighCommissionRangeLabelFollowsTheKeyboard) {
  ShowHighCommissionFilters();
  ClickThroughWindow("单选框_过滤_天数过滤a");
  ASSERT_TRUE(Find("单选框_过滤_天数过滤a")->hasFocus());
  EXPECT_EQ(TextOf("标签_过滤a"), "天数过滤");

  // The radios sit in two columns: 天数 佣金 / 月支出 月推广 / 关键词.
  const struct {
    Qt::Key key;
    const char* chosen;
    const char* label;
  } steps[] = {
      {Qt::Key_Right, "单选框_过滤_佣金过滤a", "佣金过滤"},
      {Qt::Key_Down, "单选框_过滤_月推广过滤a", "推广过滤"},
      {Qt::Key_Left, "单选框_过滤_月支出过滤a", "支出过滤"},
      {Qt::Key_Down, "单选框_过滤_关键词过滤a", "支出过滤"},  // the keyword radio leaves the label
      {Qt::Key_Up, "单选框_过滤_月支出过滤a", "支出过滤"},
      {Qt::Key_Up, "单选框_过滤_天数过滤a", "天数过滤"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.chosen);
    PressKey(step.key);
    EXPECT_TRUE(Chosen(step.chosen));
    EXPECT_EQ(TextOf("标签_过滤a"), step.label);
  }
}

TEST_F(FilterRadiosTest, HighCommissionRangeLabelFollowsTheProgramAndAssistiveTools) {
  ShowHighCommissionFilters();
  EXPECT_EQ(TextOf("标签_过滤a"), "天数过滤：");

  FindAs<QRadioButton>("单选框_过滤_佣金过滤a")->setChecked(true);
  EXPECT_EQ(TextOf("标签_过滤a"), "佣金过滤");

  ButtonControl(mainWindow(), "单选框_过滤_月推广过滤a").SetTicked(true);
  EXPECT_EQ(TextOf("标签_过滤a"), "推广过滤");

  ToggleByAssistiveTool("单选框_过滤_月支出过滤a");
  EXPECT_TRUE(Chosen("单选框_过滤_月支出过滤a"));
  EXPECT_EQ(TextOf("标签_过滤a"), "支出过滤");

  FindAs<QRadioButton>("单选框_过滤_关键词过滤a")->setChecked(true);
  EXPECT_EQ(TextOf("标签_过滤a"), "支出过滤");

  ToggleByAssistiveTool("单选框_过滤_天数过滤a");
  EXPECT_EQ(TextOf("标签_过滤a"), "天数过滤");
}

TEST_F(FilterRadiosTest, ClickingTheChosenRadioStillSetsItsCaption) {
  ShowHighCommissionFilters();
  // At start the label reads "天数过滤：" beside the chosen days radio; a
  // click on that radio writes the radio's own caption.
  ClickThroughWindow("单选框_过滤_天数过滤a");
  EXPECT_EQ(TextOf("标签_过滤a"), "天数过滤");
  ClickThroughWindow("单选框_过滤_佣金过滤a");
  EXPECT_EQ(TextOf("标签_过滤a"), "佣金过滤");
  FindAs<QLabel>("标签_过滤a")->setText(QStringLiteral("x"));
  ClickThroughWindow("单选框_过滤_佣金过滤a");
  EXPECT_EQ(TextOf("标签_过滤a"), "佣金过滤");
}

TEST_F(FilterRadiosTest, UnionBoundBoxesFollowTheChosenRangeRadio) {
  ClickTab("选择夹2", 1);
  const auto open = [&](const char* name) { return Find(name)->isEnabled(); };
  const auto expectPairs = [&](bool commission, bool payout, bool days) {
    EXPECT_EQ(open("编辑框_过滤_佣金过滤"), commission);
    EXPECT_EQ(open("编辑框_过滤_佣金过滤1"), commission);
    EXPECT_EQ(open("编辑框_过滤_支出过滤"), payout);
    EXPECT_EQ(open("编辑框_过滤_支出过滤1"), payout);
    EXPECT_EQ(open("编辑框_过滤_天数过滤"), days);
    EXPECT_EQ(open("编辑框_过滤_天数过滤1"), days);
  };
  ClickThroughWindow("单选框_过滤_佣金过滤");
  PressKey(Qt::Key_Right);
  EXPECT_TRUE(Chosen("单选框_过滤_支出过滤"));
  expectPairs(false, true, false);

  FindAs<QRadioButton>("单选框_过滤_天数过滤")->setChecked(true);
  expectPairs(false, false, true);

  ToggleByAssistiveTool("单选框_过滤_佣金加支出过滤");
  expectPairs(true, true, false);
}

TEST_F(FilterRadiosTest, UnionScopeFollowsTheChosenScopeRadio) {
  EXPECT_FALSE(Find("组合框_采集主题")->isEnabled());
  ToggleByAssistiveTool("单选框_根据主题");
  EXPECT_TRUE(Chosen("单选框_根据主题"));
  EXPECT_TRUE(Find("组合框_采集主题")->isEnabled());
  EXPECT_FALSE(Find("按钮_开始搜索")->isEnabled());

  FindAs<QRadioButton>("单选框_所有宝贝")->setChecked(true);
  EXPECT_FALSE(Find("组合框_采集主题")->isEnabled());
  EXPECT_TRUE(Find("按钮_开始搜索")->isEnabled());
}

}  // namespace
