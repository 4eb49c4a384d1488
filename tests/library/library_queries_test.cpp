/*
 * Checks the library's read side on a small recorded library: which items were known before a
 * search, each item's facts and history, picks that keep the figures they had when picked, and
 * Find's filters, sorts and paging. The fixture records four batches, stops the recorder and only
 * then opens a LibraryReader on the same folder. Some tests record again while that reader stays
 * open and expect its next query to see the new rows. BuildFindSql and ChoosePlan are checked too,
 * the latter on a larger library where both plans must return the same page.
 */
#include <gtest/gtest.h>

#include "library/library_reader.h"
#include "library/library_recorder.h"
#include "library/library_time.h"
#include "library_fixture.h"

namespace {

RowFigures Figures(const std::string& price, const std::string& rate) {
  RowFigures f;
  f.price = price;
  f.rate = rate;
  return f;
}

// A small library: six union items over three days, two high-commission
// items, one item seen again with another price.
class LibraryQueriesTest : public ::testing::Test {
 protected:
  // Stop returns once every queued batch is committed, and the block ends the recorder before the
  // reader opens, so the reader sees all four batches.
  void SetUp() override {
    {
      LibraryRecorder recorder(RecorderIn(folder.path()));
      recorder.Record(Batch(ListKind::kUnion, "手机壳", kDay1,
                            {UnionRow("1", "硅胶手机壳 透明", "壳铺", Figures("9.90", "10")),
                             UnionRow("2", "磨砂手机壳", "壳铺", Figures("15.00", "20")),
                             UnionRow("3", "钢化膜 高清", "膜店", Figures("5.50", "30.5"))}));
      // Item 1 comes back on day 2 at 8.80 instead of 9.90, which gives it two sightings and a
      // price range of 880 to 990.
      recorder.Record(Batch(ListKind::kUnion, "数据线", kDay2,
                            {UnionRow("4", "快充数据线", "线铺", Figures("25.00", "12")),
                             UnionRow("1", "硅胶手机壳 透明", "壳铺", Figures("8.80", "10"))}));
      // Item 6 has an empty price cell and so no price: it sorts first by ascending price and
      // fails any price bound.
      recorder.Record(Batch(ListKind::kUnion, "耳机", kDay3,
                            {UnionRow("5", "蓝牙耳机 降噪", "耳机旗舰店", Figures("199", "6")),
                             UnionRow("6", "有线耳机", "壳铺", Figures("", "8"))}));
      // Item 5 is in both lists with different figures and item 70 only here; each list keeps its
      // own items, even under the same id.
      recorder.Record(Batch(ListKind::kHighCommission, "耳机", kDay3,
                            {HighCommissionRow("5", "蓝牙耳机 降噪", "耳机旗舰店", Figures("189", "40")),
                             HighCommissionRow("70", "运动耳机", "运动店", Figures("59", "50"))}));
      recorder.Stop();
    }
    std::string error;
    ASSERT_TRUE(reader.Open(folder.path(), error)) << error;
  }

  std::vector<int64_t> Ids(const FindQuery& query) {
    std::vector<int64_t> ids;
    for (const FoundItem& item : reader.Find(query)) ids.push_back(item.itemId);
    return ids;
  }

  ScratchFolder folder;
  LibraryReader reader;
};

TEST_F(LibraryQueriesTest, KnownBeforeTellsNewItemsFromOnesSeenEarlier) {
  // The search of day 3 drew items 1 (day 1), 5 and 6 (day 3) and 42 (never).
  const LibrarySeconds searchStart = ToLibrarySeconds(kDay3) - 60;
  // searchStart is a minute before day 3. Item 1, first seen on day 1, was known by then; items 5
  // and 6, first seen at day 3 itself, were not; 42 was never recorded. The answers follow the
  // order of the ids asked for.
  EXPECT_EQ(reader.KnownBefore(ListKind::kUnion, {1, 5, 6, 42}, searchStart),
            (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(reader.KnownBefore(ListKind::kUnion, {5}, ToLibrarySeconds(kDay3) + 1), std::vector<bool>{true});
  // Each list has its own memory: item 4 was never in the high-commission list.
  EXPECT_EQ(reader.KnownBefore(ListKind::kHighCommission, {4, 5}, searchStart + 3600),
            (std::vector<bool>{false, true}));
}

TEST_F(LibraryQueriesTest, FactsOfAnItemSeenTwiceAndOfAnUnknownOne) {
  const std::optional<ItemFacts> facts = reader.Facts(ListKind::kUnion, 1);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->firstSeen, ToLibrarySeconds(kDay1));
  EXPECT_EQ(facts->lastSeen, ToLibrarySeconds(kDay2));
  EXPECT_EQ(facts->timesSeen, 2);
  // Prices are kept in hundredths (8.80 is 880) and rates in hundredths of a percent (the cell
  // "10" is 1000); firstRate comes from day 1, latest from day 2.
  EXPECT_EQ(facts->lowestPrice, 880);
  EXPECT_EQ(facts->highestPrice, 990);
  EXPECT_EQ(facts->firstRate, 1000);
  EXPECT_EQ(facts->latest[kFigurePrice], 880);
  // An item without a price has no price range.
  EXPECT_EQ(reader.Facts(ListKind::kUnion, 6)->lowestPrice, std::nullopt);
  EXPECT_FALSE(reader.Facts(ListKind::kUnion, 70));
  EXPECT_TRUE(reader.History(ListKind::kUnion, 70).empty());
}

TEST_F(LibraryQueriesTest, PicksKeepTheFiguresOfTheirTime) {
  // Pick keeps the time given and the figures the item has then, here day 2's price 880. An id
  // never recorded in that list returns false, and picking item 1 again returns true but keeps the
  // first pick time, as pickedAt below shows.
  EXPECT_TRUE(reader.Pick(ListKind::kUnion, 1, ToLibrarySeconds(kDay2) + 10));
  EXPECT_TRUE(reader.Pick(ListKind::kHighCommission, 70, ToLibrarySeconds(kDay3) + 10));
  EXPECT_FALSE(reader.Pick(ListKind::kUnion, 70, 0));  // not in that list
  // Picking again keeps the first pick.
  EXPECT_TRUE(reader.Pick(ListKind::kUnion, 1, ToLibrarySeconds(kDay3)));

  // The item's price changes after it was picked.
  {
    // A second recorder writes to the same folder while the reader is open; after its Stop the
    // reader's next Find already sees price 7.70 and rate 11.
    LibraryRecorder recorder(RecorderIn(folder.path()));
    recorder.Record(Batch(ListKind::kUnion, "k", {2024, 3, 5, 0, 0, 0},
                          {UnionRow("1", "硅胶手机壳 透明", "壳铺", Figures("7.70", "11"))}));
    recorder.Stop();
  }
  FindQuery query;
  query.picksOnly = true;
  query.sort = FindSort::kPickedAt;
  query.descending = false;
  const std::vector<FoundItem> picks = reader.Find(query);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].itemId, 1);
  EXPECT_EQ(picks[0].pickedAt, ToLibrarySeconds(kDay2) + 10);
  // pickedFigures keep the values from pick time, figures the latest ones.
  EXPECT_EQ(picks[0].pickedFigures[kFigurePrice], 880);
  EXPECT_EQ(picks[0].figures[kFigurePrice], 770);
  EXPECT_EQ(picks[0].figures[kFigureRate], 1100);
  EXPECT_EQ(picks[1].kind, ListKind::kHighCommission);

  EXPECT_TRUE(reader.Unpick(ListKind::kUnion, 1));
  EXPECT_FALSE(reader.Unpick(ListKind::kUnion, 1));
  EXPECT_EQ(Ids(query), std::vector<int64_t>{70});
  // Everything recorded still lists the unpicked item.
  query.picksOnly = false;
  query.kind = ListKind::kUnion;
  EXPECT_EQ(Ids(query).size(), 6u);
}

TEST_F(LibraryQueriesTest, PicksSortByTheirFiguresWhenPickedAndTheirChange) {
  for (const int64_t id : {1, 2, 4}) EXPECT_TRUE(reader.Pick(ListKind::kUnion, id, ToLibrarySeconds(kDay3)));
  {
    LibraryRecorder recorder(RecorderIn(folder.path()));
    recorder.Record(Batch(ListKind::kUnion, "k", {2024, 3, 5, 0, 0, 0},
                          {UnionRow("1", "硅胶手机壳 透明", "壳铺", Figures("7.70", "11")),
                           UnionRow("2", "磨砂手机壳", "壳铺", Figures("18.00", "25")),
                           UnionRow("4", "快充数据线", "线铺", Figures("25.00", "12"))}));
    recorder.Stop();
  }
  auto picks = [](FindSort sort, bool descending) {
    FindQuery query;
    query.picksOnly = true;
    query.sort = sort;
    query.descending = descending;
    return query;
  };
  // Picked at 8.80, 15.00 and 25.00 with rates 10, 20 and 12; now 7.70,
  // 18.00 and 25.00 with rates 11, 25 and 12.
  EXPECT_EQ(Ids(picks(FindSort::kPriceChange, false)), (std::vector<int64_t>{1, 4, 2}));
  // Changes since the picks at day 3: price for item 1 is −110, item 4 0, item 2 +300, hence 1, 4,
  // 2 ascending; rate for item 2 is +500, item 1 +100, item 4 0, hence 2, 1, 4 descending.
  EXPECT_EQ(Ids(picks(FindSort::kRateChange, true)), (std::vector<int64_t>{2, 1, 4}));
  // Sorts by picked figures ignore the later batch: picked prices 2500, 1500, 880 give 4, 2, 1
  // descending, and picked rates 1000, 1200, 2000 give 1, 4, 2 ascending.
  EXPECT_EQ(Ids(picks(FindSort::kPickedPrice, true)), (std::vector<int64_t>{4, 2, 1}));
  EXPECT_EQ(Ids(picks(FindSort::kPickedRate, false)), (std::vector<int64_t>{1, 4, 2}));
  FindQuery all = picks(FindSort::kItemId, true);
  all.picksOnly = false;
  all.kind = ListKind::kUnion;
  EXPECT_EQ(Ids(all), (std::vector<int64_t>{6, 5, 4, 3, 2, 1}));
}

TEST_F(LibraryQueriesTest, FindFiltersSortsAndPages) {
  struct Case {
    const char* what;
    FindQuery query;
    std::vector<int64_t> ids;
  };
  auto q = [](auto&& set) {
    FindQuery query;
    query.kind = ListKind::kUnion;
    query.sort = FindSort::kPrice;
    query.descending = false;
    set(query);
    return query;
  };
  const LibrarySeconds day3 = ToLibrarySeconds(kDay3);
  // Latest prices are 6 none, 3 550, 1 880, 2 1500, 4 2500, 5 19900, which gives the first order;
  // price and rate bounds include both ends (4 passes priceMax 2500, 2 passes rateMax 2000). With
  // now at day 3 plus an hour, one day reaches back to day 2 10:30, so only items first seen on
  // day 3 pass; two days reach day 1 10:30, adding item 4 but not item 1, seen at 9:30. Without a
  // kind, item 5 appears once per list.
  const Case cases[] = {
      // Items without a price sort first when ascending.
      {"all by price", q([](FindQuery&) {}), {6, 3, 1, 2, 4, 5}},
      {"text in title, by index", q([](FindQuery& f) { f.text = Gbk("手机壳"); }), {1, 2}},
      {"text in shop", q([](FindQuery& f) { f.text = Gbk("壳铺"); }), {6, 1, 2}},
      {"two characters, no index", q([](FindQuery& f) { f.text = Gbk(" 耳机 "); }), {6, 5}},
      {"one latin letter", q([](FindQuery& f) { f.text = "x"; }), {}},
      {"price range", q([](FindQuery& f) { f.priceMin = 800, f.priceMax = 2500; }), {1, 2, 4}},
      {"rate range", q([](FindQuery& f) { f.rateMin = 1000, f.rateMax = 2000; }), {1, 2, 4}},
      {"first seen within a day", q([&](FindQuery& f) { f.firstSeenWithinDays = 1, f.now = day3 + 3600; }), {6, 5}},
      {"first seen within two days",
       q([&](FindQuery& f) { f.firstSeenWithinDays = 2, f.now = day3 + 3600; }),
       {6, 4, 5}},
      {"text and range", q([](FindQuery& f) { f.text = Gbk("壳"), f.priceMax = 1000; }), {1}},
      {"by rate, descending",
       q([](FindQuery& f) { f.sort = FindSort::kRate, f.descending = true; }),
       {3, 2, 4, 1, 6, 5}},
      {"by first seen",
       q([](FindQuery& f) { f.sort = FindSort::kFirstSeen, f.descending = false; }),
       {1, 2, 3, 4, 5, 6}},
      {"second page", q([](FindQuery& f) { f.limit = 2, f.offset = 2; }), {1, 2}},
      {"past the end", q([](FindQuery& f) { f.offset = 6; }), {}},
      {"both lists",
       q([](FindQuery& f) { f.kind.reset(), f.text = Gbk("耳机"), f.sort = FindSort::kRate; }),
       {5, 6, 5, 70}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.query), c.ids) << c.what;
}

TEST(LibraryFindSqlTest, TheTextChoosesTheIndexOrAScanAndIsNeverInTheSql) {
  FindQuery query;
  query.text = Gbk("蓝牙耳机\"x");
  FindSql sql = BuildFindSql(query);
  EXPECT_TRUE(sql.textByIndex);
  // For the index the text is wrapped in double quotes and each inner quote is doubled, so the
  // quote stays a literal character.
  EXPECT_EQ(sql.textParameter, "\"蓝牙耳机\"\"x\"");
  EXPECT_EQ(sql.sql.find("蓝牙"), std::string::npos);

  query.text = "a%_";
  sql = BuildFindSql(query);
  EXPECT_TRUE(sql.textByIndex);
  query.text = "%_";
  sql = BuildFindSql(query);
  EXPECT_FALSE(sql.textByIndex);
  // For the scan, % and _ are escaped with a backslash and the text is wrapped in %, so it matches
  // anywhere in a value and the wildcards match only themselves.
  EXPECT_EQ(sql.textParameter, "%\\%\\_%");
  query.text = "   ";
  EXPECT_FALSE(BuildFindSql(query).textParameter);
}

}  // namespace

namespace {

// Ranges are answered through their own index when few items match and in
// sort order when many do; both plans give the same page.
TEST(LibraryFindPlanTest, ManyMatchesAreReadInSortOrderFewThroughTheRangeAndBothAgree) {
  ScratchFolder folder;
  {
    LibraryRecorder recorder(RecorderIn(folder.path()));
    for (int day = 0; day < 4; ++day) {
      std::vector<std::vector<Text>> rows;
      for (int i = 0; i < 1500; ++i) {
        // Item n has price 1 + (n*37)%500 yuan and rate 1 + (n*13)%60 with tenths n/60%10. Rate
        // 20.0 needs n%60 = 43 and n/60%10 = 0, so n = 43 + 600j for j from 0 to 9: ten items.
        // Rates 20.0 to 29.9 cover a sixth of the items, about 1000, which makes the wide range
        // wide.
        const int n = day * 1500 + i;
        // Rates 1.00 to 60.99%, prices 1 to 500 元, spread over the items.
        rows.push_back(UnionRow(std::to_string(1000 + n), "商品" + std::to_string(n), "店",
                                Figures(std::to_string(1 + (n * 37) % 500) + ".00",
                                        std::to_string(1 + (n * 13) % 60) + "." + std::to_string(n / 60 % 10))));
      }
      recorder.Record(Batch(ListKind::kUnion, "k", {2024, 3, 1 + day, 9, 0, 0}, std::move(rows)));
    }
    recorder.Stop();
  }
  LibraryReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(folder.path(), error)) << error;

  struct Case {
    const char* what;
    FindQuery query;
    FindPlan plan;
  };
  FindQuery wide;
  wide.rateMin = 2000;
  wide.rateMax = 3000;
  wide.limit = 20;
  FindQuery narrow = wide;
  narrow.rateMax = 2000;  // about ten items
  FindQuery byTitle = wide;
  byTitle.sort = FindSort::kTitle;
  FindQuery recentCheap;
  recentCheap.firstSeenWithinDays = 2;
  // The cutoff is March 2 12:00, so only the batches of March 3 and 4 count: 3000 items, n from
  // 3000 to 5999. As 37 and 500 share no factor, each run of 500 items takes every price once, and
  // priceMax 25000 keeps exactly half, 1500.
  recentCheap.now = ToLibrarySeconds({2024, 3, 4, 12, 0, 0});
  recentCheap.priceMax = 25000;
  recentCheap.sort = FindSort::kPrice;
  recentCheap.descending = false;
  const std::vector<Case> cases = {
      {"a wide rate range", wide, FindPlan::kBySortOrder},
      {"a narrow rate range", narrow, FindPlan::kByFilters},
      {"sorted by a column without its own index", byTitle, FindPlan::kByFilters},
      {"recent and cheap, by price", recentCheap, FindPlan::kBySortOrder},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reader.ChoosePlan(c.query), c.plan) << c.what;
    std::vector<int64_t> found, expected;
    for (const FoundItem& item : reader.Find(c.query)) found.push_back(item.itemId);
    SqliteStatement other;
    FindSql sql = BuildFindSql(c.query, c.plan == FindPlan::kByFilters ? FindPlan::kBySortOrder : FindPlan::kByFilters);
    ASSERT_EQ(other.Prepare(reader.Connection().get(), sql.sql), SQLITE_OK) << c.what;
    // Parameters bind by position: 3 to 6 are the price and rate bounds, 7 the earliest first-seen
    // time, 8 and 9 limit and offset.
    other.Bind(3, c.query.priceMin).Bind(4, c.query.priceMax).Bind(5, c.query.rateMin).Bind(6, c.query.rateMax);
    other.Bind(7, c.query.now - int64_t{c.query.firstSeenWithinDays} * kSecondsPerDay);
    other.Bind(8, int64_t{c.query.limit}).Bind(9, c.query.offset);
    while (other.Step() == SQLITE_ROW) expected.push_back(other.Integer(1));
    EXPECT_FALSE(found.empty()) << c.what;
    EXPECT_EQ(found, expected) << c.what;
  }
}

}  // namespace
