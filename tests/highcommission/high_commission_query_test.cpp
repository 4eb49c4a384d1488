// The high-commission page addresses, byte for byte, for the three forms and
// the shop-box cases; the sort codes; the query read from the boxes.
#include "highcommission/high_commission_query.h"

#include <gtest/gtest.h>

namespace {

// Every expected address starts with this path; the other fixed parts, such as "_t", "t",
// "_tb_token_=mock" and the pvid, are written out literally.
const std::string kBase = "http://pub.alimama.com/items/channel/qqhd.json";

Text Url(HighCommissionForm form, const HighCommissionQuery& query, const char* sort, int64_t page) {
  return BuildHighCommissionUrl(form, query, Text(sort), page);
}

// With no sort code and every field empty, form A still sends each key, with empty values and page
// 1.
TEST(HighCommissionUrlTest, EverythingEmptyIsFormAWithOnlyThePageAndFixedParts) {
  // These flags would give jpmj "1", yet form A sends no jpmj key, and its "shopTag" is empty
  // because it carries the sort code instead.
  const HighCommissionQuery query = MakeHighCommissionQuery({}, {}, {}, {}, {}, {}, ShopTypeFlagsFor(false, false));
  EXPECT_EQ(Url(HighCommissionForm::A, query, "", 1),
            kBase +
                "?q=&channel=qqhd&_t=1467789180239&startBiz30day=&toPage=1&queryType=2&startTkRate=&endTkRate="
                "&startPrice=&endPrice=&perPageSize=40&shopTag=&t=1467789246058&_tb_token_=mock&pvid=" +
                kHighCommissionPvidA);
}

TEST(HighCommissionUrlTest, FlagCasesOfTheShopBoxes) {
  // The expected head shows the GBK keyword sent as percent-escaped UTF-8, with the space as %20
  // and "-" and "." left as they are.
  const Text keyword = Gbk("连衣裙 a-b.c");
  struct Case {
    const char* name;
    ShopBoxes boxes;
    HighCommissionForm form;
    std::string tail;
  };
  const std::string head =
      kBase +
      "?q=%E8%BF%9E%E8%A1%A3%E8%A3%99%20a-b.c&channel=qqhd&_t=1467789180239&startBiz30day=100&toPage=3"
      "&queryType=2&startTkRate=20&endTkRate=80&startPrice=5&endPrice=300";
  // Going by the case names, the brace order of ShopBoxes is 淘宝, 金牌卖家, 天猫, 天猫旗舰店.
  const Case cases[] = {
      {"销量, no box",
       {},
       HighCommissionForm::A,
       "&perPageSize=40&shopTag=9&t=1467789246058&_tb_token_=mock&pvid=" + std::string(kHighCommissionPvidA)},
      {"淘宝 only",
       {true, false, false, false},
       HighCommissionForm::B,
       "&sortType=9&userType=&jpmj=1&perPageSize=40&shopTag=&t=1467790559282&_tb_token_=mock&pvid=" +
           std::string(kHighCommissionPvidB)},
      {"淘宝 and 金牌卖家",
       {true, true, false, false},
       HighCommissionForm::B,
       "&sortType=9&userType=0&jpmj=1&perPageSize=40&shopTag=jpmj&t=1467790559282&_tb_token_=mock&pvid=" +
           std::string(kHighCommissionPvidB)},
      {"天猫",
       {false, false, true, false},
       HighCommissionForm::C,
       "&sortType=9&userType=&b2c=&perPageSize=40&shopTag=&t=1467790953988&_tb_token_=mock&pvid=" +
           std::string(kHighCommissionPvidC)},
      {"天猫旗舰 with 金牌卖家 (C wins)",
       {false, true, false, true},
       HighCommissionForm::C,
       "&sortType=9&userType=&b2c=&perPageSize=40&shopTag=&t=1467790953988&_tb_token_=mock&pvid=" +
           std::string(kHighCommissionPvidC)},
  };
  for (const Case& c : cases) {
    Text sortCode;
    // Index 3 maps to "9" in the table checked below.
    ASSERT_TRUE(SortCodeOf(3, sortCode));  // "销量"
    const HighCommissionQuery query =
        MakeHighCommissionQuery(keyword, Text("100"), Text("20"), Text("80"), Text("5"), Text("300"),
                                ShopTypeFlagsFor(c.boxes.taobao, c.boxes.goldSeller));
    const HighCommissionForm form = ChooseHighCommissionForm(c.boxes);
    EXPECT_EQ(form, c.form) << c.name;
    EXPECT_EQ(BuildHighCommissionUrl(form, query, sortCode, 3), head + c.tail) << c.name;
  }
}

TEST(HighCommissionUrlTest, FormAHasNoSortTypeKey) {
  const HighCommissionQuery query = MakeHighCommissionQuery({}, {}, {}, {}, {}, {}, ShopTypeFlagsFor(true, true));
  const Text url = Url(HighCommissionForm::A, query, "13", 12);
  EXPECT_EQ(url.find("sortType"), Text::npos);
  EXPECT_NE(url.find("&toPage=12&"), Text::npos);
  // Sort code 13 appears as the "shopTag" value, which confirms form A's use of that key.
  EXPECT_NE(url.find("&shopTag=13&t="), Text::npos);
}

TEST(HighCommissionQueryTest, SortCodesAndNoChoiceKeepsThePreviousCode) {
  const char* codes[] = {"", "3", "4", "9", "1", "5", "7", "13", "11", "12"};
  for (int i = 0; i < 10; ++i) {
    // The preset "x" shows that a valid index overwrites the code, even with the empty code of
    // index 0.
    Text code = "x";
    ASSERT_TRUE(SortCodeOf(i, code));
    EXPECT_EQ(code, codes[i]) << i;
  }
  Text code = "7";
  EXPECT_FALSE(SortCodeOf(-1, code));
  EXPECT_FALSE(SortCodeOf(10, code));
  // Out-of-range indices return false and leave the caller's previous code untouched.
  EXPECT_EQ(code, "7");
}

TEST(HighCommissionQueryTest, ShopTypeFlags) {
  // jpmj is "1" even with neither box ticked.
  const ShopTypeFlags none = ShopTypeFlagsFor(false, false);
  EXPECT_EQ(none.jpmj, "1");
  EXPECT_EQ(none.shopTag, "");
  EXPECT_EQ(none.userType, "");
  // 金牌卖家 counts only together with 淘宝, which then sets both "shopTag" and "userType"; "b2c" stays
  // empty.
  EXPECT_EQ(ShopTypeFlagsFor(false, true).shopTag, "");
  const ShopTypeFlags both = ShopTypeFlagsFor(true, true);
  EXPECT_EQ(both.shopTag, "jpmj");
  EXPECT_EQ(both.userType, "0");
  EXPECT_EQ(both.b2c, "");
}

TEST(HighCommissionQueryTest, PvidsHaveTheirFixedForm) {
  for (const char* pvid : {kHighCommissionPvidA, kHighCommissionPvidB, kHighCommissionPvidC}) {
    const std::string text = pvid;
    // digits "_" dotted IPv4 "_" digits "_" 13-digit millisecond time
    const size_t a = text.find('_'), b = text.find('_', a + 1), c = text.find('_', b + 1);
    ASSERT_NE(c, std::string::npos) << text;
    EXPECT_EQ(text.size() - c - 1, 13u) << text;
    // Counting starts at the first underscore, which is not a dot, so the segment between the
    // first two underscores must hold exactly three dots.
    EXPECT_EQ(std::count(text.begin() + a, text.begin() + b, '.'), 3) << text;
  }
}

}  // namespace
