// Sorting a report list under Qt's model checker: rows, ticks, selection and
// persistent indexes move together, ties keep their order both ways, and the
// header's arrow goes when rows are added or the list is rebuilt.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <memory>

#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"

namespace {

// Builds a three-column list view in a throwaway window, puts Qt's model tester on its model in
// Fatal mode, and reaches the same view through ListControl so that each sort runs the path the
// program uses. SetUp enables header sorting on columns 0 and 2. It then appends four rows: their
// first cells read 1 to 4 in append order, and their prices "10", "2", "10.5" and "x" mix whole
// numbers, a decimal and a cell that is no number. Column reads one column from top to bottom, so
// each check compares a whole order at once.
class ListSortingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    window_ = std::make_unique<QWidget>();
    view_ = new ListView({{QStringLiteral("ID"), 40}, {QStringLiteral("名"), 80}, {QStringLiteral("价"), 40}}, true,
                         window_.get());
    view_->setObjectName(QStringLiteral("列表"));
    // The tester is attached before any row is appended, so it checks every insertion, removal and
    // layout change that SetUp and the tests cause; Fatal mode stops at the first broken model
    // rule.
    tester_ = std::make_unique<QAbstractItemModelTester>(view_->listModel(),
                                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The name given here is the object name set on the view just above, so the two must stay
    // equal.
    list_ = ListControl(Window(MakeWidgetRef(window_.get())), "列表");
    // Columns 0 and 2 are passed here; the tests below expect column 2 to order by numeric value
    // and column 1, which is not passed, to order as text.
    list_.EnableHeaderSorting({0, 2});
    for (const auto& [name, price] :
         std::vector<std::pair<const char*, const char*>>{{"中", "10"}, {"阿", "2"}, {"八", "10.5"}, {"", "x"}}) {
      list_.AppendNumberedRow({Gbk(name), price});
    }
  }
  std::vector<Text> Column(int column) {
    std::vector<Text> cells;
    for (int row = 0; row < list_.RowCount(); ++row) cells.push_back(list_.Cell(row, column));
    return cells;
  }

  std::unique_ptr<QWidget> window_;
  ListView* view_ = nullptr;
  std::unique_ptr<QAbstractItemModelTester> tester_;
  ListControl list_;
};

TEST_F(ListSortingTest, RowsTicksAndSelectionMoveTogether) {
  list_.SetTicked(2, true);                                           // 八
  list_.Select(0);                                                    // 中
  const QPersistentModelIndex kept(view_->listModel()->index(1, 1));  // 阿
  // Ascending by value gives 2 < 10 < 10.5, with "x" last; a text sort would put "10" before "2".
  list_.SortByColumn(2, false);
  EXPECT_EQ(Column(2), (std::vector<Text>{"2", "10", "10.5", "x"}));
  // Column 0 still holds each row's number from SetUp, so "2","1","3","4" shows that whole rows
  // moved and not only the price cells.
  EXPECT_EQ(Column(0), (std::vector<Text>{"2", "1", "3", "4"}));
  // 八, priced 10.5, is third after the sort and so stays at row 2, where its tick is expected.
  EXPECT_TRUE(list_.IsTicked(2));
  // 中, priced 10, moves from row 0 to row 1, and the selection follows it.
  EXPECT_EQ(list_.CurrentRow(), 1);
  // 阿, priced 2, moves from row 1 to row 0, so the persistent index has to be updated by the
  // sort's layout change.
  EXPECT_EQ(kept.row(), 0);
  // Descending mirrors the whole order, so the non-number "x" now comes first.
  list_.SortByColumn(2, true);
  EXPECT_EQ(Column(2), (std::vector<Text>{"x", "10.5", "10", "2"}));
  // Column 1 sorts as text, with the empty name first.
  list_.SortByColumn(1, false);
  EXPECT_EQ(Column(1), (std::vector<Text>{"", Gbk("阿"), Gbk("八"), Gbk("中")}));
  EXPECT_EQ(list_.SortedColumn(), 1);
  EXPECT_TRUE(view_->horizontalHeader()->isSortIndicatorShown());

  // Appending after a sort is expected to drop the sort state and hide the header arrow, because
  // the new row sits at the end regardless of order.
  list_.AppendNumberedRow({Gbk("新")});
  EXPECT_EQ(list_.SortedColumn(), -1);
  EXPECT_FALSE(view_->horizontalHeader()->isSortIndicatorShown());
  // Sorting again and then deleting every row checks that emptying the list also clears the sort
  // state.
  list_.SortByColumn(0, true);
  list_.DeleteAllRows();
  EXPECT_EQ(list_.SortedColumn(), -1);
}

TEST_F(ListSortingTest, NumbersSortWithTheirDecimalsAndSignsAndTheRestGoesLast) {
  list_.DeleteAllRows();
  // Each price cell with a name that tells ties apart.
  const std::vector<std::pair<const char*, const char*>> cells = {{"a", "1.69"},
                                                                  {"b", "1.26"},
                                                                  {"c", "10"},
                                                                  {"d", "9.5"},
                                                                  {"e", ""},
                                                                  {"f", "--"},
                                                                  {"g", "-2"},
                                                                  {"h", "0.05"},
                                                                  {"i", "2.38"},
                                                                  {"j", "1.33"},
                                                                  {"k", "2.23"},
                                                                  {"l", " 1.26 "},
                                                                  {"m", "1e3"},
                                                                  {"n", "530123456789012"},
                                                                  {"o", "530123456789011"}};
  for (const auto& [name, price] : cells) list_.AppendNumberedRow({name, price});
  list_.SortByColumn(2, false);
  EXPECT_EQ(Column(1), (std::vector<Text>{"g", "h", "b", "l", "j", "a", "k", "i", "d", "c", "o", "n", "e", "f", "m"}));
  // The second click mirrors the first; ties ("1.26", " 1.26 ") and the
  // cells that are no number keep their order.
  list_.SortByColumn(2, true);
  EXPECT_EQ(Column(1), (std::vector<Text>{"e", "f", "m", "n", "o", "c", "d", "i", "k", "a", "j", "b", "l", "h", "g"}));
}

}  // namespace
