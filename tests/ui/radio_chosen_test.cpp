// A radio's chosen handler runs once per choice, however the radio is chosen:
// by the mouse or the keyboard through the window, by the program, or by a
// click on the radio already chosen.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <memory>

#include "ui/button_control.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"

namespace {

class RadioChosenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    root_ = std::make_unique<QWidget>();
    root_->resize(300, 100);
    first_ = new QRadioButton(QStringLiteral("天数过滤"), root_.get());
    first_->setObjectName(QStringLiteral("单选框_一"));
    first_->setGeometry(10, 10, 100, 20);
    first_->setChecked(true);
    second_ = new QRadioButton(QStringLiteral("佣金过滤"), root_.get());
    second_->setObjectName(QStringLiteral("单选框_二"));
    second_->setGeometry(150, 10, 100, 20);
    const Window window(MakeWidgetRef(root_.get()));
    ButtonControl(window, "单选框_一").OnChosen([this] { ++firstChosen_; });
    ButtonControl(window, "单选框_二").OnChosen([this] { ++secondChosen_; });
    root_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
  }

  void Click(QRadioButton* radio) {
    QTest::mouseClick(root_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      radio->mapTo(root_.get(), radio->rect().center()));
  }

  std::unique_ptr<QWidget> root_;
  QRadioButton* first_ = nullptr;
  QRadioButton* second_ = nullptr;
  int firstChosen_ = 0;
  int secondChosen_ = 0;
};

TEST_F(RadioChosenTest, OncePerChoiceWhateverChoosesIt) {
  Click(second_);  // ticks it: one report, not one for the tick and one for the click
  EXPECT_TRUE(second_->isChecked());
  EXPECT_EQ(secondChosen_, 1);
  Click(second_);  // already chosen: still reported, as a click on it
  EXPECT_EQ(secondChosen_, 2);
  QTest::keyClick(root_->windowHandle(), Qt::Key_Left);  // the focused radio hands the choice on
  EXPECT_TRUE(first_->isChecked());
  EXPECT_EQ(firstChosen_, 1);
  QTest::keyClick(root_->windowHandle(), Qt::Key_Space);  // space on the chosen radio
  EXPECT_EQ(firstChosen_, 2);
  second_->setChecked(true);  // the program, or an assistive tool's toggle
  EXPECT_EQ(secondChosen_, 3);
  second_->setChecked(true);  // no change, no report
  Click(first_);
  EXPECT_EQ(firstChosen_, 3);
  EXPECT_EQ(secondChosen_, 3);  // being unticked is no choice
}

}  // namespace
