// Union search pages fetched from the sample platform the way a search run
// fetches them: addresses from the builders, the request-object fetcher,
// the reply decoded and its eleven fields extracted.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/winhttp_api_fetch.h"
#include "net/winhttp_object_fetch.h"
#include "sample_platform/program_connection.h"
#include "sample_platform/sample_platform_suite.h"
#include "text/text_ops.h"
#include "text/url_encoding.h"
#include "union/union_channel_categories.h"
#include "union/union_code_tables.h"
#include "union/union_page.h"
#include "union/union_search_urls.h"
#include "union/union_settings_reading.h"

namespace {

// An empty text counts as not all digits, so a missing item id or category number fails every
// check that uses this.
bool AllDigits(const Text& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Hundredths of "12.9" or "12.90"; the platform's prices have two places at most.
long long Hundredths(const Text& number) {
  // Worked example: "12.9" has its dot at 2, the fraction "9" padded to "900" and cut to "90", so
  // 12 * 100 + 90 = 1290; "12.905" is cut to 1290 as well.
  const size_t dot = number.find('.');
  const Text fraction = dot == Text::npos ? "" : (number.substr(dot + 1) + "00").substr(0, 2);
  return ToInt64(number.substr(0, dot)) * 100 + ToInt64(fraction);
}

class UnionPlatformTest : public SamplePlatformSuite {
 protected:
  // If the base suite failed fatally, the program is not connected, so no test runs against a
  // platform that never started.
  static void SetUpTestSuite() {
    SamplePlatformSuite::SetUpTestSuite();
    if (HasFatalFailure()) return;
    ConnectProgramToSamplePlatform(*platform_);
  }
  static void TearDownTestSuite() {
    // Teardown runs in reverse order: the program lets go of the platform before the base suite
    // takes it down.
    DisconnectProgramFromSamplePlatform();
    SamplePlatformSuite::TearDownTestSuite();
  }
  // Clearing the recorded requests before each test lets the checks that expect exactly one
  // request see only that test's fetch.
  void SetUp() override { platform_->ClearRequests(); }

  static UnionSearchSettings Settings(UnionSettingsInput input) {
    // Turns the form-style input into search settings through the same filler the run uses, so the
    // built addresses match a real run.
    UnionSearchSettings settings;
    FillUnionSearchSettings(input, settings);
    return settings;
  }

  // One page the way the run reads it.
  static UnionPageFields Fetch(const Text& url, bool* shortReply = nullptr) {
    // The short-reply check is made on the decoded GBK page, not on the raw body, so it uses the
    // same length the run uses; passing no flag skips it.
    const Text page = DecodeUnionReply(WinHttpObjectFetch(url));
    if (shortReply) *shortReply = IsNoResultPage(page);
    return ExtractUnionPage(page);
  }

  // The cells of every row of a page.
  static std::vector<std::vector<Text>> Rows(const UnionPageFields& page, bool highCommissionTheme = false) {
    std::vector<std::vector<Text>> rows;
    // The row count comes from RowCount(), so a page whose fields differ in length gives only as
    // many rows as its shortest field.
    for (size_t j = 0; j < page.RowCount(); ++j) rows.push_back(UnionRowCells(page, j, highCommissionTheme));
    return rows;
  }

  static UnionSettingsInput Dress() {
    // The base keyword search on 连衣裙 with every index at 0; the tests copy it and change only the
    // field under test.
    return {.keyword = Gbk("连衣裙"), .themeIndex = 0, .sortIndex = 0, .sellerCreditIndex = 0};
  }
};

TEST_F(UnionPlatformTest, KeywordSearchGivesFullPagesUntilTheShortReply) {
  const UnionSearchSettings settings = Settings(Dress());
  // The flag starts true, so the EXPECT_FALSE below proves that Fetch wrote it.
  bool shortReply = true;
  const auto rows = Rows(Fetch(BuildKeywordSearchUrl(settings, 1), &shortReply));
  EXPECT_FALSE(shortReply);
  ASSERT_EQ(rows.size(), 40u);
  for (const auto& cells : rows) {
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_FALSE(cells[0].empty());
    // The first highlight is gone from the title, the keyword stays.
    EXPECT_EQ(cells[1].find("<span class=H>" + Gbk("连衣裙")), Text::npos) << cells[1];
    EXPECT_NE(cells[1].find(Gbk("连衣裙")), Text::npos) << cells[1];
    EXPECT_TRUE(AllDigits(cells[2])) << cells[2];
    // The detail address is rebuilt from the item id in cell 2, not copied from the reply.
    EXPECT_EQ(cells[9], "https://detail.tmall.com/item.htm?id=" + cells[2]);
    EXPECT_EQ(cells[10].rfind("http://", 0), 0u) << cells[10];
    EXPECT_EQ(cells[11], Gbk("当前主题没有天数"));
  }
  // The request carried the address as built.
  const auto requests = platform_->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].request.target.rfind("/items/search.json?toPage=1&queryType=&q=%E8%BF%9E", 0), 0u);

  // Far past the last page: the platform's short answer, no rows.
  const UnionPageFields past = Fetch(BuildKeywordSearchUrl(settings, 500), &shortReply);
  EXPECT_TRUE(shortReply);
  EXPECT_EQ(past.RowCount(), 0u);
}

TEST_F(UnionPlatformTest, PriceRangeAndSortChangeTheItems) {
  const auto plain = Rows(Fetch(BuildKeywordSearchUrl(Settings(Dress()), 1)));
  ASSERT_EQ(plain.size(), 40u);

  UnionSettingsInput ranged = Dress();
  ranged.priceFrom = "100";
  ranged.priceTo = "200";
  const auto inRange = Rows(Fetch(BuildKeywordSearchUrl(Settings(ranged), 1)));
  ASSERT_FALSE(inRange.empty());
  bool plainHadOthers = false;
  // Shows that the unfiltered page holds at least one price outside 100..200, so the range checks
  // below test the filter rather than passing on any page.
  for (const auto& cells : plain) plainHadOthers |= Hundredths(cells[6]) < 10000 || Hundredths(cells[6]) > 20000;
  EXPECT_TRUE(plainHadOthers);
  for (const auto& cells : inRange) {
    EXPECT_GE(Hundredths(cells[6]), 10000) << cells[6];
    EXPECT_LE(Hundredths(cells[6]), 20000) << cells[6];
  }

  UnionSettingsInput cheapFirst = Dress();
  cheapFirst.sortIndex = 3;  // 【按】价格从低到高
  const auto ascending = Rows(Fetch(BuildKeywordSearchUrl(Settings(cheapFirst), 1)));
  ASSERT_EQ(ascending.size(), 40u);
  // Sort index 3 must give prices in non-decreasing order, compared in hundredths so "12.9" and
  // "12.90" are equal.
  for (size_t j = 1; j < ascending.size(); ++j)
    EXPECT_LE(Hundredths(ascending[j - 1][6]), Hundredths(ascending[j][6])) << j;
  UnionSettingsInput bestSelling = Dress();
  bestSelling.sortIndex = 1;  // 【按】销量
  const auto bySales = Rows(Fetch(BuildKeywordSearchUrl(Settings(bestSelling), 1)));
  ASSERT_EQ(bySales.size(), 40u);
  // Sort index 1 must give cell 5 in non-increasing order.
  for (size_t j = 1; j < bySales.size(); ++j) EXPECT_GE(ToInt64(bySales[j - 1][5]), ToInt64(bySales[j][5])) << j;
  // Different first items show that the two sort choices really changed the order.
  EXPECT_NE(ascending[0][2], bySales[0][2]);
}

TEST_F(UnionPlatformTest, SuperSearchWithEveryFilterSetGivesRows) {
  UnionSettingsInput input = Dress();
  input.flagshipStore = true;
  input.incomeRateFrom = "1";
  const UnionSearchSettings settings = Settings(input);
  SuperSearchSettings super;
  FillSuperSearchSettings({.stock = "200",
                           .monthlyPayers = "10",
                           .discountShare = "20",
                           .goodRating = true,
                           .globalBuy = true,
                           .sellerLevelIndex = 10,
                           .dsr = "4.8",
                           .shopMonthlySales = "10",
                           .sevenDayReturn = true,
                           .blemishIndex = 1,
                           .pictureQualityIndex = 2,
                           .freeShipment = true,
                           .flagshipStore = true,
                           .regionItem = Gbk("北京")},
                          super);
  // Starts true, as in the keyword test, so the check below proves the flag was written.
  bool shortReply = true;
  const auto rows = Rows(Fetch(BuildSuperSearchUrl(settings, super, 1), &shortReply));
  EXPECT_FALSE(shortReply);
  EXPECT_EQ(rows.size(), 40u);
  for (const auto& cells : rows) EXPECT_TRUE(AllDigits(cells[2])) << cells[2];
  const auto requests = platform_->Requests();
  // The super-search filters must appear in the one request the platform saw, in the order the
  // builder puts them.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].request.target.find("&loc=%E5%8C%97%E4%BA%AC&auctionTag=qtth&perPageSize=40"
                                            "&shopTag=b2c%2Cjpmj%2C&t="),
            std::string::npos);
}

TEST_F(UnionPlatformTest, EveryThemeListsItsCategoriesAndGivesRows) {
  // Goes through each theme in the table; SCOPED_TRACE marks every failure with that theme's
  // channel code.
  for (int theme = 0; theme < static_cast<int>(ThemeTable().size()); ++theme) {
    const ThemeRow row = *ThemeAt(theme);
    SCOPED_TRACE(row.channelCode);
    Text status;
    const std::vector<Text> items = ChannelCategoryItems(
        UrlDecode(WinHttpApiFetch(BuildChannelCategoriesUrl(row.channelCode), {.statusText = &status}), true));
    EXPECT_EQ(status, "200 OK");
    // At least the default entry and one real category, so items.back() below is always a numbered
    // category.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], Gbk("默认"));
    for (size_t k = 1; k < items.size(); ++k) EXPECT_TRUE(AllDigits(CategoryIdOf(items[k]))) << items[k];

    // The keyword is left at its default, so the search is led by the theme and its last category.
    UnionSettingsInput input{.themeIndex = theme, .categoryItem = items.back()};
    // Only the high-commission theme puts remaining days in cell 11; every other theme gets the
    // placeholder text.
    const bool highCommission = theme == kHighCommissionThemeIndex;
    const auto rows = Rows(Fetch(BuildChannelSearchUrl(Settings(input), 1)), highCommission);
    // Theme pages hold fifty items.
    EXPECT_EQ(rows.size(), 50u);
    for (const auto& cells : rows) {
      if (highCommission) {
        EXPECT_TRUE(AllDigits(cells[11])) << cells[11];
      } else {
        EXPECT_EQ(cells[11], Gbk("当前主题没有天数"));
      }
    }
  }
}

}  // namespace
