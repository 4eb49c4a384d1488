// Row numbers are read in full: a result list's column 0 widens as its
// numbers gain digits (up to seven), never below its designed width, and a
// hidden column 0 stays hidden.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <memory>

#include "text/text.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"

namespace {

class NumberColumnTest : public ::testing::Test {
 protected:
  void Build(int firstWidth, bool checkable = true) {
    EnsureQtApplication();
    window_ = std::make_unique<QWidget>();
    view_ =
        new ListView({{QStringLiteral("序号"), firstWidth}, {QStringLiteral("店铺名"), 200}}, checkable, window_.get());
    view_->setObjectName(QStringLiteral("超级列表框1"));
    view_->FitNumbersInFirstColumn();
    list_ = ListControl(Window(MakeWidgetRef(window_.get())), "超级列表框1");
  }

  void AppendNumbered(int count) {
    std::vector<std::vector<Text>> rows(static_cast<size_t>(count), std::vector<Text>{"s"});
    list_.AppendNumberedRows(rows);
  }

  // What the cell needs as the view draws it: its text, check box and margins.
  int CellNeeds(int row) const { return view_->sizeHintForIndex(view_->model()->index(row, 0)).width(); }

  std::unique_ptr<QWidget> window_;
  ListView* view_ = nullptr;
  ListControl list_;
};

TEST_F(NumberColumnTest, WidensAsTheRowCountGainsDigits) {
  // Rows of items new to the item library are drawn in bold: their numbers
  // are read in full too.
  for (const bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold rows" : "plain rows");
    Build(50);
    if (bold) view_->listModel()->SetRowEmphasis(1, [](std::string_view) { return true; });
    QFont font = view_->font();
    font.setBold(bold);
    AppendNumbered(9);
    EXPECT_EQ(view_->columnWidth(0), 50) << "one digit fits the designed width";
    const struct {
      int more;
      const char* lastNumber;
    } steps[] = {{90, "99"}, {900, "999"}, {1, "1000"}, {9000, "10000"}, {90000, "100000"}};
    for (const auto& step : steps) {
      SCOPED_TRACE(step.lastNumber);
      AppendNumbered(step.more);
      const int last = view_->model()->rowCount() - 1;
      ASSERT_EQ(list_.Cell(last, 0), step.lastNumber);
      EXPECT_GE(view_->columnWidth(0), CellNeeds(last));
      EXPECT_GE(view_->columnWidth(0), QFontMetrics(font).horizontalAdvance(QString::fromLatin1(step.lastNumber)));
    }
    // Emptying and refilling the list keeps the room it made.
    const int widened = view_->columnWidth(0);
    list_.DeleteAllRows();
    AppendNumbered(3);
    EXPECT_EQ(view_->columnWidth(0), widened);
  }
}

TEST_F(NumberColumnTest, NumbersWrittenIntoCellsUpToSevenDigits) {
  Build(50);
  AppendNumbered(3);
  list_.SetCell(1, 0, "1000000");
  EXPECT_GE(view_->columnWidth(0), CellNeeds(1));
  const int sevenDigits = view_->columnWidth(0);
  EXPECT_EQ(sevenDigits, view_->NumberColumnWidth(7));
  // Past seven digits no more room is made; text that is no number makes none.
  list_.SetCell(2, 0, "123456789012");
  EXPECT_EQ(view_->columnWidth(0), sevenDigits);
  Build(50);
  AppendNumbered(3);
  list_.SetCell(0, 0, "abcdefghijklmnop");
  EXPECT_EQ(view_->columnWidth(0), 50);
}

TEST_F(NumberColumnTest, NeverNarrowerThanDesignedAndHiddenStaysHidden) {
  Build(120);
  AppendNumbered(10000);
  EXPECT_EQ(view_->columnWidth(0), 120);
  Build(0);
  AppendNumbered(10000);
  EXPECT_TRUE(view_->isColumnHidden(0));
  EXPECT_EQ(view_->columnWidth(0), 0);
}

TEST_F(NumberColumnTest, AMillionRowsOneByOneStayFast) {
  Build(50, false);
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < 1000000; ++i) list_.AppendNumberedRow({"s"});
  const qint64 elapsed = timer.elapsed();
  EXPECT_EQ(list_.Cell(999999, 0), "1000000");
  EXPECT_GE(view_->columnWidth(0), CellNeeds(999999));
  EXPECT_LT(elapsed, 20000) << "appending a million rows took " << elapsed << " ms";
  RecordProperty("million_rows_ms", static_cast<int>(elapsed));
}

}  // namespace
