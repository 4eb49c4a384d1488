/*
 * Checks that CellRow keeps empty and 70000-byte cells alike, reads past its end as empty, and
 * takes sub-ranges clamped to the source's size.
 */
#include "text/cell_row.h"

#include <gtest/gtest.h>

namespace {

TEST(CellRow, KeepsEachCellWhateverItsLength) {
  const std::vector<Text> cells = {"", Gbk("连衣裙"), std::string(70000, 'x'), "", "9"};
  const CellRow row(cells);
  ASSERT_EQ(row.size(), cells.size());
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(row[i], cells[i]) << i;
  EXPECT_EQ(row[cells.size()], "");  // past the last cell
  EXPECT_EQ(row.Cells(), cells);
  // Only cell bytes count: 70000, plus the encoded word, plus 1 for "9".
  EXPECT_EQ(row.TextBytes(), 70000u + Gbk("连衣裙").size() + 1);
}

TEST(CellRow, TakesARangeOfCells) {
  const std::vector<Text> cells = {"0", "1", "2", "3"};
  EXPECT_EQ(CellRow(cells, 1, 2).Cells(), (std::vector<Text>{"1", "2"}));
  EXPECT_EQ(CellRow(cells, 3, 10).Cells(), (std::vector<Text>{"3"}));
  EXPECT_EQ(CellRow(cells, 4, 1).size(), 0u);
  EXPECT_EQ(EmptyCellRow()->size(), 0u);
}

}  // namespace
