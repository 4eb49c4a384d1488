// One result page: reply body to page text, eleven fields, rows and cells.
#include "union/union_page.h"

#include <gtest/gtest.h>

#include "text/regex_matcher.h"

namespace {

// One item of a reply, in UTF-8, its keys in the platform's order (the
// picture address ends in "g" right before the title).
struct ReplyItem {
  std::string nick = "小雅时尚";
  std::string title = "<span class=H>连衣裙</span>夏季新款";
  std::string id = "520123456789";
  std::string extra = "";  // text put right after the picture address's host
  bool rlRate = true;
  bool dayLeft = true;
  int n = 0;  // makes the numbers differ per item
};

std::string ItemJson(const ReplyItem& i) {
  const std::string k = std::to_string(i.n);
  return R"({"eventCreatorId":0,"nick":")" + i.nick + R"(","userType":1,"pictUrl":"http://img.alicdn.com/bao/)" +
         i.extra + "p" + k + R"(.jpg","title":")" + i.title + R"(","auctionId":)" + i.id +
         R"(,"auctionUrl":"http://item.taobao.com/item.htm?id=)" + i.id + R"(","zkPrice":1)" + k + R"(.90,"tkRate":2)" +
         k + R"(.50,"tkCommFee":3)" + k + R"(.10,"biz30day":4)" + k + (i.rlRate ? R"(,"rlRate":1.5)" : "") +
         R"(,"totalNum":5)" + k + R"(,"totalFee":6)" + k + ".00" + (i.dayLeft ? R"(,"dayLeft":)" + k : "") +
         R"(,"hasRecommended":null})";
}

std::string ReplyOf(const std::vector<ReplyItem>& items) {
  std::string out = R"({"data":{"pageList":[)";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + ItemJson(items[i]);
  return out + "]}}";
}

std::vector<ReplyItem> Numbered(int count) {
  std::vector<ReplyItem> items(count);
  for (int i = 0; i < count; ++i) {
    items[i].n = i + 1;
    items[i].id = "52000000000" + std::to_string(i + 1);
  }
  return items;
}

TEST(UnionPage, RowsPairTheFieldsAndBuildTheCells) {
  const UnionPageFields page = ExtractUnionPage(DecodeUnionReply(ReplyOf(Numbered(3))));
  for (const auto& values : page.fields) EXPECT_EQ(values.size(), 3u);
  ASSERT_EQ(page.RowCount(), 3u);

  const std::vector<Text> expected = {Gbk("小雅时尚"),
                                      Gbk("连衣裙夏季新款"),
                                      "520000000002",
                                      "52",
                                      "62.00",
                                      "42",
                                      "12.90",
                                      "32.10",
                                      "22.50",
                                      "https://detail.tmall.com/item.htm?id=520000000002",
                                      "http://img.alicdn.com/bao/p2.jpg",
                                      "2"};
  EXPECT_EQ(UnionRowCells(page, 1, true), expected);
  std::vector<Text> otherTheme = expected;
  otherTheme[11] = Gbk("当前主题没有天数");
  EXPECT_EQ(UnionRowCells(page, 1, false), otherTheme);
  EXPECT_TRUE(UnionRowCells(page, 3, true).empty());
}

TEST(UnionPage, TheShortestFieldSetsTheRowsAndRowsPairByPosition) {
  std::vector<ReplyItem> items = Numbered(4);
  items[1].dayLeft = false;  // days of items 1, 3, 4
  items[2].nick = "";        // an empty value still counts
  const UnionPageFields page = ExtractUnionPage(DecodeUnionReply(ReplyOf(items)));
  EXPECT_EQ(page.fields[kUnionFieldNick].size(), 4u);
  EXPECT_EQ(page.fields[kUnionFieldDayLeft].size(), 3u);
  ASSERT_EQ(page.RowCount(), 3u);
  // Row 2 takes the second item's price and the third item's days.
  const std::vector<Text> row = UnionRowCells(page, 1, true);
  EXPECT_EQ(row[6], "12.90");
  EXPECT_EQ(row[11], "3");
  EXPECT_EQ(UnionRowCells(page, 2, true)[0], "");
  EXPECT_TRUE(UnionRowCells(page, 3, true).empty());
}

TEST(UnionPage, NoRemainingDaysMeansNoRows) {
  std::vector<ReplyItem> items = Numbered(5);
  for (ReplyItem& item : items) item.dayLeft = false;
  const UnionPageFields page = ExtractUnionPage(DecodeUnionReply(ReplyOf(items)));
  EXPECT_EQ(page.fields[kUnionFieldNick].size(), 5u);
  EXPECT_EQ(page.RowCount(), 0u);
  EXPECT_TRUE(UnionRowCells(page, 0, false).empty());
}

TEST(UnionPage, TitleLosesEveryHighlightAndNothingElse) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<span class=H>连衣裙</span>夏<span class=H>新款</span>", "连衣裙夏新款"},
      {"无高亮", "无高亮"},
      {"a</span>b<span class=H>c", "a</span>bc"},  // a closing tag of no highlight stays
      {"<SPAN class=H>a</SPAN>", "<SPAN class=H>a</SPAN>"},
      {"<span class=h>a</span>", "<span class=h>a</span>"},
      {"<span class=H><span class=H>", ""},
      {"<b>热卖</b><span class=H>手机壳</span></span>", "<b>热卖</b>手机壳</span>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanUnionTitle(Gbk(c.in)), Gbk(c.out)) << c.in;

  std::vector<ReplyItem> items = Numbered(1);
  items[0].title = cases[0].in;
  EXPECT_EQ(ExtractUnionPage(DecodeUnionReply(ReplyOf(items))).fields[kUnionFieldTitle][0], Gbk(cases[0].out));
}

TEST(UnionPage, ShortReplyAndDecoding) {
  EXPECT_TRUE(IsNoResultPage(""));
  EXPECT_TRUE(IsNoResultPage(Text(kNoResultLength - 1, 'x')));
  EXPECT_FALSE(IsNoResultPage(Text(kNoResultLength, 'x')));
  // A failed fetch is an empty body.
  EXPECT_TRUE(IsNoResultPage(DecodeUnionReply("")));

  // The body is text up to its first zero byte, percent-decoded, then GBK.
  EXPECT_EQ(DecodeUnionReply(std::string_view("\xE4\xB8\xAD%41\0%42", 9)), Gbk("中A"));
  EXPECT_EQ(DecodeUnionReply("100%25%E6%A3%89+"), Gbk("100%棉+"));
  // The length that counts is the decoded GBK page's: 1339 UTF-8 bytes of
  // Chinese make a shorter page.
  std::string chinese;
  while (chinese.size() < kNoResultLength) chinese += "中";
  EXPECT_TRUE(IsNoResultPage(DecodeUnionReply(chinese)));
}

TEST(UnionPage, BrokenCharactersNeitherCrashNorShiftTheRows) {
  std::vector<ReplyItem> items = Numbered(3);
  items[0].title = "\xE8\xBF";         // half a character
  items[1].nick = "\xFF\xFE\xC0\xAF";  // no UTF-8 at all
  items[2].extra = "%E8%BF";           // half a character, escaped
  std::string reply = ReplyOf(items);
  reply += "\xE4";  // cut in the middle of a character
  const UnionPageFields page = ExtractUnionPage(DecodeUnionReply(reply));
  ASSERT_EQ(page.RowCount(), 3u);
  EXPECT_EQ(page.fields[kUnionFieldItemId], (std::vector<Text>{"520000000001", "520000000002", "520000000003"}));
  EXPECT_NE(page.fields[kUnionFieldTitle][0], "");
  EXPECT_EQ(page.fields[kUnionFieldNick][0], Gbk("小雅时尚"));
  EXPECT_EQ(page.fields[kUnionFieldNick][2], Gbk("小雅时尚"));

  // A GBK text that ends on a lead byte goes through the matcher too.
  const Text page2 = DecodeUnionReply(ReplyOf(Numbered(2))) + "\x81";
  EXPECT_EQ(ExtractUnionPage(page2).RowCount(), 2u);
}

TEST(UnionPage, OneMatcherServesPageAfterPage) {
  RegexMatcher matcher;
  UnionPageFields page;
  ExtractUnionPage(matcher, DecodeUnionReply(ReplyOf(Numbered(4))), page);
  EXPECT_EQ(page.RowCount(), 4u);
  // The lists are refilled, not appended to.
  ExtractUnionPage(matcher, DecodeUnionReply(ReplyOf(Numbered(2))), page);
  EXPECT_EQ(page.RowCount(), 2u);
  for (const auto& values : page.fields) EXPECT_EQ(values.size(), 2u);
}

}  // namespace
