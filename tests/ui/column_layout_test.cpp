// A list's column widths and order, as the user leaves them by dragging the
// header, read and put back through the control API.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <memory>

#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"

namespace {

// Each test gets a 600 by 300 window holding a four-column list whose third column starts at width
// 0. It also gets a ListControl handle that finds that list by the object name set below.
class ColumnLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    window_ = std::make_unique<QWidget>();
    window_->resize(600, 300);
    // Columns are given as title and width pairs, and the width-0 column reads back as 0. The
    // starting layout is therefore widths {40, 150, 0, 60} with order {0, 1, 2, 3}.
    view_ = new ListView({{QStringLiteral("ID"), 40},
                          {QStringLiteral("标题"), 150},
                          {QStringLiteral("网址"), 0},
                          {QStringLiteral("单价"), 60}},
                         true, window_.get());
    view_->setObjectName(QStringLiteral("超级列表框1"));
    view_->setGeometry(0, 0, 600, 300);
    window_->show();
    list_ = ListControl(Window(MakeWidgetRef(window_.get())), "超级列表框1");
  }

  std::unique_ptr<QWidget> window_;
  ListView* view_ = nullptr;
  ListControl list_;
};

TEST_F(ColumnLayoutTest, ADraggedBorderAndAMovedColumnAreReadAndReported) {
  EXPECT_EQ(list_.Columns(), (ListControl::ColumnLayout{{40, 150, 0, 60}, {0, 1, 2, 3}}));
  int changes = 0;
  list_.OnColumnsChanged([&] { ++changes; });

  // The border between "标题" and what follows it, dragged 50 pixels right.
  QHeaderView* header = view_->horizontalHeader();
  QWidget* viewport = header->viewport();
  // This is the last pixel of section 1 in viewport coordinates (its start plus its width minus
  // one), where a press takes the resize handle rather than the section.
  const int border = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
  const int y = header->height() / 2;
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(border, y));
  // The move event carries the held left button, so the header treats it as a drag in progress and
  // resizes the section.
  QMouseEvent move(QEvent::MouseMove, QPointF(border + 50, y), viewport->mapToGlobal(QPointF(border + 50, y)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(border + 50, y));
  // The change may be reported after the release returns, so the test waits for it before reading
  // the widths.
  ASSERT_TRUE(WaitUntil([&] { return changes > 0; }));
  EXPECT_EQ(list_.Columns().widths, (std::vector<int>{40, 200, 0, 60}));

  // Moving visual position 3 to position 1 shows logical columns as 0, 3, 1, 2, and order lists
  // the logical column at each visual place.
  header->moveSection(3, 1);
  EXPECT_EQ(list_.Columns().order, (std::vector<int>{0, 3, 1, 2}));
}

TEST_F(ColumnLayoutTest, ARememberedLayoutIsTakenAsFarAsItFits) {
  struct Case {
    const char* what;
    ListControl::ColumnLayout given;
    ListControl::ColumnLayout shown;
  };
  // Out-of-range widths (100000, 2, -5) keep the current width, while valid ones (80, 4000) are
  // taken and missing ones keep theirs. An order that repeats a column, names an unknown one or is
  // too short is dropped whole.
  const Case cases[] = {
      {"all fits", {{55, 300, 0, 70}, {3, 0, 1, 2}}, {{55, 300, 0, 70}, {3, 0, 1, 2}}},
      // A hidden column stays hidden whatever width was kept for it.
      {"hidden column", {{40, 150, 120, 60}, {0, 1, 2, 3}}, {{40, 150, 0, 60}, {0, 1, 2, 3}}},
      {"width out of range", {{100000, 2, -5, 80}, {}}, {{40, 150, 0, 80}, {0, 1, 2, 3}}},
      {"wide", {{30, 4000, 0, 60}, {}}, {{30, 4000, 0, 60}, {0, 1, 2, 3}}},
      {"fewer widths", {{90}, {}}, {{90, 150, 0, 60}, {0, 1, 2, 3}}},
      {"repeated column", {{}, {0, 0, 1, 2}}, {{40, 150, 0, 60}, {0, 1, 2, 3}}},
      {"unknown column", {{}, {0, 1, 2, 9}}, {{40, 150, 0, 60}, {0, 1, 2, 3}}},
      {"short order", {{}, {1, 0}}, {{40, 150, 0, 60}, {0, 1, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The layout is reset first, so each case starts from the same widths and order whatever the
    // previous case left.
    list_.SetColumns({{40, 150, 0, 60}, {0, 1, 2, 3}});
    list_.SetColumns(c.given);
    EXPECT_EQ(list_.Columns(), c.shown);
  }
}

}  // namespace
