// The filter's choice of snapshot items in the four range modes and the
// keyword mode, and the snapshot's column crossings.
#include "highcommission/high_commission_filter.h"

#include <gtest/gtest.h>

#include "highcommission/high_commission_snapshot.h"

namespace {

// One list row (columns 0 to 13) with the given commission, days, spending,
// promotions and title.
std::vector<Text> Row(const char* commission, const char* days, const char* spending, const char* promotions,
                      const std::string& title) {
  return {"9",   "shop",   "1.5",      commission,         "40",          days,          "30",
          "100", spending, promotions, Gbk(title.c_str()), "http://item", "http://pict", "123"};
}

HighCommissionSnapshot Snapshot() {
  HighCommissionSnapshot s;
  TakeHighCommissionSnapshot(s, std::vector<std::vector<Text>>{
                                    Row("10", "", "abc", "7", "红色连衣裙"),
                                    Row("20.95", "3", "500", "x", "蓝牙耳机"),
                                    Row("9.99", "0", "-5", "12", "口红"),
                                    Row("21", "45", "1e3", " 30", ""),
                                });
  return s;
}

TEST(HighCommissionSnapshotTest, KeepsColumnsOneToThirteenOfEachRow) {
  HighCommissionSnapshot s;
  std::vector<Text> row;
  for (int c = 0; c <= 14; ++c) row.push_back("c" + std::to_string(c));
  TakeHighCommissionSnapshot(s, std::vector<std::vector<Text>>{row, {"1", "short"}});
  EXPECT_EQ(s.Cell(0, kHighCommissionTitleColumn), "c10");
  EXPECT_EQ(s.Cell(0, 12), "c12");
  EXPECT_EQ(s.Cell(0, 14), "");  // past the data columns
  EXPECT_EQ(s.ItemCount(), 2u);
  EXPECT_EQ(s.Cell(1, kHighCommissionShopColumn), "short");
  EXPECT_EQ(s.Cell(1, kHighCommissionItemIdColumn), "");  // a short row's missing cells read as ""
  EXPECT_EQ(s.Cell(2, 1), "");                            // so does an item past the end
  std::vector<Text> back = HighCommissionSnapshotCells(s, 0);
  EXPECT_EQ(back, std::vector<Text>(row.begin() + 1, row.end() - 1));
  TakeHighCommissionSnapshot(s, std::vector<std::vector<Text>>{});
  EXPECT_EQ(s.ItemCount(), 0u);
}

TEST(HighCommissionFilterTest, RangeModesWithInclusiveWholeNumberBounds) {
  const HighCommissionSnapshot s = Snapshot();
  struct Case {
    HighCommissionRangeMode mode;
    int64_t lower, upper;
    std::vector<size_t> kept;
  };
  const Case cases[] = {
      {HighCommissionRangeMode::Commission, 10, 20, {0, 1}},  // 20.95 counts as 20, 9.99 as 9
      {HighCommissionRangeMode::DaysLeft, 0, 0, {0, 2}},      // both bounds empty: days reading as 0
      {HighCommissionRangeMode::DaysLeft, 30, 20, {}},
      {HighCommissionRangeMode::Spending, 0, 500, {0, 1, 3}},  // "abc" is 0, "1e3" is 1
      {HighCommissionRangeMode::Spending, -5, -5, {2}},
      {HighCommissionRangeMode::Promotions, 12, 30, {2, 3}},  // " 30" skips its blank, "x" is 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterByRange(s, c.mode, c.lower, c.upper), c.kept) << static_cast<int>(c.mode) << " " << c.lower;
  }
  EXPECT_TRUE(FilterByRange(HighCommissionSnapshot(), HighCommissionRangeMode::DaysLeft, 0, 100).empty());
}

TEST(HighCommissionFilterTest, KeywordSplitting) {
  struct Case {
    const char* text;
    std::vector<Text> keywords;
  };
  const Case cases[] = {
      {"a|b", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},      // a trailing line break adds nothing
      {"a\r\n\r\nb", {"a", "", "b"}},  // an empty line is an empty keyword
      {"a|b\r\nc", {"a", "b\r\nc"}},   // "|" wins over line breaks
      {"|a", {"", "a"}},
      {"", {}},
      {"one", {"one"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterKeywords(c.text), c.keywords) << c.text;
}

TEST(HighCommissionFilterTest, KeywordModeDropsTitlesHoldingAnyKeyword) {
  const HighCommissionSnapshot s = Snapshot();
  EXPECT_EQ(FilterByKeywords(s, {Gbk("连衣裙"), Gbk("口红")}), (std::vector<size_t>{1, 3}));
  EXPECT_EQ(FilterByKeywords(s, {}), std::vector<size_t>{});                // no keyword drops everything
  EXPECT_EQ(FilterByKeywords(s, {Gbk("耳"), ""}), std::vector<size_t>{3});  // "" is found in every non-empty title
  // Case-sensitive, and never starting inside a double-byte character:
  // "衣裙" must not be found by the trail byte of one and the lead byte of
  // the next of other characters.
  HighCommissionSnapshot t;
  TakeHighCommissionSnapshot(
      t, std::vector<std::vector<Text>>{Row("1", "1", "1", "1", "ABC"), Row("1", "1", "1", "1", "abc")});
  EXPECT_EQ(FilterByKeywords(t, {"abc"}), std::vector<size_t>{0});
  const Text title = Gbk("中文");
  const Text straddle = title.substr(1, 2);  // trail byte of 中 + lead byte of 文
  TakeHighCommissionSnapshot(t, std::vector<std::vector<Text>>{Row("1", "1", "1", "1", "中文")});
  EXPECT_EQ(FilterByKeywords(t, {straddle}), std::vector<size_t>{0});
}

TEST(HighCommissionFilterTest, ModeTexts) {
  EXPECT_EQ(RangeModeStartText(HighCommissionRangeMode::Promotions), Gbk("开始月推广过滤！"));
  EXPECT_EQ(RangeModeEndText(HighCommissionRangeMode::Promotions), Gbk("推广量过滤完毕！"));
  EXPECT_EQ(RangeModeEndText(HighCommissionRangeMode::Spending), Gbk("月支出过滤完毕！"));
  EXPECT_EQ(RangeModeStartText(HighCommissionRangeMode::Commission), Gbk("开始佣金过滤！"));
  EXPECT_EQ(RangeModeEndText(HighCommissionRangeMode::DaysLeft), Gbk("天数过滤完毕！"));
}

}  // namespace
