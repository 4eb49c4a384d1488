// The keywords "全部搜索" takes from the custom keyword list's rows: blank
// keywords left out, each with its row's page count or ten.
#include <gtest/gtest.h>

#include "keywords/batch_search.h"
#include "text/codepage.h"

namespace {

// A page count is read as a whole number after leading blanks, stopping at the first non-digit
// ("12.9" gives 12, " 5页" gives 5). Full-width digits count, and values past 32 bits stop at
// 2147483647. Zero, negative, empty, missing or digitless cells give 10. A keyword is left out
// only when it is empty or made of ASCII and ideographic blanks; a tab counts as text, and blanks
// around a kept keyword stay.
TEST(BatchKeywordsTest, KeywordsAndPageCountsOfTheRows) {
  const struct {
    const char* name;
    std::vector<Text> row;  // columns "ID", "自定义关键词", "页数"
    bool listed;
    Text keyword;
    int64_t pages;
  } cases[] = {
      {"a page count", {"1", Gbk("连衣裙"), "2"}, true, Gbk("连衣裙"), 2},
      {"no page count", {"1", Gbk("连衣裙"), ""}, true, Gbk("连衣裙"), 10},
      {"no 页数 cell at all", {"1", Gbk("连衣裙")}, true, Gbk("连衣裙"), 10},
      {"zero", {"1", "a", "0"}, true, "a", 10},
      {"negative", {"1", "a", "-3"}, true, "a", 10},
      {"no digits", {"1", "a", "abc"}, true, "a", 10},
      {"whole-number reading", {"1", "a", "12.9"}, true, "a", 12},
      {"leading blanks and trailing text", {"1", "a", " 5页"}, true, "a", 5},
      {"full-width digits", {"1", "a", Gbk("３")}, true, "a", 3},
      {"beyond 32 bits: limited", {"1", "a", "99999999999"}, true, "a", 2147483647},
      {"blanks around the keyword stay", {"1", Gbk(" 连衣裙　"), "1"}, true, Gbk(" 连衣裙　"), 1},
      {"a tab is no blank", {"1", "\t", "1"}, true, "\t", 1},
      {"an empty keyword", {"1", "", "2"}, false, "", 0},
      {"ASCII blanks only", {"1", "   ", "2"}, false, "", 0},
      {"ideographic blanks only", {"1", Gbk("　 　"), "2"}, false, "", 0},
      {"a row without a keyword cell", {"1"}, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is passed as a one-row table.
    const std::vector<UnionBatchKeyword> keywords = BatchKeywordsFromRows({c.row});
    ASSERT_EQ(keywords.size(), c.listed ? 1u : 0u);
    if (!c.listed) continue;
    EXPECT_EQ(keywords[0].keyword, c.keyword);
    EXPECT_EQ(keywords[0].pageCount, c.pages);
  }
}

TEST(BatchKeywordsTest, RowsKeepTheirOrder) {
  // The blank-keyword row is dropped without disturbing the others, and the repeated keyword "b"
  // is listed twice, each time with its own page count.
  const std::vector<UnionBatchKeyword> keywords =
      BatchKeywordsFromRows({{"1", "b", "3"}, {"2", " ", "1"}, {"3", "a", ""}, {"4", "b", "1"}});
  ASSERT_EQ(keywords.size(), 3u);
  EXPECT_EQ(keywords[0].keyword, "b");
  EXPECT_EQ(keywords[0].pageCount, 3);
  EXPECT_EQ(keywords[1].keyword, "a");
  EXPECT_EQ(keywords[1].pageCount, 10);
  EXPECT_EQ(keywords[2].keyword, "b");
  EXPECT_EQ(keywords[2].pageCount, 1);
}

// The index and the total are written as given, separated by a slash, before the keyword.
TEST(BatchKeywordsTest, TheKeywordStatusLine) {
  EXPECT_EQ(UnionBatchStatus(2, 10000, Gbk("连衣裙 夏")), Gbk("第 2/10000 个关键词：连衣裙 夏"));
}

}  // namespace
