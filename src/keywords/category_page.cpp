/*
 * Turns fetched category pages into tree items and keyword rows. BuildCategoryTree gives each
 * child its parent's earlier index, LeafFromItemText splits an item's "name|value" text, and
 * CategoryKeywordCells makes one row per keyword match.
 */
#include "keywords/category_page.h"

#include "keywords/rank_change.h"
#include "text/text_ops.h"
#include "text/unescape.h"

namespace {

constexpr const char* kSubCategoryPattern = "{\"text\":\"(.*?)\",\"value\":\"(.*?)\",\"";
constexpr const char* kCategoryKeywordPattern =
    "search\\?q=(.*?)&cat=(.*?)\"},\"col3\":{\"text\":\"(.*?)\"},\"col4\":{\"num\":\"(.*?)\",\"percent\":(.*?)},"
    "\"col5\":{\"text\":(.*?),\"upOrDown";

}  // namespace

std::optional<HeadingSplit> SplitHeading(const Text& name) {
  const int colon = Find(name, "\":\"");
  if (colon < 0) return std::nullopt;
  HeadingSplit split;
  const int comma = Find(name, "\",\"");
  // Without `","` the heading is empty (a part of length 0 or less).
  split.heading = Left(name, comma - 1);
  // With Find counting from 1, colon - 1 + 3 skips the `":"` sequence. For `a":"b`, Find gives 2
  // and the name starts at index 4, which gives `b`.
  split.name = name.substr(static_cast<size_t>(colon - 1 + 3));
  return split;
}

std::vector<CategoryTreeItem> BuildCategoryTree(RegexMatcher& matcher, const Text& page) {
  std::vector<CategoryTreeItem> items;
  matcher.Match(kSubCategoryPattern, page, false, true, true);
  int parent = -1;
  const int count = matcher.MatchCount();
  for (int i = 1; i <= count; ++i) {
    const Text name = UnescapeText(matcher.SubMatchText(i, 1));
    const Text value = matcher.SubMatchText(i, 2);
    // A match holding `":"` opens a new root and becomes its first child. Plain matches hang under
    // the latest root, and before any heading the first plain match becomes that root.
    if (std::optional<HeadingSplit> split = SplitHeading(name)) {
      items.push_back({-1, split->heading});
      parent = static_cast<int>(items.size()) - 1;
      items.push_back({parent, split->name + "|" + value});
    } else if (parent < 0) {
      items.push_back({-1, name + "|" + value});
      parent = static_cast<int>(items.size()) - 1;
    } else {
      items.push_back({parent, name + "|" + value});
    }
  }
  return items;
}

std::optional<std::vector<Text>> LeafFromItemText(const Text& itemText) {
  const int bar = Find(itemText, "|");
  // `abc|` has its bar at position 4, which equals its size, so it is no leaf.
  if (bar < 0 || static_cast<size_t>(bar) == itemText.size()) return std::nullopt;
  return Split(itemText, "|");
}

std::vector<std::vector<Text>> CategoryKeywordCells(RegexMatcher& matcher, const Text& page) {
  std::vector<std::vector<Text>> rows;
  matcher.Match(kCategoryKeywordPattern, page, false, true, true);
  const int count = matcher.MatchCount();
  rows.reserve(count);
  for (int j = 1; j <= count; ++j) {
    // Sub-matches 2 and 5 are dropped, and the first cell stays empty.
    rows.push_back({Text(), UnescapeText(matcher.SubMatchText(j, 1)), matcher.SubMatchText(j, 3),
                    matcher.SubMatchText(j, 4), RankChangeShown(matcher.SubMatchText(j, 6))});
  }
  return rows;
}
