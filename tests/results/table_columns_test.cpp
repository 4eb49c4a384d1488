// The one table of what each result list column holds: it matches the
// lists' own titles, gives the header sorting its number columns, and reads
// number cells exactly as they are shown or not at all.
#include "results/table_columns.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "text/text_ops.h"
#include "ui/list_control.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"

namespace {

// Checks the two result tables against the lists they describe and against the cell reader built
// on them. The first test builds the main window and compares each list's column titles, in order,
// with the GBK form of its table's titles, then deletes the window. The second pins which columns
// sort as numbers and the kinds of some columns, including out-of-range indexes. The third runs
// ReadCellNumber over pairs of cell and kind, expecting a value and a decimal count only where the
// cell is a plain number written exactly as a number format would show it.
TEST(TableColumns, NameTheListsColumnsInTheirOrder) {
  EnsureQtApplication();
  // Program state is shared by tests in the same process, so it is created only when none exists
  // yet.
  if (!ProgramStateExists()) CreateProgramState();
  ClearWindowCreatedHandlers();
  BindWindows();
  const Window main = CreateWindow(WindowKind::Main);
  for (const auto& [list, table] : {std::pair{"超级列表框_采集信息", &UnionResultTable()},
                                    std::pair{"超级列表框1", &HighCommissionResultTable()}}) {
    std::vector<Text> titles;
    for (const TableColumn& column : table->columns) titles.push_back(Gbk(column.title));
    EXPECT_EQ(ListControl(main, list).ColumnTitles(), titles) << list;
  }
  // The window and its handlers are removed, so later tests that bind windows do not find this
  // one.
  delete WidgetAs<QWidget>(main.ref());
  ClearWindowCreatedHandlers();
}

TEST(TableColumns, IdentifiersAndNumbersSortAsNumbers) {
  // Identifier columns count among the number columns (union column 3, high-commission column 13);
  // link column 10 does not.
  EXPECT_EQ(NumberColumns(UnionResultTable()), (std::vector<int>{0, 3, 4, 5, 6, 7, 8, 9, 12}));
  EXPECT_EQ(NumberColumns(HighCommissionResultTable()), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 13}));
  EXPECT_EQ(ColumnKind(UnionResultTable(), 3), CellKind::Identifier);
  EXPECT_EQ(ColumnKind(HighCommissionResultTable(), 13), CellKind::Identifier);
  EXPECT_EQ(ColumnKind(UnionResultTable(), 10), CellKind::Link);
  // Indexes outside the table, such as 99 and -1, fall back to Text rather than failing.
  EXPECT_EQ(ColumnKind(UnionResultTable(), 99), CellKind::Text);
  EXPECT_EQ(ColumnKind(UnionResultTable(), -1), CellKind::Text);
}

TEST(TableColumns, NumberCellsReadOnlyWhenANumberShowsThemExactly) {
  struct Case {
    const char* cell;
    CellKind kind;
    bool number;
    double value;
    int decimals;
  };
  // A cell is accepted only in its exact displayed form: leading zeros, signs on zero, spaces,
  // exponents, thousands separators, a bare point and more than 15 digits or 10 decimals are all
  // refused. Identifier, Text and Link cells are never read as numbers.
  const Case cases[] = {
      {"0", CellKind::WholeNumber, true, 0, 0},
      {"4321", CellKind::WholeNumber, true, 4321, 0},
      {"-15", CellKind::WholeNumber, true, -15, 0},
      {"999999999999999", CellKind::WholeNumber, true, 999999999999999.0, 0},
      {"1000000000000000", CellKind::WholeNumber, false, 0, 0},  // 16 digits: not every one kept
      {"129.00", CellKind::Decimal, true, 129, 2},
      {"45.5", CellKind::Decimal, true, 45.5, 1},
      {"0.05", CellKind::Decimal, true, 0.05, 2},
      {"10", CellKind::Decimal, true, 10, 0},
      {"0.0000000001", CellKind::Decimal, true, 1e-10, 10},
      {"0.00000000001", CellKind::Decimal, false, 0, 0},  // more decimals than a format shows
      {"12.5", CellKind::WholeNumber, false, 0, 0},
      {"", CellKind::WholeNumber, false, 0, 0},
      {"--", CellKind::Decimal, false, 0, 0},
      {"007", CellKind::WholeNumber, false, 0, 0},
      {"+5", CellKind::WholeNumber, false, 0, 0},
      {" 5", CellKind::WholeNumber, false, 0, 0},
      {"5 ", CellKind::WholeNumber, false, 0, 0},
      {"5.", CellKind::Decimal, false, 0, 0},
      {".5", CellKind::Decimal, false, 0, 0},
      {"-0", CellKind::WholeNumber, false, 0, 0},
      {"-0.00", CellKind::Decimal, false, 0, 0},
      {"1e5", CellKind::Decimal, false, 0, 0},
      {"1,234", CellKind::WholeNumber, false, 0, 0},
      {"\xD4\xAA", CellKind::Decimal, false, 0, 0},  // "元"
      {"520000000000", CellKind::Identifier, false, 0, 0},
      {"12", CellKind::Text, false, 0, 0},
      {"12", CellKind::Link, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto number = ReadCellNumber(c.cell, c.kind);
    ASSERT_EQ(number.has_value(), c.number) << c.cell;
    if (!number) continue;
    // Values are compared with exact equality on doubles, so the reader must produce the same
    // double that the case's literal gives.
    EXPECT_EQ(number->value, c.value) << c.cell;
    EXPECT_EQ(number->decimals, c.decimals) << c.cell;
  }
}

}  // namespace
