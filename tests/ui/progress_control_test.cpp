// The progress bar counts from 0 to the maximum the program sets. A maximum
// of 0 or less means "no steps": the bar reads and looks empty and idle, and
// a later maximum counts from 0 again.
#include "ui/progress_control.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <climits>
#include <memory>

#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "windows/widget_builders.h"

namespace {

class ProgressControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    root_ = std::make_unique<QWidget>();
    window_ = Window(MakeWidgetRef(root_.get()));
    bar_ = AddProgress(root_.get(), QStringLiteral("进度条1"), QRect(0, 0, 200, 20));
    progress_ = ProgressControl(window_, "进度条1");
  }
  // What the user sees: an empty bar, not Qt's busy animation (a range of 0
  // to 0), and never a range below 0.
  void ExpectEmptyAndIdle() {
    EXPECT_EQ(bar_->minimum(), 0);
    EXPECT_GT(bar_->maximum(), bar_->minimum()) << "busy animation";
    EXPECT_LE(bar_->value(), 0) << "not empty";
  }

  std::unique_ptr<QWidget> root_;
  Window window_;
  QProgressBar* bar_ = nullptr;
  ProgressControl progress_;
};

TEST_F(ProgressControlTest, CountsFromZeroToTheMaximum) {
  progress_.SetMaximum(3);
  EXPECT_EQ(progress_.Maximum(), 3);
  for (int p = 1; p <= 3; ++p) {
    progress_.SetPosition(p);
    EXPECT_EQ(progress_.Position(), p);
    EXPECT_EQ(bar_->value(), p);
    EXPECT_EQ(bar_->minimum(), 0);
    EXPECT_EQ(bar_->maximum(), 3);
  }
  progress_.SetPosition(9);  // held at the nearer end
  EXPECT_EQ(progress_.Position(), 3);
  progress_.SetPosition(-4);
  EXPECT_EQ(progress_.Position(), 0);
}

TEST_F(ProgressControlTest, AMaximumOfZeroOrLessLeavesAnEmptyIdleBarAndTheNextRunCountsTrue) {
  for (const int maximum : {0, -2, INT_MIN}) {
    SCOPED_TRACE(maximum);
    // A run that stopped part-way left the bar at 1 of 3.
    progress_.SetMaximum(3);
    progress_.SetPosition(1);

    progress_.SetMaximum(maximum);
    EXPECT_EQ(progress_.Maximum(), 0);
    EXPECT_EQ(progress_.Position(), 0);
    ExpectEmptyAndIdle();
    progress_.SetPosition(1);  // there are no steps to fill
    EXPECT_EQ(progress_.Position(), 0);
    ExpectEmptyAndIdle();

    progress_.SetMaximum(3);
    EXPECT_EQ(progress_.Maximum(), 3);
    for (int p = 1; p <= 3; ++p) {
      progress_.SetPosition(p);
      EXPECT_EQ(progress_.Position(), p);
      EXPECT_EQ(bar_->value(), p);
      EXPECT_EQ(bar_->minimum(), 0);
      EXPECT_EQ(bar_->maximum(), 3);
    }
    progress_.SetPosition(0);
  }
}

}  // namespace
