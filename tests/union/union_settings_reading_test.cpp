// The code tables and how control states become the settings records.
#include "union/union_settings_reading.h"

#include <gtest/gtest.h>

#include <set>

#include "union/union_code_tables.h"

namespace {

TEST(UnionCodeTables, ListsHoldTheDesignedItems) {
  const std::vector<Text> themes = ThemeItems();
  // Thirteen themes, so row 12 is the last valid theme index.
  ASSERT_EQ(themes.size(), 13u);
  EXPECT_EQ(themes[0], Gbk("女装尖货"));
  EXPECT_EQ(themes[kHighCommissionThemeIndex], Gbk("高佣活动"));
  EXPECT_EQ(themes[3], "iFashion");
  EXPECT_EQ(themes[12], Gbk("特价好货"));

  ASSERT_EQ(SortItems().size(), 7u);
  EXPECT_EQ(SortItems()[6], Gbk("【按】月支出佣金"));

  const std::vector<Text> credit = SellerCreditItems();
  const std::vector<Text> level = SellerLevelItems();
  ASSERT_EQ(credit.size(), 21u);
  ASSERT_EQ(level.size(), 21u);
  EXPECT_EQ(credit[0], Gbk("默认"));
  EXPECT_EQ(level[0], Gbk("不限"));
  // The two seller lists differ only in row 0 and share rows 1 to 20 item for item.
  EXPECT_TRUE(std::equal(credit.begin() + 1, credit.end(), level.begin() + 1));
  EXPECT_EQ(credit[20], Gbk("一心"));

  const std::vector<Text>& regions = RegionItems();
  ASSERT_EQ(regions.size(), 71u);
  EXPECT_EQ(regions[0], Gbk("不限"));
  EXPECT_EQ(regions[9], Gbk("京津翼"));
  EXPECT_EQ(regions[70], Gbk("黑龙江"));
  // Putting the regions in a set proves all 71 names distinct.
  EXPECT_EQ(std::set<Text>(regions.begin(), regions.end()).size(), 71u);

  EXPECT_EQ(BlemishItems(), (std::vector<Text>{Gbk("不限"), Gbk("无"), Gbk("轻微")}));
  EXPECT_EQ(PictureQualityItems(), (std::vector<Text>{Gbk("不限"), Gbk("中"), Gbk("高")}));
}

TEST(UnionCodeTables, LevelCodesRunThroughTheRanks) {
  // Gold crowns 20..16, crowns 15..11, diamonds 10..6, hearts 5..1: every
  // code once, and within each number of marks the ranks go highest first.
  std::set<int> codes;
  // std::stoi throws on a code with no leading digits, so every row from 1 to 20 must carry a
  // numeric code.
  for (int index = 1; index <= 20; ++index) {
    const Text code = LevelCodeAt(index).value();
    codes.insert(std::stoi(code));
  }
  EXPECT_EQ(codes.size(), 20u);
  EXPECT_EQ(*codes.begin(), 1);
  EXPECT_EQ(*codes.rbegin(), 20);
  // Row 0, 不限, has an empty code, which is then sent as an empty startRatesum.
  EXPECT_EQ(LevelCodeAt(0), Text());
  EXPECT_EQ(LevelCodeAt(10), "13");  // 三皇冠
  EXPECT_EQ(LevelCodeAt(14), "12");  // 二皇冠
  EXPECT_EQ(LevelCodeAt(18), "11");  // 一皇冠
  EXPECT_EQ(LevelCodeAt(6), "14");   // 四皇冠, given
  EXPECT_EQ(LevelCodeAt(17), "16");  // 一金冠, given
}

TEST(FillUnionSearchSettings, ReadsEveryControlAsTyped) {
  UnionSearchSettings s;
  // Texts are stored exactly as typed, with no trimming or number check: " 12abc", "-2" and "x"
  // all pass through.
  FillUnionSearchSettings({.keyword = Gbk("连衣裙"),
                           .pageCount = " 12abc",
                           .themeIndex = 3,
                           .categoryItem = Gbk("女装|16"),
                           .sortIndex = 6,
                           .sellerCreditIndex = 4,
                           .incomeRateFrom = " 1 ",
                           .incomeRateTo = "-2",
                           .priceFrom = "x",
                           .priceTo = "",
                           .monthlySales = "07",
                           .directedPlan = true,
                           .goldSeller = true},
                          s);
  EXPECT_EQ(s.keyword, "%E8%BF%9E%E8%A1%A3%E8%A3%99");
  EXPECT_EQ(s.pageCountText, " 12abc");
  // Theme row 3 gives both the channel code and a channel kind other than the plain "channel" of
  // row 12.
  EXPECT_EQ(s.channelCode, "ifs");
  EXPECT_EQ(s.channelKind, "oe_channel");
  EXPECT_EQ(s.categoryId, "16");
  // Sort row 6 becomes sortType "7" with an empty queryType.
  EXPECT_EQ(s.sort.sortType, "7");
  EXPECT_EQ(s.sort.queryType, "");
  // Credit row 4 is sent as "5": the codes are not the row numbers.
  EXPECT_EQ(s.sellerCredit, "5");
  EXPECT_EQ(s.incomeRateFrom, " 1 ");
  EXPECT_EQ(s.incomeRateTo, "-2");
  EXPECT_EQ(s.priceFrom, "x");
  EXPECT_EQ(s.priceTo, "");
  EXPECT_EQ(s.monthlySales, "07");
  // Each tick box is stored as "1" or "0", never as an empty text.
  EXPECT_EQ(s.flags.freeShipment, "0");
  EXPECT_EQ(s.flags.directedPlan, "1");
  EXPECT_EQ(s.flags.flagshipStore, "0");
  EXPECT_EQ(s.flags.highConversion, "0");
  EXPECT_EQ(s.flags.goldSeller, "1");
}

TEST(FillSettings, AnIndexWithoutARowLeavesItsMemberAlone) {
  UnionSearchSettings s;
  // The first fill sets theme row 12 (tehui, channel), sort row 2 ("3") and credit row 9 ("18");
  // the later fills must not change them.
  FillUnionSearchSettings({.themeIndex = 12, .sortIndex = 2, .sellerCreditIndex = 9}, s);
  // -1 (no choice), one past each table's last row, far out.
  const int past[][3] = {{-1, -1, -1}, {13, 7, 21}, {1000, 1000, 1000}};
  for (const auto& [theme, sort, credit] : past) {
    FillUnionSearchSettings({.themeIndex = theme, .sortIndex = sort, .sellerCreditIndex = credit}, s);
    EXPECT_EQ(s.channelCode, "tehui") << theme;
    EXPECT_EQ(s.channelKind, "channel") << theme;
    EXPECT_EQ(s.sort.sortType, "3") << sort;
    EXPECT_EQ(s.sellerCredit, "18") << credit;
  }

  SuperSearchSettings super;
  // Level row 1 gives "20", blemish row 1 gives npxType "1" and picture row 2 gives picQuality
  // "2"; the second fill's -1 and 3 have no row and keep those values.
  FillSuperSearchSettings({.sellerLevelIndex = 1, .blemishIndex = 1, .pictureQualityIndex = 2}, super);
  FillSuperSearchSettings({.sellerLevelIndex = -1, .blemishIndex = 3, .pictureQualityIndex = -1}, super);
  EXPECT_EQ(super.shop.sellerLevel, "20");
  EXPECT_EQ(super.picture.npxType, "1");
  EXPECT_EQ(super.picture.picQuality, "2");
}

TEST(FillSuperSearchSettings, FlagsAndTextsInTheirMembers) {
  SuperSearchSettings s;
  // globalBuy is not ticked, so typeTag stays empty; no shop-tag box is ticked, so shopTags is
  // empty.
  FillSuperSearchSettings({.stock = "200",
                           .monthlyPayers = "",
                           .discountShare = "20.5",
                           .juhuasuan = true,
                           .sellerLevelIndex = 18,
                           .dsr = "4.9",
                           .shopMonthlySales = "10",
                           .consumerProtection = true,
                           .lowRefundRate = true,
                           .sellerGoodRating = true,
                           .shopCoupon = true,
                           .blemishIndex = 0,
                           .pictureQualityIndex = 2,
                           .regionItem = Gbk("内蒙古")},
                          s);
  EXPECT_EQ(s.goods.stock, "200");
  EXPECT_EQ(s.goods.monthlyPayers, "");
  EXPECT_EQ(s.goods.discountShare, "20.5");
  EXPECT_EQ(s.goods.goodRating, "0");
  EXPECT_EQ(s.goods.juhuasuan, "1");
  EXPECT_EQ(s.goods.typeTag, "");
  // Level row 18 gives "11", the lowest code among the crowns.
  EXPECT_EQ(s.shop.sellerLevel, "11");
  EXPECT_EQ(s.shop.dsr, "4.9");
  EXPECT_EQ(s.shop.shopMonthlySales, "10");
  EXPECT_EQ(s.shop.consumerProtection, "1");
  EXPECT_EQ(s.shop.sevenDayReturn, "0");
  EXPECT_EQ(s.shop.lowRefundRate, "1");
  EXPECT_EQ(s.shop.sellerGoodRating, "1");
  EXPECT_EQ(s.shop.shopHighConversion, "0");
  EXPECT_EQ(s.shop.shopGoldSeller, "0");
  EXPECT_EQ(s.shop.shopCoupon, "1");
  // Blemish row 0 is sent as npxType "0"; there is no empty code for "不限" here.
  EXPECT_EQ(s.picture.npxType, "0");
  EXPECT_EQ(s.picture.picQuality, "2");
  EXPECT_EQ(s.shopTags, "");
  EXPECT_EQ(s.region, "%E5%86%85%E8%92%99%E5%8F%A4");
}

TEST(CategoryIdOf, TextAfterTheFirstBar) {
  struct Case {
    Text item, id;
  } cases[] = {
      {Gbk("连衣裙|50010850"), "50010850"},
      {Gbk("默认"), ""},
      {"", ""},
      {"a|", ""},
      {"|7", "7"},
      {"a|b|c", "b|c"},
      // 亅 is 81 7C: its trail byte is no bar.
      {Gbk("亅|7"), "7"},
      {Gbk("亅"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CategoryIdOf(c.item), c.id) << c.item;
}

}  // namespace
