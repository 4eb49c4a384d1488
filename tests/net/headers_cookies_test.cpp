/*
 * Table tests for the cookie and header text helpers. MergeCookies rewrites both its arguments as
 * well as returning the merge, CollectSetCookies pulls the first pair from each exactly spelled
 * Set-Cookie line, and NormalizeSetCookie fixes that spelling first. TextBetween,
 * HeaderName/HeaderValue and CookieName/CookieValue cut pieces out of a text by markers, by the
 * first colon and by the first '=', with full-width spaces counted as blanks.
 */
#include "net/headers_cookies.h"

#include <gtest/gtest.h>

#include "text/text.h"

namespace {

// One MergeCookies case: the two inputs and what each argument holds after the call.
struct MergeCase {
  const char* cookies;
  const char* newCookies;
  const char* merged;    // the result, and `cookies` afterwards
  const char* newAfter;  // `newCookies` afterwards
};

// The first case shows the general rule: blanks go, a later pair with the same name replaces the
// earlier one, and each kept pair ends in ";", so "a=1; b=2" with "b=3;c=4" gives "a=1;b=3;c=4;".
// With empty newCookies only blanks are removed and no ";" is added. Dropped pairs such as "y="
// disappear from the merge but stay in newCookies.
TEST(MergeCookiesTest, MergesRemovesBlanksAndDropsEmptyOrDeletedPairs) {
  const MergeCase cases[] = {
      {"a=1; b=2", "b=3;c=4", "a=1;b=3;c=4;", "b=3;c=4"},
      {"a=1;b=2;", "a=deleted", "b=2;", "a=deleted"},
      {"", "x=1; y=", "x=1;", "x=1;y="},
      {"t=ab==", "u=1", "t=ab==;u=1;", "u=1"},
      {"a=1", "", "a=1", ""},
      {"x = 1; y=2", "", "x=1;y=2", ""},
      {"a=1", "a=2;a=3", "a=3;", "a=2;a=3"},
      {"k=x y", "z=1", "k=xy;z=1;", "z=1"},
      {";a=1", "b=2", "a=1;b=2;", "b=2"},          // a leading empty piece has no name
      {"a=1;noequals", "c=3", "a=1;c=3;", "c=3"},  // a pair without "=" has an empty value
      {"B=1", "b=2", "B=1;b=2;", "b=2"},           // names compare case-sensitively
  };
  for (const MergeCase& c : cases) {
    Text cookies = c.cookies;
    Text newCookies = c.newCookies;
    const Text merged = MergeCookies(cookies, newCookies);
    EXPECT_EQ(merged, c.merged) << c.cookies << " + " << c.newCookies;
    EXPECT_EQ(cookies, c.merged) << c.cookies << " + " << c.newCookies;
    EXPECT_EQ(newCookies, c.newAfter) << c.cookies << " + " << c.newCookies;
  }
}

// The full-width space is stripped from both arguments, even inside a value.
TEST(MergeCookiesTest, IdeographicSpaceIsABlank) {
  Text cookies = Gbk("a=1;　b=2");
  Text newCookies = Gbk("c=　3");
  EXPECT_EQ(MergeCookies(cookies, newCookies), "a=1;b=2;c=3;");
  EXPECT_EQ(newCookies, "c=3");
}

// Pairs are joined with "; ", trimmed of spaces. Attributes after the first ';' are dropped, and
// lines other than Set-Cookie are ignored.
TEST(CollectSetCookiesTest, TakesTheFirstPairOfEachSetCookieLine) {
  struct Case {
    const char* block;
    const char* collected;
  } cases[] = {
      {"Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2\r\nContent-Length: 0", "a=1; b=2"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie:  c=3 \r\n\r\n", "c=3"},
      {"Content-Length: 0\r\n", ""},
      {"", ""},
      {"Set-Cookie: s=v; Expires=Wed, 21 Oct 2026 07:28:00 GMT; HttpOnly", "s=v"},
      // Only the exact spelling counts; the fetchers normalise it first.
      {"set-cookie: a=1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CollectSetCookies(c.block), c.collected) << c.block;
}

// The spelling is replaced wherever it occurs, even inside another header's value, as the "X:"
// line shows.
TEST(NormalizeSetCookieTest, RewritesAnyCaseMix) {
  EXPECT_EQ(NormalizeSetCookie("set-cookie: a=1; path=/\r\nSET-COOKIE: b=2\r\nX: sEt-CoOkIe"),
            "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2\r\nX: Set-Cookie");
  EXPECT_EQ(CollectSetCookies(NormalizeSetCookie("set-cookie: a=1; path=/\r\nSET-COOKIE: b=2")), "a=1; b=2");
}

// start is a 1-based position to search from: start 2 skips the first "a" and gives "2", and -5
// behaves like 1. A missing or empty left marker, a missing right marker or nothing between them
// all give "".
TEST(TextBetweenTest, Cases) {
  struct Case {
    Text text, left, right;
    int start;
    bool caseInsensitive;
    Text expected;
  } cases[] = {
      {"xaybz", "a", "b", 1, false, "y"},
      {"xay", "a", "b", 1, false, ""},
      {"xyb", "a", "b", 1, false, ""},
      {"a1ba2b", "a", "b", 2, false, "2"},
      {"a1ba2b", "a", "b", -5, false, "1"},
      {"xAyBz", "a", "b", 1, false, ""},
      {"xAyBz", "a", "b", 1, true, "y"},
      {"ab", "a", "b", 1, false, ""},
      {"k=\"v\";", Gbk("k=#引号"), Gbk("#引号"), 1, false, "v"},
      {Gbk("前中间后"), Gbk("前"), Gbk("后"), 1, false, Gbk("中间")},
      {"abc", "", "c", 1, false, ""},
      // Ignoring case folds ASCII letters only: 乤 (81 61) is not 丄 (81 41).
      {Gbk("<乤>x<丄>y;"), Gbk("丄>"), ";", 1, true, "y"},
      {Gbk("K丄v乤;"), "k" + Gbk("丄"), Gbk("丄;"), 1, true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.caseInsensitive), c.expected)
        << c.text << " [" << c.left << "," << c.right << "]";
}

// Name and value are split at the first colon and trimmed of spaces, including full-width ones but
// not tabs. A line without a colon gives empty name and value.
TEST(HeaderLineTest, NameAndValueAroundTheFirstColon) {
  struct Case {
    Text line, name, value;
  } cases[] = {
      {"Host: a.example:8080", "Host", "a.example:8080"},
      {"NoColon", "", ""},
      {"  X-A :  v  ", "X-A", "v"},
      {Gbk("　X:　v　"), "X", "v"},
      {"X:\tv", "X", "\tv"},  // only spaces are blanks
      {"Empty:", "Empty", ""},
      {": v", "", "v"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeaderName(c.line), c.name) << c.line;
    EXPECT_EQ(HeaderValue(c.line), c.value) << c.line;
  }
}

// The name is trimmed; the value is everything after the first '=', untrimmed, and "" when there
// is no '='.
TEST(CookiePieceTest, NameTrimmedValueNot) {
  EXPECT_EQ(CookieName(" a =1"), "a");
  EXPECT_EQ(CookieValue(" a = 1 "), " 1 ");
  EXPECT_EQ(CookieName(" solo "), "solo");
  EXPECT_EQ(CookieValue("solo"), "");
  EXPECT_EQ(CookieValue("t=ab=="), "ab==");
}

}  // namespace
