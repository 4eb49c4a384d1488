// The three search addresses, byte for byte, built from settings read the
// way the union tab reads its controls.
#include "union/union_search_urls.h"

#include <gtest/gtest.h>

#include "union/union_channel_categories.h"
#include "union/union_code_tables.h"
#include "union/union_settings_reading.h"
#include "union_test_support.h"

namespace {

// 连衣裙 as the program sends it.
const Text kDress = "%E8%BF%9E%E8%A1%A3%E8%A3%99";

// The super-search page as it starts: its designed edit texts, nothing ticked.
SuperSettingsInput DesignedSuperPage() {
  return {.stock = "200",
          .monthlyPayers = "10",
          .discountShare = "20",
          .sellerLevelIndex = 0,
          .shopMonthlySales = "10",
          .blemishIndex = 0,
          .pictureQualityIndex = 0,
          .regionItem = Gbk("不限")};
}

// Runs the same reading the union tab uses on a default-constructed record, so anything the
// reading does not set keeps its default.
UnionSearchSettings Union(const UnionSettingsInput& input) {
  UnionSearchSettings settings;
  FillUnionSearchSettings(input, settings);
  return settings;
}

// The same for the super-search record, read from a page of control states.
SuperSearchSettings Super(const SuperSettingsInput& input) {
  SuperSearchSettings settings;
  FillSuperSearchSettings(input, settings);
  return settings;
}

TEST(KeywordSearchUrl, EveryKeyInOrder) {
  // Readings 0..38: _t, t and the pvid tail take 13 digits each, in that order.
  FixedCounter counter(0);
  // The space in the keyword is sent as %20 and the underscore as %5F; sortIndex 3 is sent as
  // sortType=4 and sellerCreditIndex 10 as startRatesum=13.
  const UnionSearchSettings s = Union({.keyword = Gbk("连衣裙 a_b"),
                                       .pageCount = "3",
                                       .themeIndex = 0,
                                       .sortIndex = 3,
                                       .sellerCreditIndex = 10,
                                       .incomeRateFrom = "5",
                                       .incomeRateTo = "50",
                                       .priceFrom = "10",
                                       .priceTo = "99.5",
                                       .monthlySales = "30",
                                       .freeShipment = true,
                                       .flagshipStore = true,
                                       .highConversion = true,
                                       .goldSeller = true});
  // pageCount "3" is not in the address: toPage is taken from the page argument, 2 here.
  // themeIndex is not sent either, and auctionTag stays empty whatever is ticked.
  EXPECT_EQ(BuildKeywordSearchUrl(s, 2),
            "http://pub.alimama.com/items/search.json?toPage=2&queryType=&q=" + kDress +
                "%20a%5Fb&_t=8158148148147&sortType=4&startRatesum=13&freeShipment=1&dxjh=0&hPayRate30=30&b2c=1"
                "&startTkRate=5&endTkRate=50&startPrice=10&endPrice=99.5&auctionTag=&perPageSize=40&shopTag=1"
                "&t=1470470370360&_tb_token_=mock&pvid=10_58.215.21.6_421_3603693692692");
}

TEST(SuperSearchUrl, EveryKeyInOrder) {
  FixedCounter counter(0);
  // The union record supplies keyword, rates, prices, monthly sales and the dxjh and b2c keys; the
  // super page supplies the rest.
  const UnionSearchSettings s = Union({.keyword = Gbk("连衣裙"),
                                       .sortIndex = 1,
                                       .sellerCreditIndex = 1,
                                       .incomeRateFrom = "1",
                                       .incomeRateTo = "2",
                                       .priceFrom = "3",
                                       .priceTo = "4",
                                       .monthlySales = "5",
                                       .directedPlan = true,
                                       .flagshipStore = true});
  SuperSettingsInput page = DesignedSuperPage();
  page.goodRating = true;
  page.juhuasuan = true;
  page.globalBuy = true;
  // Row 14 of the level list becomes startRatesum=12, in place of the union record's seller
  // credit.
  page.sellerLevelIndex = 14;
  page.dsr = "4.8";
  page.sevenDayReturn = true;
  page.shopGoldSeller = true;
  page.blemishIndex = 2;
  page.pictureQualityIndex = 1;
  // The page's own freeShipment and flagshipStore go only into shopTag; the freeShipment key keeps
  // the union record's 0.
  page.freeShipment = true;
  page.flagshipStore = true;
  page.regionItem = Gbk("北京");
  // The stock "200" of the designed page is sent as startQuantity, blemish row 2 as npxType=2,
  // picture row 1 as picQuality=1, and 北京 as its UTF-8 bytes, percent-encoded.
  EXPECT_EQ(BuildSuperSearchUrl(s, Super(page), 1),
            "http://pub.alimama.com/items/search.json?toPage=1&queryType=&q=" + kDress +
                "&_t=8158148148147&hPayRate30=1&b2c=1&freeShipment=0&dxjh=1&startBiz30day=5&startQuantity=200"
                "&startPayUv30=10&startRlRate=20&hGoodRate=1&jhs=1&typeTag=qqg&startRatesum=12&startDsr=4.8"
                "&startSpay30=10&xfzbz=0&qtth=1&lRfdRate=0&hSellerGoodrat=0&hSpayRate30=0&jpmj=1&dpyhq=0"
                "&npxType=2&picQuality=1&startTkRate=1&endTkRate=2&startPrice=3&endPrice=4&loc=%E5%8C%97%E4%BA%AC"
                "&auctionTag=qtth&perPageSize=40&shopTag=b2c%2Cjpmj%2C&t=1470470370360&_tb_token_=mock"
                "&pvid=12_61.135.1.9_388_3603693692692");
}

TEST(ChannelSearchUrl, FixedTextsAroundTheChannelKeywordAndPage) {
  // Theme row 5 picks the channel hch for the path and the channel key; no counter is fixed
  // because the channel address carries constant _t, t and pvid texts.
  UnionSettingsInput input{.keyword = "a b",
                           .themeIndex = 5,
                           .categoryItem = Gbk("零食|50008055"),
                           .priceFrom = "1",
                           .priceTo = "2",
                           .monthlySales = "3",
                           .goldSeller = true};
  const Text expected =
      "http://pub.alimama.com/items/channel/hch.json?channel=hch&q=a%20b&_t=1467089749213&toPage=3&oehd=1&oedphb=1"
      "&startBiz30day=3&startPrice=1&endPrice=2&jpmj=1&perPageSize=50&auctionTag=oehd&shopTag=&t=1467089773101"
      "&_tb_token_=mock&pvid=10_101.226.4.6_712_1467089773103";
  EXPECT_EQ(BuildChannelSearchUrl(Union(input), 3), expected);
  // The chosen category is read but changes no address.
  input.categoryItem = Gbk("默认");
  EXPECT_EQ(BuildChannelSearchUrl(Union(input), 3), expected);
}

// With an empty keyword the q key is still written, with nothing after its equals sign.
TEST(SearchUrls, EmptyKeywordAndAlwaysEmptyQueryType) {
  FixedCounter counter(0);
  const UnionSearchSettings s = Union({.themeIndex = 0, .sortIndex = 0, .sellerCreditIndex = 0});
  const SuperSearchSettings super = Super(DesignedSuperPage());
  // Both counter-driven builders share the same opening keys in the same order.
  for (const Text& url : {BuildKeywordSearchUrl(s, 1), BuildSuperSearchUrl(s, super, 1)}) {
    EXPECT_NE(url.find("?toPage=1&queryType=&q=&_t="), Text::npos) << url;
  }
  // Theme row 0 leads to the nzjh channel.
  EXPECT_NE(BuildChannelSearchUrl(s, 1).find("/nzjh.json?channel=nzjh&q=&_t=1467089749213&toPage=1&"), Text::npos);
  // The designed super page: region "不限" sends an empty loc, no tag box an empty shopTag.
  const Text url = BuildSuperSearchUrl(s, super, 1);
  EXPECT_NE(url.find("&loc=&auctionTag=qtth&perPageSize=40&shopTag=&t="), Text::npos) << url;
  // Level row 0 sends an empty startRatesum, and global purchase unticked sends an empty typeTag.
  EXPECT_NE(url.find("&typeTag=&startRatesum=&startDsr=&startSpay30=10&"), Text::npos) << url;
}

// Each ticked box adds its code and an encoded comma, %2C, the last one included; the codes follow
// a fixed table order, not the order of the boxes.
TEST(SearchUrls, ShopTagsJoinInTableOrder) {
  struct Case {
    bool freeShipment, directedPlan, highConversion, flagshipStore;
    Text shopTags;
  } cases[] = {
      {false, false, false, false, ""},
      {true, false, false, true, "b2c%2Cjpmj%2C"},
      {true, true, true, true, "b2c%2Cdxjh%2Cdpyhq%2Cjpmj%2C"},
      {false, false, true, false, "dpyhq%2C"},
  };
  for (const Case& c : cases) {
    SuperSettingsInput page = DesignedSuperPage();
    page.freeShipment = c.freeShipment;
    page.directedPlan = c.directedPlan;
    page.highConversion = c.highConversion;
    page.flagshipStore = c.flagshipStore;
    const SuperSearchSettings super = Super(page);
    EXPECT_EQ(super.shopTags, c.shopTags);
    // A default union record is used, so only the super record can put anything into shopTag.
    EXPECT_NE(BuildSuperSearchUrl(UnionSearchSettings{}, super, 1).find("&shopTag=" + c.shopTags + "&t="), Text::npos);
  }
}

// Global purchase alone decides typeTag; the made-in-China box changes nothing and no zgzz code is
// ever sent.
TEST(SearchUrls, TypeTagFollowsGlobalBuyAlone) {
  struct Case {
    bool madeInChina, globalBuy;
    Text typeTag;
  } cases[] = {{false, false, ""}, {true, false, ""}, {false, true, "qqg"}, {true, true, "qqg"}};
  for (const Case& c : cases) {
    SuperSettingsInput page = DesignedSuperPage();
    page.madeInChina = c.madeInChina;
    page.globalBuy = c.globalBuy;
    const Text url = BuildSuperSearchUrl(UnionSearchSettings{}, Super(page), 1);
    EXPECT_NE(url.find("&typeTag=" + c.typeTag + "&startRatesum="), Text::npos) << url;
    EXPECT_EQ(url.find("zgzz"), Text::npos);
  }
}

// Letters, digits, '-' and '.' pass as they are; '_', '~', space, '+' and '/' become %XX with
// capital hex digits; GBK text is turned into UTF-8 before encoding.
TEST(SearchUrls, KeywordAndRegionArePercentEncodedAsUtf8) {
  struct Case {
    Text typed, sent;
  } cases[] = {
      {"", ""},
      {Gbk("北京"), "%E5%8C%97%E4%BA%AC"},
      {Gbk("不限"), ""},
      {"a-b.c_d~e f+g/09AZ", "a-b.c%5Fd%7Ee%20f%2Bg%2F09AZ"},
  };
  for (const Case& c : cases) {
    SuperSettingsInput page = DesignedSuperPage();
    page.regionItem = c.typed;
    EXPECT_EQ(Super(page).region, c.sent) << c.typed;
  }
  // "不限" is a region's name only in the region list; as a keyword it is sent.
  EXPECT_EQ(Union({.keyword = Gbk("不限")}).keyword, "%E4%B8%8D%E9%99%90");
  EXPECT_EQ(Union({.keyword = "a-b.c_d~e f+g/09AZ"}).keyword, "a-b.c%5Fd%7Ee%20f%2Bg%2F09AZ");
}

TEST(SearchUrls, ThePageChoosesItsAddressFromTheBoxAndTheScope) {
  // The first argument is the super-search box, the second the theme scope.
  EXPECT_EQ(ChooseUnionSearchKind(false, false), UnionSearchKind::kKeyword);
  EXPECT_EQ(ChooseUnionSearchKind(false, true), UnionSearchKind::kChannel);
  // Ticked counts even in theme scope, where the box is disabled.
  EXPECT_EQ(ChooseUnionSearchKind(true, true), UnionSearchKind::kSuper);
  EXPECT_EQ(ChooseUnionSearchKind(true, false), UnionSearchKind::kSuper);

  const UnionSearchSettings s = Union({.keyword = "x", .themeIndex = 2});
  const SuperSearchSettings super = Super(DesignedSuperPage());
  {
    // The counter is reset to the same start before each build, so both see the same readings;
    // without the second reset the direct build would get later digits and the two addresses would
    // differ.
    FixedCounter a(7);
    const Text viaKind = BuildUnionSearchUrl(UnionSearchKind::kSuper, s, super, 4);
    FixedCounter b(7);
    EXPECT_EQ(viaKind, BuildSuperSearchUrl(s, super, 4));
  }
  {
    FixedCounter a(7);
    const Text viaKind = BuildUnionSearchUrl(UnionSearchKind::kKeyword, s, super, 4);
    FixedCounter b(7);
    EXPECT_EQ(viaKind, BuildKeywordSearchUrl(s, 4));
  }
  // No counter is needed here, since the channel address holds no counter-driven digits.
  EXPECT_EQ(BuildUnionSearchUrl(UnionSearchKind::kChannel, s, super, 4), BuildChannelSearchUrl(s, 4));
}

TEST(SearchUrls, RandomPartsAreThirteenFreshDigits) {
  // No counter is fixed, so the processor's counter feeds the digits and two builds in a row
  // differ.
  const UnionSearchSettings s = Union({});
  const Text first = BuildKeywordSearchUrl(s, 1);
  const Text second = BuildKeywordSearchUrl(s, 1);
  EXPECT_NE(first, second);
  const size_t pvid = first.find("&pvid=10_58.215.21.6_421_");
  ASSERT_NE(pvid, Text::npos);
  const Text tail = first.substr(pvid + 25);
  ASSERT_EQ(tail.size(), 13u);
  for (char c : tail) EXPECT_TRUE(c >= '0' && c <= '9') << tail;
}

TEST(ChannelCategoriesUrl, FixedQueryAfterTheChannelCode) {
  EXPECT_EQ(BuildChannelCategoriesUrl("nzjh"),
            "http://pub.alimama.com/items/channel/nzjh.json?toPage=1&channel=nzjh&perPageSize=40&t=1466953552421"
            "&_tb_token_=mock&pvid=10_101.226.4.6_655_1466953552425");
}

// Key names match whatever their case ("NAME", "ID"), and extra keys such as count and level are
// ignored.
TEST(ChannelCategories, ItemsAreDefaultThenNameBarId) {
  const Text reply =
      Gbk(R"({"navigator":[{"name":"连衣裙","id":50010850,"count":5},{"name":"T恤","id":50000671,"level":1},)"
          R"({"NAME":"半身裙","ID":1623,"level":1}]})");
  EXPECT_EQ(ChannelCategoryItems(reply),
            (std::vector<Text>{Gbk("默认"), Gbk("连衣裙|50010850"), Gbk("T恤|50000671"), Gbk("半身裙|1623")}));
  // An empty reply still leaves the default item, so the category list is never empty.
  EXPECT_EQ(ChannelCategoryItems(""), std::vector<Text>{Gbk("默认")});
}

}  // namespace
