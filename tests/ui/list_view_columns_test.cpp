// A list's columns: the user drags a column border in the header to widen or
// narrow the column, and a cell whose text is cut shows the whole text as
// its tooltip (a cell read in full shows none). A column chosen to grow
// takes the width the list gains once every column fits.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "text/text.h"
#include "ui/qt/list_view.h"
#include "ui/qt_application.h"

namespace {

const char kLongTitle[] = "2016夏季新款连衣裙修身显瘦中长款雪纺碎花裙子女装包邮";

class ListViewColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 220);
    view_ = new ListView({{QStringLiteral("ID"), 50},
                          {QStringLiteral("店主名"), 80, Qt::AlignCenter},
                          {QStringLiteral("商品标题"), 80, Qt::AlignCenter},
                          {QStringLiteral("图片网址"), 0},
                          {QStringLiteral("天数"), 50}},
                         true, window_.get());
    view_->setGeometry(10, 10, 400, 200);
    view_->listModel()->AppendRows({{Text("1"), Gbk("小鹿优选"), Gbk(kLongTitle), Text("http://x/1.jpg"), Text("3")},
                                    {Text("2"), Gbk("云朵"), Gbk("连衣裙"), Text("http://x/2.jpg"), Text("12")}},
                                   false);
    window_->show();
    ASSERT_TRUE(WaitUntil([&] { return view_->isVisible() && view_->viewport()->isVisible(); }));
    QToolTip::hideText();
    ASSERT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
  }
  void TearDown() override {
    QToolTip::hideText();
    WaitUntil([] { return !QToolTip::isVisible(); });
  }

  QPoint CellCentre(int row, int column) const {
    return view_->visualRect(view_->model()->index(row, column)).center();
  }

  // A tooltip request at a point of the list, as the window system sends one
  // when the pointer rests there.
  void AskForTooltipAt(const QPoint& point, ListView* list = nullptr) {
    QWidget* viewport = (list ? list : view_)->viewport();
    QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<QWidget> window_;
  ListView* view_ = nullptr;
};

TEST_F(ListViewColumnsTest, DraggingAHeaderBorderResizesTheColumn) {
  QHeaderView* header = view_->horizontalHeader();
  EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Interactive);
  ASSERT_EQ(view_->columnWidth(2), 80);
  const int border = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
  const int y = header->height() / 2;
  QWidget* target = header->viewport();
  QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
  QTest::mouseMove(target, QPoint(border + 30, y));
  QTest::mouseMove(target, QPoint(border + 90, y));
  QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(border + 90, y));
  EXPECT_EQ(view_->columnWidth(2), 170);
  EXPECT_EQ(view_->columnWidth(1), 80) << "the column left of the border is the one resized";

  // And back narrower; the columns right of it follow.
  const int shopBorder = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
  QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(shopBorder, y));
  QTest::mouseMove(target, QPoint(shopBorder - 10, y));
  QTest::mouseMove(target, QPoint(shopBorder - 20, y));
  QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(shopBorder - 20, y));
  EXPECT_EQ(view_->columnWidth(1), 60);
  EXPECT_EQ(header->sectionViewportPosition(2), header->sectionViewportPosition(1) + 60);
  EXPECT_EQ(view_->SortedColumn(), -1) << "a drag on a border is no click on the column";
}

TEST_F(ListViewColumnsTest, DoubleClickingAHeaderBorderFitsTheColumnToItsText) {
  QHeaderView* header = view_->horizontalHeader();
  const int border = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border, header->height() / 2));
  const int titleWidth = view_->fontMetrics().horizontalAdvance(QString::fromUtf8(kLongTitle));
  EXPECT_GE(view_->columnWidth(2), titleWidth);
  EXPECT_LT(view_->columnWidth(2), titleWidth + 40);
  EXPECT_EQ(view_->columnWidth(1), 80);
}

TEST_F(ListViewColumnsTest, ACutCellShowsItsWholeTextAsTooltipAndACellReadInFullNone) {
  // "连衣裙" fits its 80 pixels: no tooltip.
  AskForTooltipAt(CellCentre(1, 2));
  ServeEvents(50);
  EXPECT_FALSE(QToolTip::isVisible());
  // So does the shop name of the first row.
  AskForTooltipAt(CellCentre(0, 1));
  ServeEvents(50);
  EXPECT_FALSE(QToolTip::isVisible());

  // The long title is cut: the tooltip shows it whole, as the cell shows it.
  AskForTooltipAt(CellCentre(0, 2));
  ASSERT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8(kLongTitle));
  EXPECT_EQ(QToolTip::text(), view_->model()->index(0, 2).data().toString());

  // Moving on to a cell read in full takes it away.
  AskForTooltipAt(CellCentre(1, 2));
  EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));

  // Once the column is wide enough, the title is read in full too.
  window_->resize(760, 220);
  view_->resize(740, 200);
  view_->setColumnWidth(2, view_->fontMetrics().horizontalAdvance(QString::fromUtf8(kLongTitle)) + 40);
  QCoreApplication::processEvents();
  ASSERT_LE(view_->columnViewportPosition(2) + view_->columnWidth(2), view_->viewport()->width());
  AskForTooltipAt(CellCentre(0, 2));
  ServeEvents(50);
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(ListViewColumnsTest, TheGrowingColumnTakesTheWidthTheListGains) {
  // 260 pixels of columns in a 400-pixel list: they fit, so the titles take
  // every pixel the list gains, and give it back as it shrinks.
  view_->GrowColumnWithList(2);
  view_->resize(600, 200);
  EXPECT_EQ(view_->columnWidth(2), 280);
  view_->resize(400, 200);
  EXPECT_EQ(view_->columnWidth(2), 80);
  // A width the user gave is kept: the list's gain comes on top of it.
  view_->setColumnWidth(2, 150);
  view_->resize(400, 260);
  EXPECT_EQ(view_->columnWidth(2), 150);
  view_->resize(450, 260);
  EXPECT_EQ(view_->columnWidth(2), 200);
  // Read and set as at the designed width, so that a width kept at one size
  // of the window fits another.
  EXPECT_EQ(view_->DesignedColumnWidth(2), 150);
  view_->SetDesignedColumnWidth(2, 100);
  EXPECT_EQ(view_->columnWidth(2), 150);
  view_->resize(400, 260);
  EXPECT_EQ(view_->columnWidth(2), 100);
}

TEST_F(ListViewColumnsTest, TheGainFirstMakesRoomForColumnsThatDidNotFit) {
  view_->resize(200, 200);  // 260 pixels of columns in 200
  view_->GrowColumnWithList(2);
  const int room = 200 - 2 * view_->frameWidth() - view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int overflow = 260 - room;
  view_->resize(200 + overflow, 200);
  EXPECT_EQ(view_->columnWidth(2), 80);
  view_->resize(200 + overflow + 100, 200);
  EXPECT_EQ(view_->columnWidth(2), 180);
}

TEST_F(ListViewColumnsTest, ABoldRowsFigureThatBoldWouldCutIsDrawnPlain) {
  const QString price = QStringLiteral("370.88");
  QFont bold = view_->font();
  bold.setBold(true);
  const int plainWidth = view_->fontMetrics().horizontalAdvance(price);
  ASSERT_GT(QFontMetrics(bold).horizontalAdvance(price), plainWidth + 1)
      << "bold must be wider for the test to mean anything";
  const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
  QWidget window;
  window.resize(400, 120);
  ListView list({{QStringLiteral("ID"), 40},
                 {QStringLiteral("单价"), plainWidth + 2 * margin + 1},
                 {QStringLiteral("店主名"), 120}},
                false, &window);
  list.setGeometry(0, 0, 400, 120);
  list.listModel()->AppendRows(
      {{Text("1"), Text("370.88"), Gbk("小鹿优选")}, {Text("2"), Text("370.88"), Gbk("小鹿优选")}}, false);
  list.listModel()->SetRowEmphasis(0, [](std::string_view id) { return id == "1"; });
  window.show();
  ASSERT_TRUE(WaitUntil([&] { return list.viewport()->isVisible(); }));
  const auto cell = [&](int row, int column) {
    return list.viewport()->grab(list.visualRect(list.model()->index(row, column))).toImage();
  };
  EXPECT_EQ(cell(0, 1), cell(1, 1)) << "the price fits plain, not bold: the bold row shows it plain, whole";
  EXPECT_NE(cell(0, 2), cell(1, 2)) << "where bold fits, the row is bold";
  // The price read in full shows no tooltip either.
  AskForTooltipAt(list.visualRect(list.model()->index(0, 1)).center(), &list);
  ServeEvents(50);
  EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
