#pragma once
// Code-page conversion between GBK texts, UTF-8 and UTF-16 on iconv.
// A character the target cannot hold, and an invalid input sequence, become
// "?" and the conversion goes on; it never drops the rest of the text.
// Input ends at its first zero byte (zero unit for UTF-16).
#include <string>
#include <string_view>

#include "text/text.h"

constexpr int kCodePageGbk = 936;
constexpr int kCodePageUtf8 = 65001;

std::string GbkToUtf8(std::string_view gbk);
// The same written at `out`, which has room for GbkToUtf8Room(gbk.size())
// bytes (a little more than the result: the copy stores whole blocks);
// returns the end of the UTF-8 written. For writers that convert many texts
// into one buffer without a string each.
char* GbkToUtf8Into(std::string_view gbk, char* out);
// A GBK character of two bytes is at most three in UTF-8, one byte at most
// three ('?' or the euro sign); 16 bytes of slack for the block copy.
constexpr size_t GbkToUtf8Room(size_t gbkBytes) { return gbkBytes * 3 + 16; }
Text Utf8ToGbk(std::string_view utf8);
// An empty text gives an empty string.
std::u16string GbkToUtf16(std::string_view gbk);
// Up to the first zero unit.
Text Utf16ToGbk(std::u16string_view utf16);

// Text in `codePage` (936 or 65001) to UTF-16 and back.
std::u16string TextToUtf16(std::string_view text, int codePage = kCodePageUtf8);
std::string Utf16ToText(std::u16string_view utf16, int codePage = kCodePageGbk);

// Any iconv charset name (a page's declared charset) to GBK. Returns false
// and leaves `out` alone when iconv does not know the name.
bool CharsetToGbk(std::string_view bytes, const std::string& charset, Text& out);
