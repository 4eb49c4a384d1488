#pragma once
// One result page of the union search, from the reply body to the cells of
// its rows. The reply is text up to its first zero byte, percent-decoded from
// UTF-8 to GBK; a page shorter than the platform's empty answer ends the run.
// Eleven fields are pulled out with one matcher, each into a list in match
// order; rows pair the lists by position, and there are as many rows as the
// shortest list holds, so a page without remaining days gives no rows even
// where its rows would not show them.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

class RegexMatcher;

// The length of the platform's reply to a search without results; any page
// shorter than this (an empty or failed fetch among them) is the end.
constexpr size_t kNoResultLength = 1339;

// The fields in extraction order.
enum UnionField : size_t {
  kUnionFieldNick,
  kUnionFieldTitle,
  kUnionFieldItemId,
  kUnionFieldTotalNum,
  kUnionFieldTotalFee,
  kUnionFieldBiz30day,
  kUnionFieldZkPrice,
  kUnionFieldTkCommFee,
  kUnionFieldTkRate,
  kUnionFieldPictUrl,
  kUnionFieldDayLeft,
  kUnionFieldCount
};
// Each with one lazy group; matched ignoring case, all matches.
const std::array<Text, kUnionFieldCount>& UnionFieldPatterns();

// The page text of a reply body.
Text DecodeUnionReply(std::string_view body);
bool IsNoResultPage(const Text& page);

// A title as its cell shows it: without the platform's highlight markup
// around the search words (WithoutHighlightMarkup), so that what is shown is
// what the filters match and the exports hold.
Text CleanUnionTitle(const Text& title);

struct UnionPageFields {
  std::array<std::vector<Text>, kUnionFieldCount> fields;  // titles already cleaned
  // The smallest of the eleven counts.
  size_t RowCount() const;
};

// Refills `out` from `page` with `matcher` (the run keeps one matcher, which
// converts the page once for all eleven patterns).
void ExtractUnionPage(RegexMatcher& matcher, const Text& page, UnionPageFields& out);
UnionPageFields ExtractUnionPage(const Text& page);

// Columns 1 to 12 of row `row` (from 0), ready for the list's numbered append:
// fields 1 to 9, the mall address of the item, the picture address, and the
// remaining days when the theme list is on "高佣活动" as the row is written,
// otherwise "当前主题没有天数". Empty when `row` is not below RowCount().
std::vector<Text> UnionRowCells(const UnionPageFields& page, size_t row, bool highCommissionTheme);
