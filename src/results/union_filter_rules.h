#pragma once
// The rules of the union list's filters, free of any window: how the keyword
// box splits into keywords, when a title counts as holding a keyword, and the
// inclusive range checks of the amount and day filters. Every number here is
// a cell or bound read by whole-number reading ("12.90" is 12, "abc" is 0).
#include <cstdint>
#include <vector>

#include "text/text.h"

// The keywords of the filter box: split at every "|" when the text holds one
// (line breaks are then ordinary text), otherwise at every CR LF. Adjacent
// separators give an empty keyword between them, a leading one an empty first
// keyword, a trailing one nothing; an empty text gives no keywords.
std::vector<Text> SplitFilterKeywords(const Text& boxText);

// Case-sensitive search over the GBK bytes that never starts inside a
// double-byte character. An empty keyword counts as found in every title
// that is not empty (the text search itself never finds an empty text).
bool TitleHoldsKeyword(std::string_view title, const Text& keyword);
// True at the first keyword found; the rest are not tried.
bool TitleHoldsAnyKeyword(std::string_view title, const std::vector<Text>& keywords);

// low <= value <= high, each read by whole-number reading.
bool WithinBounds(std::string_view value, const Text& low, const Text& high);

// The amount filter's decision for one item, with the radio states and bounds
// as they stand when the item is looked at. Gives how many times the item is
// appended: one per checked radio whose range holds it (the radios are one
// group, so at most one in practice).
struct AmountFilterChoice {
  bool commissionMode = false, payoutMode = false, bothMode = false;
  Text commissionLow, commissionHigh, payoutLow, payoutHigh;
};
int AmountFilterAppends(const AmountFilterChoice& choice, std::string_view commission, std::string_view payout);

// The item addresses that "打开看看" may hand to the desktop: http and https
// only (ASCII letters of the scheme in any case). Anything else taken from a
// reply (a file path, a script address, another scheme) is not opened.
bool IsOpenableWebAddress(const Text& address);
