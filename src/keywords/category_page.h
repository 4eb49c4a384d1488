#pragma once
// What the category tool reads out of the ranking site's category pages: the
// sub-category tree (with the rule that splits a group heading from the
// first sub-category the match ran into), the tree selection rule and the
// keyword rows. Pure.
#include <optional>
#include <vector>

#include "text/regex_matcher.h"
#include "text/text.h"

// One item of 树型框1, in the order it is added: `parent` is the index of an
// earlier item in the same list, or -1 for the top level.
struct CategoryTreeItem {
  int parent = -1;
  Text text;  // a heading's name, or "name|leaf id"
};

// A name that ran over a group heading into its first sub-category (it holds
// `":"`): the heading (before the first `","`) and the sub-category's name
// (after the first `":"`). Nothing for an ordinary name.
struct HeadingSplit {
  Text heading;
  Text name;
};
std::optional<HeadingSplit> SplitHeading(const Text& name);

// The tree items of a sub-category page.
std::vector<CategoryTreeItem> BuildCategoryTree(RegexMatcher& matcher, const Text& page);

// The selection rule: the pieces of a tree item's text split at "|", or
// nothing when the text has no "|" or nothing after its first one (a group
// heading).
std::optional<std::vector<Text>> LeafFromItemText(const Text& itemText);

// The keyword rows of a category keyword page, columns 1 to 5 of
// 超级列表框_分类关键词: the hidden "排名" (empty), the decoded keyword, the
// reference price, the deal index and the rank change (as RankChangeShown
// gives it).
std::vector<std::vector<Text>> CategoryKeywordCells(RegexMatcher& matcher, const Text& page);
