// The high-commission page: decoding, the thirteen case-sensitive fields,
// rows paired by position with empty cells where a field ran short.
#include "highcommission/high_commission_page.h"

#include <gtest/gtest.h>

namespace {

// One item in the channel's key order.
std::string Item(const std::string& shop, const std::string& title, int id) {
  // The one id fills the picture name, the auction id, "biz30day" and "dayLeft", so each of those
  // cells can be checked against a single number.
  const std::string n = std::to_string(id);
  return "{\"nick\":\"n\",\"shopTitle\":\"" + shop + "\",\"pictUrl\":\"http://img.alicdn.com/p" + n +
         ".jpg\",\"title\":\"" + title + "\",\"auctionId\":" + n +
         ",\"auctionUrl\":\"http://item.taobao.com/item.htm?id=" + n +
         "\",\"zkPrice\":12.9,\"tkRate\":30.5,\"tkCommFee\":3.93,\"eventRate\":45,\"biz30day\":" + n +
         ",\"rlRate\":5,\"totalNum\":7,\"totalFee\":27.51,\"dayLeft\":" + n + ",\"hasRecommended\":null}";
}

TEST(HighCommissionPageTest, ThirteenFieldsInColumnOrder) {
  // The shop name arrives as percent-escaped UTF-8, and the expected cell is the GBK form of "店A",
  // so decoding turns URL escapes into GBK text.
  const Text page = DecodeHighCommissionReply("{\"pageList\":[" + Item("%E5%BA%97A", "T<span class=H>x</span>", 5) +
                                              "," + Item("B", "t2", 6) + "]}");
  // Extraction and row building are separate steps: the page's values are gathered per field
  // first, and rows are then assembled from those lists.
  const std::vector<std::vector<Text>> rows = HighCommissionPageRows(ExtractHighCommissionPage(page));
  ASSERT_EQ(rows.size(), 2u);
  const std::vector<Text> first = {Gbk("店A"),
                                   "12.9",
                                   "3.93",
                                   "45",
                                   "5",
                                   "30.5",
                                   "5",
                                   "27.51",
                                   "7",
                                   "Tx",  // shown without the highlight markup
                                   "http://item.taobao.com/item.htm?id=5",
                                   "http://img.alicdn.com/p5.jpg",
                                   "5"};
  // The item's "nick" appears in no cell and "hasRecommended":null adds none, so a row holds
  // exactly these thirteen values.
  EXPECT_EQ(rows[0], first);
  EXPECT_EQ(rows[1][0], "B");
  EXPECT_EQ(rows[1][9], "t2");  // "title" only: "shopTitle" differs in case
}

// The body is not JSON at all; values are found by their quoted keys and paired by position, so
// row k takes the k-th value of each field wherever it stood.
TEST(HighCommissionPageTest, RowsFollowShopNamesAndShortFieldsGiveEmptyCells) {
  // Three shop names, two titles, one picture, four prices.
  const Text page = Text(
      "\"shopTitle\":\"S1\",\"title\":\"T1\",\"pictUrl\":\"P1\",\"zkPrice\":1,\"x\":0,"
      "\"shopTitle\":\"S2\",\"title\":\"T2\",\"zkPrice\":2,\"x\":0,"
      "\"shopTitle\":\"S3\",\"zkPrice\":3,\"zkPrice\":4,\"x\"");
  const HighCommissionPageValues values = ExtractHighCommissionPage(page);
  // The fourth price is extracted, but the row count follows the three shop names, so it lands in
  // no row.
  EXPECT_EQ(values[1].size(), 4u);
  const std::vector<std::vector<Text>> rows = HighCommissionPageRows(values);
  // Three rows, one per "shopTitle", although "zkPrice" has four values.
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) ASSERT_EQ(row.size(), 13u);
  EXPECT_EQ(rows[2][0], "S3");
  // The third row's price is the third "zkPrice" value, "3", not the one that follows it.
  EXPECT_EQ(rows[2][1], "3");
  EXPECT_EQ(rows[1][9], "T2");
  EXPECT_EQ(rows[2][9], "");
  // The single picture goes to row 0; rows 1 and 2 get empty cells because that list ran out.
  EXPECT_EQ(rows[0][11], "P1");
  EXPECT_EQ(rows[1][11], "");
  // Nothing in this body feeds the last column, so it is empty in every row.
  EXPECT_EQ(rows[2][12], "");
}

TEST(HighCommissionPageTest, NoShopNameGivesNoRows) {
  // The cases are an empty body, a JSON null page list, a key spelled only in upper case, and two
  // control bytes.
  for (const char* body : {"", "{\"data\":{\"pageList\":null}}", "SHOPTITLE\":\"x\",\"", "\x01\x02"}) {
    EXPECT_TRUE(HighCommissionPageRows(ExtractHighCommissionPage(DecodeHighCommissionReply(body))).empty()) << body;
  }
}

TEST(HighCommissionPageTest, BodyEndsAtItsFirstZeroByte) {
  // Concatenation keeps the zero byte inside the std::string, so the second shop name is really
  // present in the body; decoding is what cuts it off.
  const std::string body = std::string("\"shopTitle\":\"A\",\"") + '\0' + "\"shopTitle\":\"B\",\"";
  const HighCommissionPageValues values = ExtractHighCommissionPage(DecodeHighCommissionReply(body));
  ASSERT_EQ(values[0].size(), 1u);
  EXPECT_EQ(values[0][0], "A");
}

TEST(HighCommissionPageTest, TenThousandShopNames) {
  // The array is never closed and ends in a comma, which extraction does not mind.
  std::string body = "[";
  for (int i = 0; i < 10000; ++i) body += Item("S" + std::to_string(i), "T", i) + ",";
  const std::vector<std::vector<Text>> rows =
      HighCommissionPageRows(ExtractHighCommissionPage(DecodeHighCommissionReply(body)));
  ASSERT_EQ(rows.size(), 10000u);
  EXPECT_EQ(rows[9999][0], "S9999");
  // The last cell of row 9999 carries that item's id.
  EXPECT_EQ(rows[9999][12], "9999");
}

}  // namespace
