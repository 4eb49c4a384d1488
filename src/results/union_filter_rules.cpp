/*
 * Provides pure rule functions for the union filters over GBK text: keyword splitting and matching
 * through the text library's Find, where a result above zero counts as found; inclusive
 * whole-number range checks; and the scheme check done before an address is opened.
 */
#include "results/union_filter_rules.h"

#include "text/text_ops.h"

std::vector<Text> SplitFilterKeywords(const Text& boxText) {
  // Find never starts on a trail byte, so a "|" that is the second byte of a
  // double-byte character is not a separator.
  if (Find(boxText, "|") > 0) return Split(boxText, "|");
  return Split(boxText, "\r\n");
}

bool TitleHoldsKeyword(std::string_view title, const Text& keyword) {
  if (keyword.empty()) return !title.empty();
  return Find(title, keyword) > 0;
}

bool TitleHoldsAnyKeyword(std::string_view title, const std::vector<Text>& keywords) {
  for (const Text& keyword : keywords) {
    if (TitleHoldsKeyword(title, keyword)) return true;
  }
  return false;
}

bool WithinBounds(std::string_view value, const Text& low, const Text& high) {
  int64_t number = ToInt64(value);
  return ToInt64(low) <= number && number <= ToInt64(high);
}

int AmountFilterAppends(const AmountFilterChoice& choice, std::string_view commission, std::string_view payout) {
  int appends = 0;
  // Each mode is tested on its own, so an item can be counted once for every ticked radio whose
  // range holds it.
  if (choice.commissionMode && WithinBounds(commission, choice.commissionLow, choice.commissionHigh)) ++appends;
  if (choice.payoutMode && WithinBounds(payout, choice.payoutLow, choice.payoutHigh)) ++appends;
  if (choice.bothMode && WithinBounds(commission, choice.commissionLow, choice.commissionHigh) &&
      WithinBounds(payout, choice.payoutLow, choice.payoutHigh))
    ++appends;
  return appends;
}

bool IsOpenableWebAddress(const Text& address) {
  Text lower = ToLowerAscii(Left(address, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}
