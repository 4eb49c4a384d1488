#pragma once
// "全部搜索" of the custom keyword list's menu: a union search for every
// keyword of the list, top to bottom, each with its row's page count.
#include <vector>

#include "text/text.h"
#include "ui/window.h"
#include "union/union_batch_run.h"

// The keywords of the list's rows (column 1 the keyword, column 2 "页数"), in
// order. A keyword of blanks only (or none) is left out; the page count is
// the row's "页数" read as a whole number, or 10 when that is not positive.
std::vector<UnionBatchKeyword> BatchKeywordsFromRows(const std::vector<std::vector<Text>>& rows);

// The menu entry: reads the list once and starts the batch; nothing happens
// while a search runs or when no keyword is listed. Window thread.
void SearchAllKeywords(const Window& mainWindow);
