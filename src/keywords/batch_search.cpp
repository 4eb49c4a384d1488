#include "keywords/batch_search.h"

#include "text/text_ops.h"
#include "ui/list_control.h"
#include "union/union_tab.h"

namespace {

// "搜索它" searches ten pages; a row without a usable count gets as many.
constexpr int kDefaultPageCount = 10;

}  // namespace

std::vector<UnionBatchKeyword> BatchKeywordsFromRows(const std::vector<std::vector<Text>>& rows) {
  std::vector<UnionBatchKeyword> keywords;
  keywords.reserve(rows.size());
  for (const std::vector<Text>& row : rows) {
    if (row.size() < 2 || Trim(row[1]).empty()) continue;
    const int pages = row.size() > 2 ? ToInt(row[2]) : 0;
    keywords.push_back({row[1], pages > 0 ? pages : kDefaultPageCount});
  }
  return keywords;
}

void SearchAllKeywords(const Window& main) {
  const UnionTab tab(main);
  // Checked before the list is read: a running search is left alone, and a
  // long list is not read for nothing.
  if (!UnionBatchCanStart(tab)) return;
  UnionBatchStart(tab, BatchKeywordsFromRows(ListControl(main, "超级列表框_自定义关键词").Rows()));
}
