// The pure rules of the keyword tools: request addresses, the rows read out
// of ranking, suggestion and category pages, the category tree with its
// heading split, and the selection rule. No windows, no network.
#include <gtest/gtest.h>

#include "keywords/category_page.h"
#include "keywords/category_source.h"
#include "keywords/rank_change.h"
#include "keywords/ranking_page.h"
#include "keywords/suggestion_reply.h"
#include "text/codepage.h"

namespace {

// A ranking row as the site writes it, keyword and rank change given raw.
std::string FocusRow(const std::string& keyword, const std::string& change, const std::string& amplitude) {
  // The keyword is pasted raw into both the col2 text and the search address. The change is pasted
  // without quotes, so a caller adds quotes when the row should hold a quoted text. col1, col3 and
  // col4 are the same in every row.
  return "{\"col1\":{\"text\":\"1\"},\"col2\":{\"text\":\"" + keyword +
         "\",\"url\":\"//s.taobao.com/search?q=" + keyword +
         "\"},\"col3\":{\"text\":\"\\u670d\\u9970\"},\"col4\":{\"num\":\"23791\",\"percent\":\"50\"}," +
         "\"col5\":{\"text\":" + change + ",\"upOrDown\":1},\"col6\":{\"text\":\"" + amplitude + "\",\"upOrDown\":1}}";
}

// Cells are compared as UTF-8 so expected values can be written as plain literals.
std::vector<std::string> Utf8(const std::vector<Text>& cells) {
  std::vector<std::string> out;
  for (const Text& cell : cells) out.push_back(GbkToUtf8(cell));
  return out;
}

// Each query picks its own spm token and type, and the second argument becomes the s offset.
// WeekHot and WeekHotShortcut differ only in the spm token.
TEST(RankingPageTest, AddressesOfTheThreeListQueries) {
  EXPECT_EQ(RankingListUrl(RankingQuery::TodayRising, 0),
            "https://top.taobao.com/index.php?spm=a1z5i.2.8.1.J1sHjp&rank=focus&type=up&from=&s=0");
  EXPECT_EQ(RankingListUrl(RankingQuery::WeekHot, 80),
            "https://top.taobao.com/index.php?spm=a1z5i.2.8.1.WSiEP9&rank=focus&type=hot&from=&s=80");
  EXPECT_EQ(RankingListUrl(RankingQuery::WeekHotShortcut, 0),
            "https://top.taobao.com/index.php?spm=a1z5i.2.8.1.Wago2f&rank=focus&type=hot&from=&s=0");
}

TEST(RankingPageTest, RowsAreReadInPageOrderWithTheKeywordDecoded) {
  const Text page = "<script>var rankData = {\"tbody\":[" + FocusRow("\\u8fde\\u8863\\u88d9", "12", "33.5%") + "," +
                    FocusRow("%u624B%u673A \\u58f3", "\"\\u65b0\\u8fdb\"", "-1.2%") + "," +
                    FocusRow("\\u3000ab c", "-3", "0%") + "]};</script>";
  RegexMatcher matcher;
  std::vector<RankingMatch> rows;
  ASSERT_TRUE(MatchRankingRows(matcher, page, rows));
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    std::vector<std::string> cells;
    std::string shortcut;
  } expected[] = {
      {{"连衣裙", "23791", "12", "33.5%"}, "连衣裙"},
      // A rank change written as a quoted escape text shows decoded.
      {{"手机 壳", "23791", "新进", "-1.2%"}, "手机壳"},
      // A full-width blank written as an escape is only a blank after
      // decoding, so the shortcut keeps it; the plain blank goes.
      {{"\u3000ab c", "23791", "-3", "0%"}, "\u3000abc"},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // The cells are the keyword, col4's number, the rank change and the amplitude; col1's rank and
    // col3's text are not among them.
    EXPECT_EQ(Utf8(RankingListCells(rows[i])), expected[i].cells);
    EXPECT_EQ(GbkToUtf8(ShortcutKeyword(rows[i])), expected[i].shortcut);
  }
}

TEST(RankingPageTest, ShortcutRemovesBothKindsOfBlankBeforeDecoding) {
  RegexMatcher matcher;
  std::vector<RankingMatch> rows;
  // This page is only "{" and one row, with no rankData wrapper, and the row is still found. The
  // keyword is raw GBK with ASCII and ideographic blanks at both ends and inside.
  ASSERT_TRUE(MatchRankingRows(matcher, Gbk("{") + FocusRow(Gbk(" 男　鞋 "), "1", "1%"), rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(GbkToUtf8(RankingListCells(rows[0])[0]), " 男　鞋 ");
  EXPECT_EQ(GbkToUtf8(ShortcutKeyword(rows[0])), "男鞋");
}

TEST(RankingPageTest, APageWithoutRowsGivesNoRows) {
  RegexMatcher matcher;
  // rows starts with one entry to show that MatchRankingRows empties it. Finding nothing still
  // returns true, including for the third page, which has a row's tail but no whole row.
  std::vector<RankingMatch> rows = {RankingMatch{}};
  for (const Text& page : {Text(), Text("<html>front page</html>"), Text("q=abc\"},\"col3\":{\"text\":\"x\"}")}) {
    EXPECT_TRUE(MatchRankingRows(matcher, page, rows));
    EXPECT_TRUE(rows.empty());
  }
}

TEST(RankChangeTest, OnlyQuotedEscapeTextsAreDecoded) {
  const struct {
    Text written;  // as the page writes it
    Text shown;
  } cases[] = {
      {"12", "12"},
      {"-3", "-3"},
      {"", ""},
      {"\"\\u65b0\\u8fdb\"", Gbk("新进")},
      {"\"\\u65B0\\u8FDB\"", Gbk("新进")},
      {"\"up \\u65b0\"", Gbk("up 新")},
      // Not a quoted escape text: kept exactly.
      {"\\u65b0\\u8fdb", "\\u65b0\\u8fdb"},
      {Gbk("\"新进\""), Gbk("\"新进\"")},
      {"\"5\"", "\"5\""},
      {"\"\"", "\"\""},
      {"\"", "\""},
      {"\"\\u65b\"", "\"\\u65b\""},
      {"\"\\u65b0\\x41\"", "\"\\u65b0\\x41\""},
      {"\"\\u65b0\\\"", "\"\\u65b0\\\""},
      {"\"\\u65b0\",\"\\u8fdb\"", "\"\\u65b0\",\"\\u8fdb\""},
      // 0x5C as the second byte of a double-byte character is no backslash.
      {"\"\x81\x5c\\u65b0\"", "\x81\x5c" + Gbk("新")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(RankChangeShown(c.written), c.shown);
  }
}

TEST(SuggestionReplyTest, TheKeywordGoesOutAsUtf8PercentEscapes) {
  // The GBK keyword goes out as UTF-8 percent escapes, with the blank becoming %20 and & becoming
  // %26. The _ parameter is the same fixed value for every keyword.
  EXPECT_EQ(SuggestionUrl(Gbk("连衣裙 夏&季")),
            "https://suggest.taobao.com/sug?code=utf-8&q=%E8%BF%9E%E8%A1%A3%E8%A3%99%20%E5%A4%8F%26%E5%AD%A3"
            "&_=1466843732683");
  // Blanks only is still a keyword.
  EXPECT_EQ(SuggestionUrl("  "), "https://suggest.taobao.com/sug?code=utf-8&q=%20%20&_=1466843732683");
}

TEST(SuggestionReplyTest, CompletionsAreTakenAfterTheWholeReplyIsDecoded) {
  // The whole reply is percent-decoded before completions are picked, so %20 and %E5%A5%B3 inside
  // a completion come out as a blank and 女. The count after each completion is dropped, and an
  // empty reply or result gives nothing.
  RegexMatcher matcher;
  const struct {
    std::string reply;  // UTF-8, as the service sends it
    std::vector<std::string> keywords;
  } cases[] = {
      {"{\"result\":[[\"连衣裙女\",\"5000\"],[\"连衣裙夏季\",\"4000\"]]}", {"连衣裙女", "连衣裙夏季"}},
      {"{\"result\":[[\"a%20b%E5%A5%B3\",\"1\"]]}", {"a b女"}},
      {"{\"result\":[]}", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // The fetcher hands over the reply's bytes as they are.
    EXPECT_EQ(Utf8(SuggestionKeywords(matcher, c.reply)), c.keywords);
  }
}

TEST(CategorySourceTest, ChoicesFillTheRecordAndItsAddresses) {
  CategorySource source;
  // The first index fills topId and categoryId, and the second fills rank and type. The keyword
  // page address uses the leaf id passed in, not categoryId.
  UpdateCategorySourceFrom(2, 3, source);  // 化妆品, 搜索热门排行
  EXPECT_EQ(source.topId, "TR_HZP");
  EXPECT_EQ(source.categoryId, "121454013");
  EXPECT_EQ(source.rank, "search");
  EXPECT_EQ(source.type, "hot");
  EXPECT_EQ(CategoryTreeUrl(source),
            "https://top.taobao.com/index.php?topId=TR_HZP&leafId=121454013&rank=search&type=hot&s=0");
  EXPECT_EQ(CategoryKeywordPageUrl(source, "50010850", 3),
            "https://top.taobao.com/index.php?topId=TR_HZP&leafId=50010850&rank=search&type=hot&s=40");

  // An unchosen list leaves its half as it was.
  UpdateCategorySourceFrom(-1, 5, source);
  EXPECT_EQ(source.topId, "TR_HZP");
  EXPECT_EQ(source.rank, "brand");
  UpdateCategorySourceFrom(7, 8, source);
  EXPECT_EQ(source.topId, "TR_ZH");
  EXPECT_EQ(source.categoryId, "50011975");
  EXPECT_EQ(source.type, "hot");
  // (0, 0) replaces both halves at once.
  UpdateCategorySourceFrom(0, 0, source);
  EXPECT_EQ(CategoryTreeUrl(source),
            "https://top.taobao.com/index.php?topId=TR_FS&leafId=50010850&rank=sale&type=up&s=0");
}

// A split needs a `":"` in the name. The leaf is everything after the first `":"`, and the heading
// is everything before the first `","`, or empty when there is none. In the first case `":[` after
// children does not count, so the leaf starts after "text".
TEST(CategoryPageTest, HeadingSplit) {
  const struct {
    std::string name;
    bool split;
    std::string heading, leaf;
  } cases[] = {
      {"女装\",\"children\":[{\"text\":\"连衣裙", true, "女装", "连衣裙"},
      {"连衣裙", false, "", ""},
      {"a\":\"b", true, "", "b"},  // no `","`: the heading is empty
      {"\":\"", true, "", ""},
      {"x\",\"y\":\"z\":\"w", true, "x", "z\":\"w"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HeadingSplit> split = SplitHeading(Gbk(c.name));
    ASSERT_EQ(split.has_value(), c.split);
    if (!split) continue;
    EXPECT_EQ(GbkToUtf8(split->heading), c.heading);
    EXPECT_EQ(GbkToUtf8(split->name), c.leaf);
  }
}

// Reduces tree items to (parent index, UTF-8 text) pairs for comparison.
std::vector<std::pair<int, std::string>> Items(const std::vector<CategoryTreeItem>& items) {
  std::vector<std::pair<int, std::string>> out;
  for (const CategoryTreeItem& item : items) out.push_back({item.parent, GbkToUtf8(item.text)});
  return out;
}

// Headings get parent -1, and leaves read "text|value" under the index of the latest heading: 0
// for 女装's two leaves and 3 for 鞋's.
TEST(CategoryPageTest, TreeOfGroupsAndLeaves) {
  const Text page =
      "\"tree\":[{\"text\":\"\\u5973\\u88c5\",\"children\":[{\"text\":\"\\u8fde\\u8863\\u88d9\",\"value\":\"50010850\","
      "\"level\":2},{\"text\":\"T\\u6064\",\"value\":\"50000671\",\"level\":2}]},{\"text\":\"\\u978b\",\"children\":"
      "[{\"text\":\"\\u5355\\u978b\",\"value\":\"50012027\",\"level\":2}]}],\"tbody\":[]";
  RegexMatcher matcher;
  EXPECT_EQ(Items(BuildCategoryTree(matcher, page)),
            (std::vector<std::pair<int, std::string>>{
                {-1, "女装"}, {0, "连衣裙|50010850"}, {0, "T恤|50000671"}, {-1, "鞋"}, {3, "单鞋|50012027"}}));

  // Leaves before any heading: the first becomes the parent of the next.
  const Text flat =
      "{\"text\":\"a\",\"value\":\"1\",\"x\":0},{\"text\":\"b\",\"value\":\"2\",\"x\":0},"
      "{\"text\":\"c\",\"value\":\"\",\"x\":0}";
  // With no heading, the first leaf becomes a root at -1 and later leaves hang under it. An empty
  // value still leaves the bar.
  EXPECT_EQ(Items(BuildCategoryTree(matcher, flat)),
            (std::vector<std::pair<int, std::string>>{{-1, "a|1"}, {0, "b|2"}, {0, "c|"}}));
  EXPECT_TRUE(BuildCategoryTree(matcher, "").empty());
}

TEST(CategoryPageTest, BrokenEscapesFallBackAndNeverBreakTheTree) {
  // "\x" without digits is no valid literal: the fallback turns "\u" into
  // "%u" and decodes what it can.
  const Text page = "{\"text\":\"\\x%u8FDE\\u12\",\"value\":\"7\",\"";
  RegexMatcher matcher;
  // Only the escapes that decode are replaced; the item is still made, with 7 after the bar.
  const std::vector<CategoryTreeItem> items = BuildCategoryTree(matcher, page);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(GbkToUtf8(items[0].text), "\\x连%u12|7");
}

// Text without a bar, or ending in one, gives no leaf. Otherwise every part between bars is
// returned, an empty first part included.
TEST(CategoryPageTest, SelectionRule) {
  const struct {
    std::string text;
    std::vector<std::string> leaf;  // empty: no leaf
  } cases[] = {
      {"连衣裙|50010850", {"连衣裙", "50010850"}},
      {"女装", {}},
      {"女装|", {}},
      {"", {}},
      {"|5", {"", "5"}},
      {"a|b|c", {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<std::vector<Text>> leaf = LeafFromItemText(Gbk(c.text));
    EXPECT_EQ(leaf ? Utf8(*leaf) : std::vector<std::string>{}, c.leaf);
  }
}

// Each row gives five cells. The first is empty. The second is the keyword decoded from the search
// address's q value up to &cat, not col2's text. Then come col3's text, col4's number and col5's
// change, with a quoted escape decoded and a bare number kept.
TEST(CategoryPageTest, KeywordRowsWithTheHiddenColumnEmpty) {
  const Text page =
      "{\"col2\":{\"text\":\"x\",\"url\":\"//s.taobao.com/search?q=\\u8fde\\u8863\\u88d9&cat=50010850\"},\"col3\":"
      "{\"text\":\"128.00\"},\"col4\":{\"num\":\"2881\",\"percent\":\"100\"},\"col5\":{\"text\":-4,\"upOrDown\":-1}},"
      "{\"col2\":{\"text\":\"y\",\"url\":\"//s.taobao.com/search?q=%u957F%u88D9&cat=1\"},\"col3\":{\"text\":\"9.9\"},"
      "\"col4\":{\"num\":\"12\",\"percent\":\"1\"},\"col5\":{\"text\":\"\\u65b0\\u8fdb\",\"upOrDown\":1}}";
  RegexMatcher matcher;
  const auto rows = CategoryKeywordCells(matcher, page);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Utf8(rows[0]), (std::vector<std::string>{"", "连衣裙", "128.00", "2881", "-4"}));
  EXPECT_EQ(Utf8(rows[1]), (std::vector<std::string>{"", "长裙", "9.9", "12", "新进"}));
  EXPECT_TRUE(CategoryKeywordCells(matcher, "no rows here").empty());
}

}  // namespace
