#pragma once
// The category tables and data sources of the ranking site, the record of
// the current choice (CategorySource) and the request addresses built from
// it. Pure.
#include <cstdint>

#include "text/text.h"

// Which table and which ranking the category tool asks for. Program-wide
// (keyword_state.h); empty texts until the first choice.
struct CategorySource {
  Text topId;
  Text categoryId;
  Text rank;
  Text type;
};

// Sets the table's texts from entry `tableIndex` of 组合框_分类选择 and the
// ranking's from entry `sourceIndex` of 组合框_数据来源; an index outside a
// table (none chosen) leaves those texts as they were.
void UpdateCategorySourceFrom(int tableIndex, int sourceIndex, CategorySource& source);

// The table's sub-categories: ...?topId=&leafId=<categoryId>&rank=&type=&s=0
Text CategoryTreeUrl(const CategorySource& source);
// Keyword page `page` (from 1) of a sub-category: offset 20 x (page - 1).
Text CategoryKeywordPageUrl(const CategorySource& source, const Text& leafId, int64_t page);
