#pragma once
// Category keywords: the sub-category tree of the chosen table, the
// selection rule, the page-count boxes, and the collection of the chosen
// sub-category's keyword pages (started and stopped by 按钮_分类采集).
#include <cstdint>

#include "keywords/keyword_tool_controls.h"

// CategorySource from the two drop-down lists; an unchosen list leaves its
// texts. Window thread.
void UpdateCategorySource(const KeywordToolControls& tool);
// Fetches the table's sub-categories (as CategorySource names them now) on a
// worker; 树型框1 is emptied and rebuilt once the reply is in. Window thread,
// returns at once. A newer refresh or the tool window's end ends one still
// waiting.
void RefreshCategoryTree(const KeywordToolControls& tool);
// Its worker routine: fetches `url` and shows the tree.
void LoadCategoryTree(KeywordToolControls tool, const Text& url);
// The selection of 树型框1 changed.
void CategoryTreeSelectionChanged(const KeywordToolControls& tool);
// Text of 编辑框_采集页数 changed: 0 becomes 1, above 5 becomes 5.
void CategoryPageCountChanged(const KeywordToolControls& tool);
// Text of 编辑框_前几名 changed: 0 becomes 1, above 100 becomes 100.
void CategoryTopCountChanged(const KeywordToolControls& tool);
// 按钮_分类采集 clicked: "开始采集" starts a collection, "停止采集" ends the
// running one.
void CategoryCollectClicked(const KeywordToolControls& tool);
// The worker routine, for `pageCount` pages (none when below 1). At its end
// the caption returns to "开始采集" and the status line says the collection
// is complete.
void CategoryKeywordHarvest(KeywordToolControls tool, int64_t pageCount);
