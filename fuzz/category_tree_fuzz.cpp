// The category tab's reading of a ranking-site page from any reply: the
// sub-category tree with its heading split, the selection rule on every
// item, and the keyword rows. Besides crashes and sanitizer faults it checks
// that every child hangs under an earlier top-level item, that a leaf's
// pieces join back into its item text (less a trailing "|"), and that keyword rows have their
// five cells with the hidden one empty.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "keywords/category_page.h"
#include "text/text_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text page = BytesToText(std::string_view(reinterpret_cast<const char*>(data), size));
  RegexMatcher matcher;
  const std::vector<CategoryTreeItem> items = BuildCategoryTree(matcher, page);
  for (size_t i = 0; i < items.size(); ++i) {
    const int parent = items[i].parent;
    FUZZ_CHECK(parent < static_cast<int>(i));
    if (parent >= 0) FUZZ_CHECK(items[static_cast<size_t>(parent)].parent == -1);
    FUZZ_CHECK(items[i].text.find('\0') == Text::npos);
    if (std::optional<std::vector<Text>> leaf = LeafFromItemText(items[i].text)) {
      FUZZ_CHECK(leaf->size() >= 2);
      Text joined = (*leaf)[0];
      for (size_t k = 1; k < leaf->size(); ++k) joined += "|" + (*leaf)[k];
      // Splitting adds no piece for a trailing "|".
      FUZZ_CHECK(joined == items[i].text || joined + "|" == items[i].text);
    }
  }
  if (std::optional<HeadingSplit> split = SplitHeading(page)) {
    FUZZ_CHECK(split->heading.size() < page.size());
    FUZZ_CHECK(split->name.size() + 3 <= page.size());
  }
  for (const std::vector<Text>& row : CategoryKeywordCells(matcher, page)) {
    FUZZ_CHECK(row.size() == 5);
    FUZZ_CHECK(row[0].empty());
  }
  return 0;
}
