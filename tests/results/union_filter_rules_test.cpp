// The union filters' rules without any window: keyword splitting, keyword
// search in titles, whole-number range checks and the amount decision.
#include "results/union_filter_rules.h"

#include <gtest/gtest.h>

#include "results/address_export.h"
#include "text/codepage.h"

namespace {

TEST(SplitFilterKeywords, SplitsAtBarsOrElseAtLineBreaks) {
  struct Case {
    const char* box;
    std::vector<const char*> keywords;
  };
  const Case cases[] = {
      {"手机壳\r\n贴膜", {"手机壳", "贴膜"}},
      {"手机壳|贴膜", {"手机壳", "贴膜"}},
      // One bar anywhere makes line breaks ordinary text.
      {"a\r\nb|c", {"a\r\nb", "c"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"|a", {"", "a"}},
      {"a|", {"a"}},
      {"a\r\n", {"a"}},
      {"a\nb", {"a\nb"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<Text> expected;
    for (const char* keyword : c.keywords) expected.push_back(Gbk(keyword));
    EXPECT_EQ(SplitFilterKeywords(Gbk(c.box)), expected) << c.box;
  }
}

TEST(SplitFilterKeywords, BarAsSecondByteOfACharacterIsNoSeparator) {
  // 0x81 0x7C is one double-byte character whose second byte looks like "|".
  const Text box = Text("\x81\x7C") + "\r\nb";
  EXPECT_EQ(SplitFilterKeywords(box), (std::vector<Text>{"\x81\x7C", "b"}));
}

TEST(TitleHoldsKeyword, CaseSensitiveCharacterSafeAndEmptyKeywordRule) {
  const Text title = Gbk("中文ABC手机壳");  // 中 D6 D0, 文 CE C4
  struct Case {
    Text title, keyword;
    bool found;
  };
  const Case cases[] = {
      {title, Gbk("手机壳"), true},
      {title, "ABC", true},
      {title, "abc", false},
      // D0 CE: the trail byte of 中 followed by the lead byte of 文.
      {title, "\xD0\xCE", false},
      {title, "", true},
      {"", "", false},
      {"", "a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleHoldsKeyword(c.title, c.keyword), c.found) << GbkToUtf8(c.keyword);
  }
  EXPECT_TRUE(TitleHoldsAnyKeyword(title, {Gbk("贴膜"), Gbk("手机")}));
  EXPECT_FALSE(TitleHoldsAnyKeyword(title, {Gbk("贴膜"), "abc"}));
  EXPECT_FALSE(TitleHoldsAnyKeyword(title, {}));
  // A blank line between keywords removes every titled item.
  EXPECT_TRUE(TitleHoldsAnyKeyword(Gbk("随便什么"), SplitFilterKeywords(Gbk("甲\r\n\r\n乙"))));
}

TEST(WithinBounds, ReadsWholeNumbersInclusively) {
  struct Case {
    const char *value, *low, *high;
    bool within;
  };
  const Case cases[] = {
      {"12.90", "12", "12", true},
      {"12.90", "13", "98", false},
      {"38", "38", "98", true},
      {"98", "38", "98", true},
      {"99", "38", "98", false},
      {"-5", "-5", "0", true},
      {"-5", "0", "10", false},
      {"x12", "0", "0", true},
      {"手机", "0", "0", true},
      {"１２", "12", "12", true},
      {" 7", "7", "7", true},
      {"", "0", "0", true},
      {"当前主题没有天数", "38", "98", false},
      {"50", "60", "40", false},
      {"50", "", "98", true},
      {"50", "abc", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithinBounds(Gbk(c.value), Gbk(c.low), Gbk(c.high)), c.within)
        << c.value << " in " << c.low << ".." << c.high;
  }
}

TEST(AmountFilterAppends, EachRadioChecksItsOwnRanges) {
  AmountFilterChoice choice;
  choice.commissionLow = "10";
  choice.commissionHigh = "20";
  choice.payoutLow = "100";
  choice.payoutHigh = "200";
  struct Case {
    bool commission, payout, both;
    const char *a, *s;
    int appends;
  };
  const Case cases[] = {
      {true, false, false, "15", "0", 1},   {true, false, false, "25", "150", 0},  {false, true, false, "0", "150", 1},
      {false, true, false, "15", "250", 0}, {false, false, true, "15", "150", 1},  {false, false, true, "15", "250", 0},
      {false, false, true, "25", "150", 0}, {false, false, false, "15", "150", 0},
  };
  for (const Case& c : cases) {
    choice.commissionMode = c.commission;
    choice.payoutMode = c.payout;
    choice.bothMode = c.both;
    EXPECT_EQ(AmountFilterAppends(choice, c.a, c.s), c.appends) << c.a << "/" << c.s;
  }
}

TEST(IsOpenableWebAddress, OnlyHttpAndHttps) {
  EXPECT_TRUE(IsOpenableWebAddress("https://detail.tmall.com/item.htm?id=1"));
  EXPECT_TRUE(IsOpenableWebAddress("HTTP://a.b/"));
  for (const char* address : {"file:///etc/passwd", "/home/u/x.sh", "javascript:alert(1)", "httpx://a", "ftp://a/b",
                              " https://a", "mailto:a@b", "http:/a"}) {
    EXPECT_FALSE(IsOpenableWebAddress(address)) << address;
  }
}

TEST(AddressExport, OneLinePerRowEachEndedByCrLf) {
  EXPECT_EQ(AddressListContent({"https://a/1", "", "https://a/3"}), "https://a/1\r\n\r\nhttps://a/3\r\n");
  EXPECT_EQ(AddressListContent({""}), "\r\n");
  // The folder as the file system spells it (a name GBK cannot spell here),
  // the name converted from GBK.
  EXPECT_EQ(AddressListPath(FilePath("/tmp/출력 📁"), Gbk("2016年6月25日")).native(),
            "/tmp/출력 📁/淘宝店铺地址_2016年6月25日.txt");
  EXPECT_EQ(AddressListPath(FilePath("/"), Gbk("2016年6月25日")).native(), "//淘宝店铺地址_2016年6月25日.txt");
}

}  // namespace
