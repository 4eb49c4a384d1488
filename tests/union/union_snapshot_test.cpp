/*
 * Checks how a snapshot takes rows from a result list: column 0, the row number, is dropped;
 * columns 1 to 12 are kept in order; extra cells are ignored and missing ones read as "". Taking
 * with reset replaces the held rows, and taking without reset appends to them. Rows already shared
 * are kept by pointer rather than rebuilt, and a null row reads as twelve empty cells.
 */
#include "union/union_snapshot.h"

#include <gtest/gtest.h>

namespace {

// A list row as the list reads it: column 0 its number, then "<tag>1".."<tag>12".
std::vector<Text> ListRow(const Text& tag, const Text& number) {
  std::vector<Text> row = {number};
  // Each cell carries its tag and column number, so a cell read from the wrong column shows at
  // once.
  for (int column = 1; column <= 12; ++column) row.push_back(tag + std::to_string(column));
  return row;
}

std::vector<Text> Columns1To12(const Text& tag) {
  std::vector<Text> row = ListRow(tag, "");
  // Dropping the leading number gives exactly what the snapshot should keep.
  row.erase(row.begin());
  return row;
}

using ListRows = std::vector<std::vector<Text>>;

TEST(UnionSnapshot, KeepsColumnsOneToTwelveInColumnOrder) {
  UnionSnapshot snapshot;
  std::vector<Text> wide = ListRow("b", "2");
  wide.push_back("b13");  // past the snapshot's columns
  TakeUnionSnapshot(snapshot, ListRows{ListRow("a", "1"), wide}, true);
  EXPECT_EQ(snapshot.Cell(0, 1), "a1");
  // Cell takes list column numbers, 1 to 12, so the commission column reads the eighth cell.
  EXPECT_EQ(snapshot.Cell(1, kUnionCommissionColumn), "b8");
  EXPECT_EQ(snapshot.Cell(0, 11), "a11");
  EXPECT_EQ(snapshot.Cell(1, 10), "b10");
  EXPECT_EQ(snapshot.Cell(1, kUnionDaysLeftColumn), "b12");
  // Column 13 and row 2 lie past what was taken and read as "".
  EXPECT_EQ(snapshot.Cell(1, 13), "");
  EXPECT_EQ(snapshot.Cell(2, 1), "");
  EXPECT_EQ(UnionSnapshotRows(snapshot), (ListRows{Columns1To12("a"), Columns1To12("b")}));
}

TEST(UnionSnapshot, SharesTheRowsItIsGiven) {
  UnionSnapshot snapshot;
  const SharedCellRow row = MakeCellRow(Columns1To12("a"));
  TakeUnionSnapshot(snapshot, std::vector<SharedCellRow>{row, nullptr}, true);
  // The snapshot holds the very row object it was given.
  EXPECT_EQ(snapshot.rows[0].get(), row.get());
  EXPECT_EQ(UnionSnapshotRows(snapshot), (ListRows{Columns1To12("a"), std::vector<Text>(12, "")}));
}

TEST(UnionSnapshot, ResetReplacesAndWithoutResetAppends) {
  UnionSnapshot snapshot;
  TakeUnionSnapshot(snapshot, ListRows{ListRow("a", "1")}, true);
  TakeUnionSnapshot(snapshot, ListRows{ListRow("b", "7")}, false);
  EXPECT_EQ(UnionSnapshotRows(snapshot), (std::vector<std::vector<Text>>{Columns1To12("a"), Columns1To12("b")}));

  TakeUnionSnapshot(snapshot, ListRows{ListRow("c", "1")}, true);
  EXPECT_EQ(UnionSnapshotRows(snapshot), (std::vector<std::vector<Text>>{Columns1To12("c")}));

  // Resetting with no rows leaves the snapshot empty.
  TakeUnionSnapshot(snapshot, ListRows{}, true);
  EXPECT_EQ(UnionSnapshotRowCount(snapshot), 0u);
}

TEST(UnionSnapshot, ShortRowsReadTheirMissingCellsAsEmpty) {
  UnionSnapshot snapshot;
  // A row cut short and a row with no cells at all read their missing cells as "".
  TakeUnionSnapshot(snapshot, ListRows{{"1", "nick", "title"}, {}, ListRow("z", "3")}, true);
  const auto rows = UnionSnapshotRows(snapshot);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<Text>{"nick", "title", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(rows[1], std::vector<Text>(12, ""));
  EXPECT_EQ(rows[2], Columns1To12("z"));
}

}  // namespace
