// A text column's order (Chinese collation, pinyin) worked out from ICU sort
// keys on every core (ui/qt/title_sort_keys.h) is byte for byte the order a
// plain stable sort with QCollator gives: ties keep their order both ways.
#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>

#include "text/text_ops.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/title_sort_keys.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"

namespace {

QCollator ChineseCollator() {
  QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
  collator.setNumericMode(false);
  return collator;
}

// The reference: a stable sort with QCollator::compare, the second click
// the first one mirrored but for ties.
std::vector<int> OrderByCompare(const std::vector<Text>& texts, bool descending) {
  const QCollator collator = ChineseCollator();
  std::vector<QString> strings;
  for (const Text& text : texts) strings.push_back(ToQString(text));
  std::vector<int> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return descending ? collator.compare(strings[b], strings[a]) < 0 : collator.compare(strings[a], strings[b]) < 0;
  });
  return order;
}

// The order as the list sorted before: a stable sort of QCollatorSortKeys.
std::vector<int> OrderBySortKeys(const std::vector<Text>& texts, bool descending) {
  const QCollator collator = ChineseCollator();
  std::vector<QCollatorSortKey> keys;
  for (const Text& text : texts) keys.push_back(collator.sortKey(ToQString(text)));
  std::vector<int> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return descending ? keys[b].compare(keys[a]) < 0 : keys[a].compare(keys[b]) < 0;
  });
  return order;
}

std::vector<int> Collated(const std::vector<Text>& texts, bool descending) {
  return CollatedOrder(
      texts.size(), [&](size_t i) -> std::string_view { return texts[i]; }, descending);
}

// Texts separated by "|", each in GBK.
std::vector<Text> GbkTexts(std::string_view utf8) {
  std::vector<Text> texts;
  for (size_t at = 0;; ++at) {
    const size_t bar = utf8.find('|', at);
    texts.push_back(Gbk(utf8.substr(at, bar - at)));
    if (bar == std::string_view::npos) return texts;
    at = bar;
  }
}

// Titles of every kind, several of them more than once, and empty cells.
std::vector<Text> MixedTitles() {
  std::vector<Text> titles;
  for (const char* kind :
       {// Chinese: pinyin order, readings of the same character, traditional forms
        "连衣裙|2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙|2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙9|"
        "2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙10|阿|啊|八|中|中国|中國|重庆|重量|长城|长大|银行|行走|"
        "蓝牙耳机无线运动|蓝牙耳机无线运动|蓝牙耳机|藍牙耳機|女装|男装|男|女|〇|一|二|十|々|连衣裙|阿|中",
        // Latin letters in both cases, digits
        "Apple|apple|APPLE|apple |b|B|iPhone 手机壳|iphone手机壳|Zebra|zebra|10|9|09|1|123|abc|Apple",
        // full-width forms, punctuation, symbols, spaces, empty cells
        "１２３|ＡＢＣ|Ａ|【包邮】连衣裙|[包邮]连衣裙|（正品）耳机|(正品)耳机|！|!|，|,|-|—|·|・|~|～|€|￥|$| |  |||",
        // other scripts, and Chinese broken by a space, a dash, a tab
        "α|Ω|é|ü|のり|カ|한|中 国|中-国|中\t国"}) {
    for (Text& title : GbkTexts(kind)) titles.push_back(std::move(title));
  }
  // Bytes that are no GBK character, as a page may bring.
  for (const char* bytes : {"\x81", "abc\xff", "\x81\x30"}) titles.push_back(bytes);
  return titles;
}

TEST(TitleSortTest, MixedTitlesSortAsQCollatorComparesThemBothWays) {
  const std::vector<Text> titles = MixedTitles();
  for (bool descending : {false, true}) {
    const std::vector<int> order = Collated(titles, descending);
    EXPECT_EQ(order, OrderByCompare(titles, descending)) << (descending ? "descending" : "ascending");
    EXPECT_EQ(order, OrderBySortKeys(titles, descending)) << (descending ? "descending" : "ascending");
  }
  // The empty cells first, in their order; then pinyin order.
  const std::vector<int> order = Collated(titles, false);
  std::vector<int> empty;
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i].empty()) empty.push_back(static_cast<int>(i));
  ASSERT_EQ(empty.size(), 3u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), empty);
  const auto at = [&](const char* title) {
    const auto index = std::find(titles.begin(), titles.end(), Gbk(title)) - titles.begin();
    return std::find(order.begin(), order.end(), index) - order.begin();
  };
  EXPECT_LT(at("阿"), at("八"));
  EXPECT_LT(at("八"), at("银行"));
  EXPECT_LT(at("银行"), at("中"));
}

// A text of control characters only has the empty text's sort key: the list
// has always kept such ties in their order, as it still does (QCollator's
// compare alone puts the empty text first).
TEST(TitleSortTest, TextsWithEqualKeysKeepTheirOrder) {
  const std::vector<Text> texts = {"\x01", "", "b", "\x02", "", "a", "\x01"};
  for (bool descending : {false, true}) EXPECT_EQ(Collated(texts, descending), OrderBySortKeys(texts, descending));
  EXPECT_EQ(Collated(texts, false), (std::vector<int>{0, 1, 3, 4, 6, 5, 2}));
  EXPECT_EQ(Collated(texts, true), (std::vector<int>{2, 5, 0, 1, 3, 4, 6}));
  EXPECT_TRUE(Collated({}, false).empty());
  EXPECT_EQ(Collated({Gbk("中")}, true), std::vector<int>{0});
}

// Titles made of pieces at random, many of them repeated, enough of them
// that the work is shared among threads.
std::vector<Text> RandomTitles(size_t count, unsigned seed) {
  const std::vector<Text> gbkPieces = GbkTexts(
      "连衣裙|2016|夏季|新款|韩版|修身|Apple|apple|iPhone|手机壳|【包邮】|（正品）|ＡＢＣ|１２３|-| |！|男|女|长|重庆|"
      "银行|行走|é|·|〇|9|10|a|A|Z|中國|蓝牙|耳机|无线|运动|~|_");
  std::mt19937 random(seed);
  std::vector<Text> titles;
  titles.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned kind = random() % 10;
    if (kind == 0) {
      titles.emplace_back();
    } else if (kind < 4 && !titles.empty()) {
      titles.push_back(titles[random() % titles.size()]);
    } else {
      Text title;
      for (unsigned n = 1 + random() % 5; n > 0; --n) title += gbkPieces[random() % gbkPieces.size()];
      titles.push_back(title);
    }
  }
  return titles;
}

TEST(TitleSortTest, ManyTitlesSortAsQCollatorSortsThem) {
  const std::vector<Text> titles = RandomTitles(60000, 22);
  for (bool descending : {false, true}) {
    EXPECT_EQ(Collated(titles, descending), OrderBySortKeys(titles, descending))
        << (descending ? "descending" : "ascending");
  }
  const std::vector<Text> fewer = RandomTitles(3000, 7);
  for (bool descending : {false, true}) {
    EXPECT_EQ(Collated(fewer, descending), OrderByCompare(fewer, descending))
        << (descending ? "descending" : "ascending");
  }
}

// Both references, both ways: a stable sort of QCollatorSortKeys, and one
// with QCollator::compare. The latter puts an empty text before any other
// without asking ICU, where a text of ignorable characters alone ("\x01")
// has the empty text's key, so it is asked about the titles that are not
// empty; and it is skipped for long lists, where it takes seconds.
void ExpectCollatorsOrder(const std::vector<Text>& titles, const char* what) {
  std::vector<Text> notEmpty;
  std::copy_if(titles.begin(), titles.end(), std::back_inserter(notEmpty), [](const Text& t) { return !t.empty(); });
  for (bool descending : {false, true}) {
    const char* way = descending ? " descending" : " ascending";
    EXPECT_EQ(Collated(titles, descending), OrderBySortKeys(titles, descending)) << what << way;
    if (titles.size() <= 5000)
      EXPECT_EQ(Collated(notEmpty, descending), OrderByCompare(notEmpty, descending)) << what << way;
  }
}

// The key the order is read from, a few bytes at a time, is QCollator's
// sort key however it is cut into parts: the order of texts that tie in
// their first bytes goes on from where those bytes end.
TEST(TitleSortTest, SortKeyPartsMakeTheWholeKey) {
  std::vector<Text> titles = MixedTitles();
  for (Text& title : GbkTexts("2024新款夏季女装连衣裙韩版修身显瘦中长款雪纺裙|重庆火锅底料|l·l|ā|ＡＢＣ１２３|中國"))
    titles.push_back(std::move(title));
  std::vector<std::string> keys;
  for (const Text& title : titles) {
    const std::u16string text = ToQString(title).toStdU16String();
    const std::string whole = CollationKey(text);
    ASSERT_FALSE(whole.empty()) << title;
    for (size_t part : {1, 3, 8, 16, 4096}) EXPECT_EQ(CollationKeyInParts(text, part), whole) << title << " " << part;
    keys.push_back(whole);
  }
  // And they are the keys QCollator sorts by.
  std::vector<int> byKeys(titles.size());
  std::iota(byKeys.begin(), byKeys.end(), 0);
  std::stable_sort(byKeys.begin(), byKeys.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  EXPECT_EQ(byKeys, OrderBySortKeys(titles, false));
}

// Titles that start alike, as one shop's do, and differ after their first
// bytes of key in every way the collator weighs: at the first level
// (pinyin, digits), or only in case and width (Ａ, a, A), in readings that
// depend on the next character (重庆, a contraction, cut in two by the shared
// start), in a middle dot that reads differently after l, in accents that
// decompose. Empty titles and repeats among them.
std::vector<Text> SharedStartTitles(size_t count, unsigned seed) {
  const std::vector<Text> starts = GbkTexts(
      "2024新款夏季女装连衣裙韩版修身显瘦中长款|2024新款夏季女装连衣裙韩版修身显瘦中长款|2024新款夏季女装|"
      "２０２４新款夏季女装|"
      "2024新款|【包邮】2024新款夏季|iPhone15手机壳|IPHONE15手机壳|iphone15手机壳|重|重庆火锅底料|沈|藏|l|L|é|"
      "连衣裙连衣裙连衣裙连衣裙连衣裙连衣裙连衣裙连衣裙|中國|中国|");
  const std::vector<Text> ends = GbkTexts(
      "A|a|Ａ|ａ|B|b|1|１|10|9|庆|量|重|阳|文|·|l|L|e|é|ē|ě|ü|ǖ| |-|—|连衣裙|裙子|长|中國|〇|\x01|2024新款夏季女装");
  std::mt19937 random(seed);
  std::vector<Text> titles;
  titles.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned kind = random() % 20;
    if (kind == 0) {
      titles.emplace_back();
    } else if (kind < 3 && !titles.empty()) {
      titles.push_back(titles[random() % titles.size()]);
    } else {
      Text title = starts[random() % starts.size()];
      for (unsigned n = random() % 5; n > 0; --n) title += ends[random() % ends.size()];
      titles.push_back(title);
    }
  }
  return titles;
}

TEST(TitleSortTest, TitlesSharingLongStartsSortAsQCollatorSortsThem) {
  ExpectCollatorsOrder(SharedStartTitles(3000, 11), "3,000 titles");
  // Enough of them that their groups are ordered on every thread.
  ExpectCollatorsOrder(SharedStartTitles(70000, 12), "70,000 titles");
}

// A long list of titles that all share a long start, as the benchmark's do,
// in two families: some differ in a number at their ends, the others also
// in the case and width of the character after the start, so that they tie
// in their first key bytes after it, and whole keys settle them. Each step
// is done on every thread.
TEST(TitleSortTest, ALongListOfTitlesSharingTheirStartsIsOrderedOnEveryThread) {
  const Text start = Gbk("2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙");
  const std::vector<Text> variants = GbkTexts("A|a|Ａ|ａ");
  std::vector<Text> titles;
  for (int i = 0; i < 60000; ++i) {
    titles.push_back(start + IntToText(i));
    titles.push_back(start + variants[i % 4] + Gbk("连衣裙连衣裙") + IntToText(i / 4));
  }
  std::mt19937 random(8);
  std::shuffle(titles.begin(), titles.end(), random);
  for (bool descending : {false, true}) {
    EXPECT_EQ(Collated(titles, descending), OrderBySortKeys(titles, descending))
        << (descending ? "descending" : "ascending");
  }
}

// Cases built to catch a cut made in the wrong place or a tie read wrong:
// each table's titles sort as QCollator compares them, both ways.
TEST(TitleSortTest, TitlesThatDifferOnlyAfterTheirFirstKeyBytes) {
  const struct {
    const char* what;
    const char* titles;
  } cases[] = {
      {"first level differences after a long start",
       "2024新款夏季女装连衣裙韩版修身显瘦中长款雪纺裙|2024新款夏季女装连衣裙韩版修身显瘦中长款|"
       "2024新款夏季女装连衣裙韩版修身显瘦中长款雪纺裙2|2024新款夏季女装连衣裙韩版修身显瘦中长款雪纺裙10|"
       "2024新款夏季女装连衣裙韩版修身显瘦中长款纯棉|2024新款夏季女装连衣裙韩版修身显瘦短款"},
      {"case and width only",
       "2024新款Apple手机壳|2024新款apple手机壳|2024新款APPLE手机壳|2024新款ＡＰＰＬＥ手机壳|2024新款ａｐｐｌｅ手机壳|"
       "2024新款Apple手机壳|２０２４新款Apple手机壳|2024新款Apple手机殼|2024新款Apple|2024新款apple"},
      {"tertiary differences far from the start",
       "连衣裙连衣裙连衣裙连衣裙连衣裙A连衣裙|连衣裙连衣裙连衣裙连衣裙连衣裙a连衣裙|"
       "连衣裙连衣裙连衣裙连衣裙连衣裙Ａ连衣裙|"
       "连衣裙连衣裙连衣裙连衣裙连衣裙a连衣裙B|连衣裙连衣裙连衣裙连衣裙连衣裙A连衣裙b|连衣裙连衣裙连衣裙连衣裙连衣裙"},
      // The collator reads 重庆, 沈阳 and 藏文 as words and a middle dot after l
      // otherwise than alone: titles that share all but the word's second
      // character must not be told apart by what follows the first.
      {"重庆 cut in two", "2024新款重庆|2024新款重量|2024新款重庆火锅|2024新款重量级|2024新款重要|2024新款重"},
      {"沈阳 cut in two", "2024新款沈阳|2024新款沈从文|2024新款沈阳市|2024新款沈"},
      {"藏文 cut in two", "2024新款藏文|2024新款藏族|2024新款藏青|2024新款藏文书"},
      {"l· cut in two", "2024新款l·a|2024新款l·b|2024新款la|2024新款l|2024新款l a|2024新款lb|2024新款l·"},
      {"accents",
       "2024新款e|2024新款é|2024新款ē|2024新款ě|2024新款è|2024新款ê|2024新款ea|2024新款éa|2024新款ü|2024新款ǖ"},
      {"empty titles, titles of ignorable characters, equal keys",
       "|2024新款|\x01|2024新款\x01|2024新款||\x02\x01|2024新款\x02|2024新款A\x01|2024新款A|\x01"},
  };
  for (const auto& [what, list] : cases) {
    const std::vector<Text> titles = GbkTexts(list);
    // Each twice, the copies in reverse, so ties show their order.
    std::vector<Text> doubled = titles;
    doubled.insert(doubled.end(), titles.rbegin(), titles.rend());
    ExpectCollatorsOrder(doubled, what);
  }
}

// A chain of titles each one character longer than the one before,
// shuffled: every group that ties shares all but its shortest title's end,
// so the groups shrink by one a round, and the last rounds fall back to
// whole keys.
TEST(TitleSortTest, TitlesThatAreStartsOfOneAnother) {
  std::vector<Text> titles;
  for (int length = 0; length < 300; ++length) {
    titles.push_back(Text(length, 'a'));
    titles.push_back(Text(length, 'a') + "A");
    titles.push_back(Gbk("连衣裙") + Text(length, 'a') + Gbk("裙"));
  }
  std::mt19937 random(4);
  std::shuffle(titles.begin(), titles.end(), random);
  ExpectCollatorsOrder(titles, "a chain");
}

// The order a stable sort of the numbers gives: cells that are no number
// after the numbers, before them descending; ties in their order.
std::vector<int> OrderByNumbers(const std::vector<Text>& cells, bool descending) {
  std::vector<std::optional<long double>> keys;
  for (const Text& cell : cells) keys.push_back(DecimalNumber(cell));
  std::vector<int> order(cells.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const auto& x = keys[a];
    const auto& y = keys[b];
    if (x.has_value() != y.has_value()) return descending ? !x.has_value() : x.has_value();
    return x && (descending ? *y < *x : *x < *y);
  });
  return order;
}

// Through a header click's way in: a list long enough that the order is
// worked out away from the window thread, on more than one thread, with the
// rows' numbers telling the ties' order. Ticks and the current row go with
// their rows.
TEST(TitleSortTest, AListSortsItsTitlesInTheCollatorsOrder) {
  EnsureQtApplication();
  QWidget window;
  auto* view = new ListView({{QStringLiteral("ID"), 40}, {QStringLiteral("宝贝"), 200}, {QStringLiteral("价格"), 60}},
                            true, &window);
  view->setObjectName(QStringLiteral("列表"));
  ListControl list(Window(MakeWidgetRef(&window)), "列表");
  list.EnableHeaderSorting({0, 2});
  const std::vector<Text> titles = RandomTitles(50000, 3);
  std::vector<Text> prices;
  std::mt19937 random(5);
  for (size_t i = 0; i < titles.size(); ++i) {
    const unsigned kind = random() % 20;
    prices.push_back(kind == 0 ? "" : kind == 1 ? "--" : IntToText(random() % 300) + (kind % 2 ? ".5" : ".50"));
  }
  std::vector<std::vector<Text>> rows;
  for (size_t i = 0; i < titles.size(); ++i) rows.push_back({titles[i], prices[i]});
  list.AppendNumberedRows(rows);
  for (int row = 0; row < list.RowCount(); row += 13) list.SetTicked(row, true);
  list.Select(777);

  for (const auto& [column, cells] : {std::pair<int, const std::vector<Text>*>{1, &titles}, {2, &prices}}) {
    for (bool descending : {false, true}) {
      list.SortByColumn(0, false);  // back to the order they came in
      list.SortByColumn(column, descending);
      const std::vector<int> expected =
          column == 1 ? OrderBySortKeys(*cells, descending) : OrderByNumbers(*cells, descending);
      ASSERT_EQ(list.RowCount(), static_cast<int>(titles.size()));
      bool same = true;
      for (int row = 0; same && row < list.RowCount(); ++row) {
        const int was = expected[row];
        same = list.Cell(row, 0) == IntToText(was + 1) && list.Cell(row, column) == (*cells)[was] &&
               list.IsTicked(row) == (was % 13 == 0);
        EXPECT_TRUE(same) << "column " << column << " row " << row << (descending ? " descending" : " ascending");
      }
      EXPECT_EQ(list.Cell(list.CurrentRow(), 0), "778");
    }
  }
}

}  // namespace
