#include "union/union_snapshot.h"

#include <gtest/gtest.h>

namespace {

// A list row as the list reads it: column 0 its number, then "<tag>1".."<tag>12".
std::vector<Text> ListRow(const Text& tag, const Text& number) {
  std::vector<Text> row = {number};
  for (int column = 1; column <= 12; ++column) row.push_back(tag + std::to_string(column));
  return row;
}

std::vector<Text> Columns1To12(const Text& tag) {
  std::vector<Text> row = ListRow(tag, "");
  row.erase(row.begin());
  return row;
}

TEST(UnionSnapshot, PictureAndItemAddressesCrossAndComeBackInColumnOrder) {
  UnionSnapshot snapshot;
  TakeUnionSnapshot(snapshot, {ListRow("a", "1"), ListRow("b", "2")}, true);
  EXPECT_EQ(snapshot.nicks, (std::vector<Text>{"a1", "b1"}));
  EXPECT_EQ(snapshot.commissionRates, (std::vector<Text>{"a9", "b9"}));
  // Member 10 holds column 11, member 11 column 10.
  EXPECT_EQ(snapshot.pictureUrls, (std::vector<Text>{"a11", "b11"}));
  EXPECT_EQ(snapshot.itemUrls, (std::vector<Text>{"a10", "b10"}));
  EXPECT_EQ(snapshot.daysLeft, (std::vector<Text>{"a12", "b12"}));
  EXPECT_EQ(UnionSnapshotRows(snapshot), (std::vector<std::vector<Text>>{Columns1To12("a"), Columns1To12("b")}));
}

TEST(UnionSnapshot, ResetReplacesAndWithoutResetAppends) {
  UnionSnapshot snapshot;
  TakeUnionSnapshot(snapshot, {ListRow("a", "1")}, true);
  TakeUnionSnapshot(snapshot, {ListRow("b", "7")}, false);
  EXPECT_EQ(UnionSnapshotRows(snapshot), (std::vector<std::vector<Text>>{Columns1To12("a"), Columns1To12("b")}));

  TakeUnionSnapshot(snapshot, {ListRow("c", "1")}, true);
  EXPECT_EQ(UnionSnapshotRows(snapshot), (std::vector<std::vector<Text>>{Columns1To12("c")}));

  TakeUnionSnapshot(snapshot, {}, true);
  EXPECT_EQ(UnionSnapshotRowCount(snapshot), 0u);
  EXPECT_TRUE(snapshot.nicks.empty() && snapshot.itemUrls.empty() && snapshot.daysLeft.empty());
}

TEST(UnionSnapshot, ShortRowsKeepTheArraysTheSameLength) {
  UnionSnapshot snapshot;
  // A row cut short and a row with no cells at all read their missing cells as "".
  TakeUnionSnapshot(snapshot, {{"1", "nick", "title"}, {}, ListRow("z", "3")}, true);
  const auto rows = UnionSnapshotRows(snapshot);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<Text>{"nick", "title", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(rows[1], std::vector<Text>(12, ""));
  EXPECT_EQ(rows[2], Columns1To12("z"));
  for (const auto* array : {&snapshot.prices, &snapshot.pictureUrls, &snapshot.itemUrls}) EXPECT_EQ(array->size(), 3u);
}

}  // namespace
