#include "text/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <map>

TEST(Codepage, RoundTripsChineseThroughEveryForm) {
  const std::string utf8 = "连衣裙 2024 新款，女装【包邮】";
  const Text gbk = Utf8ToGbk(utf8);
  EXPECT_EQ(gbk.substr(0, 6), "\xC1\xAC\xD2\xC2\xC8\xB9");
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
  EXPECT_EQ(Utf16ToGbk(GbkToUtf16(gbk)), gbk);
  EXPECT_EQ(TextToUtf16(utf8, kCodePageUtf8), GbkToUtf16(gbk));
  EXPECT_EQ(Utf16ToText(GbkToUtf16(gbk), kCodePageUtf8), utf8);
}

TEST(Codepage, UnconvertibleAndInvalidInputBecomeQuestionMarksAndGoOn) {
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b中"), "a?b" + Gbk("中"));       // emoji
  EXPECT_EQ(Utf8ToGbk("a\xC3(b"), "a?(b");                                   // broken sequence
  EXPECT_EQ(Utf8ToGbk("\xE4\xB8"), "??");                                    // cut at the end
  EXPECT_EQ(Utf8ToGbk("\xC0\xAF"), "??");                                    // overlong
  EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80x"), "???x");                             // surrogate
  EXPECT_EQ(GbkToUtf8("a\xFF" "b"), "a?b");                                  // not a GBK byte
  EXPECT_EQ(GbkToUtf8("a\xD6"), "a?");                                       // lead byte at the end
  EXPECT_EQ(GbkToUtf8("\xD6\"x"), "?\"x");                                   // lead byte before ASCII
  EXPECT_EQ(Utf16ToGbk(u"a\xD800" "b"), "a?b");                              // lone surrogate
  EXPECT_EQ(Utf16ToGbk(u"\U0001F600"), "?");                                 // one "?" for a pair
}

TEST(Codepage, InputEndsAtTheFirstZero) {
  EXPECT_EQ(Utf8ToGbk(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(GbkToUtf8(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(Utf16ToGbk(std::u16string_view(u"ab\0cd", 5)), "ab");
  EXPECT_TRUE(GbkToUtf16("").empty());
}

TEST(Codepage, LongMixedTextMatchesByteForByte) {
  std::string utf8;
  for (int i = 0; i < 2000; ++i) utf8 += "{\"k\":\"价格\",\"v\":12.5}ab中文";
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk(utf8)), utf8);
}

TEST(Codepage, DeclaredCharsets) {
  Text out;
  ASSERT_TRUE(CharsetToGbk("\xE4\xB8\xAD", "UTF-8", out));
  EXPECT_EQ(out, Gbk("中"));
  ASSERT_TRUE(CharsetToGbk("caf\xE9 \xFE", "iso-8859-1", out));
  EXPECT_EQ(out, "caf" + Gbk("é") + " ?");  // the thorn has no GBK form
  ASSERT_TRUE(CharsetToGbk("\xA4\xA4", "big5", out));
  EXPECT_EQ(out, Gbk("中"));
  out = "unchanged";
  EXPECT_FALSE(CharsetToGbk("abc", "no-such-charset", out));
  EXPECT_EQ(out, "unchanged");
}

// Every two-byte code reads as glibc's iconv reads it, one code at a time:
// its one UTF-16 unit, or "?" for a code iconv refuses; and the character
// read writes back as the first code that reads as it.
TEST(Codepage, EveryTwoByteCodeAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-16LE", "CP936");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::map<char16_t, std::string> firstCodeOf;
  int mapped = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string code = {static_cast<char>(lead), static_cast<char>(trail)};
      char16_t unit[2] = {};
      char* in = const_cast<char*>(code.data());
      char* out = reinterpret_cast<char*>(unit);
      size_t inLeft = 2, outLeft = sizeof unit;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const bool one = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 &&
                       outLeft == 2 && unit[0] != 0 && (unit[0] < 0xD800 || unit[0] > 0xDFFF);
      const std::u16string expected = one ? std::u16string(1, unit[0]) : u"?";
      ASSERT_EQ(GbkToUtf16(code), expected) << std::hex << lead << " " << trail;
      if (one) {
        ++mapped;
        firstCodeOf.emplace(unit[0], code);
      }
    }
  }
  iconv_close(cd);
  EXPECT_GT(mapped, 21000);  // GBK's ideographs and symbols, not a table left empty
  for (const auto& [unit, code] : firstCodeOf) ASSERT_EQ(Utf16ToGbk(std::u16string(1, unit)), code);
}

// GbkToUtf8 reads every pair of bytes, valid or not, and a lone byte at the
// end of a text, as the UTF-16 reading does.
TEST(Codepage, EveryBytePairReadsTheSameInUtf8AndUtf16) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const std::string alone(1, static_cast<char>(lead));
    ASSERT_EQ(GbkToUtf8(alone), Utf16ToText(GbkToUtf16(alone), kCodePageUtf8)) << std::hex << lead;
    for (int trail = 1; trail <= 0xFF; ++trail) {
      const std::string text = {'a', static_cast<char>(lead), static_cast<char>(trail), 'z'};
      ASSERT_EQ(GbkToUtf8(text), Utf16ToText(GbkToUtf16(text), kCodePageUtf8)) << std::hex << lead << " " << trail;
    }
  }
  // Written into a buffer of its own, with room to spare.
  const Text gbk = Gbk("价格 12.5 元€");
  std::string buffer(GbkToUtf8Room(gbk.size()), '#');
  const size_t length = static_cast<size_t>(GbkToUtf8Into(gbk, buffer.data()) - buffer.data());
  EXPECT_EQ(buffer.substr(0, length), "价格 12.5 元€");
}
