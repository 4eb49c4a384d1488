#include "text/text_ops.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

TEST(TextOps, FindNeverStartsOnATrailByte) {
  // 中 is D6 D0 and 婴 is D3 A4; "\xD0\xD3" straddles the two characters.
  const Text text = Gbk("中婴") + "x";
  EXPECT_EQ(Find(text, "\xD0\xD3"), -1);
  EXPECT_EQ(Find(text, Gbk("婴")), 3);
  // A trail byte that equals an ASCII letter: 乇 is D8 40 ('@').
  EXPECT_EQ(Find(Gbk("乇@"), "@"), 3);
  EXPECT_EQ(Find("abcabc", "c", 4), 6);
  EXPECT_EQ(Find("abc", ""), -1);
  EXPECT_EQ(Find("aBc", "b", 1, true), 2);
  EXPECT_EQ(Find("aBc", "b"), -1);
}

TEST(TextOps, Parts) {
  EXPECT_EQ(Left("abc", 2), "ab");
  EXPECT_EQ(Left("abc", 0), "");
  EXPECT_EQ(Left("abc", -1), "");
  EXPECT_EQ(Right("abc", 5), "abc");
  EXPECT_EQ(Right("abc", 0), "");
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abc", 9, 3), "");
}

TEST(TextOps, TrimKnowsOnlySpaceAndIdeographicSpace) {
  const Text ideo = "\xA1\xA1";
  EXPECT_EQ(Trim(ideo + " a b " + ideo), "a b");
  EXPECT_EQ(Trim("\ta\r\n"), "\ta\r\n");
  EXPECT_EQ(RemoveBlanks("a b" + ideo + "c\t"), "abc\t");
  // "\xB0\xA1" is a character whose trail byte is A1: not half of a blank.
  EXPECT_EQ(TrimRight("\xB0\xA1\xA1"), "\xB0\xA1\xA1");
}

TEST(TextOps, Split) {
  using V = std::vector<Text>;
  EXPECT_EQ(Split("a,,b", ","), (V{"a", "", "b"}));
  EXPECT_EQ(Split(",a", ","), (V{"", "a"}));
  EXPECT_EQ(Split("a,", ","), (V{"a"}));
  EXPECT_EQ(Split("a", ","), (V{"a"}));
  EXPECT_EQ(Split("", ","), V{});
  EXPECT_EQ(Split("a\r\nb\r\n", "\r\n"), (V{"a", "b"}));
}

TEST(TextOps, WholeNumberReading) {
  struct Case {
    Text in;
    int64_t out;
  } cases[] = {
      {"12.9", 12},
      {"-5", -5},
      {"", 0},
      {"abc", 0},
      {"  +42x", 42},
      {"\t7", 7},
      {Gbk("１２３"), 123},
      {Gbk("－４５"), -45},
      {Gbk("　＋６"), 6},
      {"99999999999999999999999", std::numeric_limits<int64_t>::max()},
      {"-99999999999999999999999", std::numeric_limits<int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(ToInt64(c.in), c.out) << c.in;
  EXPECT_EQ(ToInt("3000000000"), std::numeric_limits<int>::max());
  EXPECT_EQ(ToInt("-3000000000"), std::numeric_limits<int>::min());
}

// Case-insensitive operations fold ASCII letters only, and never a byte that
// is the second half of a double-byte character: 丄 is 81 41 ("A" as its
// second byte), 乤 is 81 61 ("a"), 諾 is D6 5A ("Z").
TEST(TextOps, CaseFoldingTouchesAsciiLettersOnly) {
  const Text shang = Gbk("丄"), qi = Gbk("乤"), nuo = Gbk("諾");
  struct FindCase {
    Text text, what;
    int found;
  } finds[] = {
      {qi, shang, -1},
      {shang, qi, -1},
      {"x" + qi, "X" + shang, -1},
      {"X" + qi, "x" + qi, 1},
      {qi + "Ab", "aB", 3},
      {shang + qi, qi, 3},
      {qi, "A", -1},
      {Gbk("ａ"), Gbk("Ａ"), -1},  // full-width letters are not ASCII
      {"x\x81", "X\x81", 1},       // a lone lead byte at the end
  };
  for (const FindCase& c : finds) {
    EXPECT_EQ(Find(c.text, c.what, 1, true), c.found) << c.text << " / " << c.what;
    EXPECT_EQ(Contains(c.text, c.what, true), c.found > 0) << c.text << " / " << c.what;
  }

  struct ReplaceCase {
    Text text, from, to, replaced;
  } replaces[] = {
      {qi + shang, shang, "x", qi + "x"},
      {shang + qi, qi, "x", shang + "x"},
      {"A" + qi + "a", "a", "-", "-" + qi + "-"},
      {"SET-cookie: " + qi, "set-cookie", "Set-Cookie", "Set-Cookie: " + qi},
  };
  for (const ReplaceCase& c : replaces) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to, true), c.replaced) << c.text;

  struct FoldCase {
    Text text, lower, upper;
  } folds[] = {
      {nuo + "A", nuo + "a", nuo + "A"},
      {qi + "b", qi + "b", qi + "B"},
      {"Z" + shang + "z", "z" + shang + "z", "Z" + shang + "Z"},
      {Gbk("Ａａ"), Gbk("Ａａ"), Gbk("Ａａ")},
      {"\x81", "\x81", "\x81"},
  };
  for (const FoldCase& c : folds) {
    EXPECT_EQ(ToLowerAscii(c.text), c.lower) << c.text;
    EXPECT_EQ(ToUpperAscii(c.text), c.upper) << c.text;
  }
}

// A reply header block or a dropped keyword file may hold tens of thousands
// of separators; each search goes on from where the last one ended, so the
// whole text is walked once, not once per match.
TEST(TextOps, SplitAndReplaceOfALargeTextStayLinear) {
  Text block;
  while (block.size() < (size_t{1} << 20)) block += "set-cookie: a=1\r\n" + Gbk("乤丄") + "\r\n";
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Text> lines = Split(block, "\r\n");
  const Text replaced = ReplaceAll(block, "Set-Cookie", "Set-Cookie", true);
  const Text plain = ReplaceAll(block, "\r\n", "\n");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const size_t pairs = block.size() / (17 + 6);
  EXPECT_EQ(lines.size(), 2 * pairs);
  EXPECT_EQ(replaced.size(), block.size());
  EXPECT_EQ(replaced.substr(0, 10), "Set-Cookie");
  EXPECT_EQ(plain.size(), block.size() - 2 * pairs);
  EXPECT_LT(seconds, 5.0);
}

TEST(TextOps, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("a\r\nb\r\n", "\r\n", "{$}"), "a{$}b{$}");
  EXPECT_EQ(ReplaceAll("SET-cookie: x", "set-cookie", "Set-Cookie", true), "Set-Cookie: x");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}
