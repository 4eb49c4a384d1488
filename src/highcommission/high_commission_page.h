#pragma once
// One page of the high-commission channel, from the reply body to the cells
// of its rows. Thirteen fields are taken out with one matcher, each into an
// array in match order (case-sensitive, so the title pattern does not match
// "shopTitle"). Rows pair the arrays by position and there are as many rows
// as shop names; a field with fewer matches than the shop names leaves the
// rest of its column empty.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/text.h"

class RegexMatcher;

constexpr size_t kHighCommissionFieldCount = 13;
// The item title, which the list shows without the platform's highlight
// markup (WithoutHighlightMarkup).
constexpr size_t kHighCommissionTitleField = 9;

// One field of the page: its pattern (one lazy group) and the log lines
// around its extraction. Field f feeds list column f + 1.
struct HighCommissionField {
  Text pattern;
  Text startText;
  Text endText;
};
const std::array<HighCommissionField, kHighCommissionFieldCount>& HighCommissionFields();

// The page's values, one array per field in field order (shop names first).
using HighCommissionPageValues = std::array<std::vector<Text>, kHighCommissionFieldCount>;

// The subject of a reply body: the body up to its first zero byte,
// percent-decoded from UTF-8 to GBK.
Text DecodeHighCommissionReply(std::string_view body);

// Refills `values[field]` with the first group of every match of the field's
// pattern over `page` (titles without their highlight markup).
void ExtractHighCommissionField(RegexMatcher& matcher, const Text& page, size_t field,
                                HighCommissionPageValues& values);
HighCommissionPageValues ExtractHighCommissionPage(const Text& page);

// Columns 1 to 13 of every row of the page, one row per shop name.
std::vector<std::vector<Text>> HighCommissionPageRows(const HighCommissionPageValues& values);
