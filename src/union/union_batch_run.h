#pragma once
// A batch of union searches, one keyword after the other, on the shared
// search worker handle. Each keyword runs exactly as a single search of it
// would with the tab's settings at that moment: its keyword and page count
// are written into 编辑框_搜索内容 and 编辑框_搜索页数 (so the user sees what
// runs), the settings are read from the tab, and the same page loop runs.
//
// The batch is one run: 按钮_开始搜索 reads "停止搜索" all along and its click,
// or the other tab's stop, ends the whole batch. A keyword whose search ends
// on a short or empty reply says so on the status line and hands over to the
// next one. Only after the last keyword does the run end as a single search
// does, with "全部关键词处理完毕..." on the status line (and how many keywords
// had a page that could not be fetched, when any had).
#include <cstdint>
#include <vector>

#include "text/text.h"
#include "union/union_tab.h"

struct UnionBatchKeyword {
  Text keyword;
  int64_t pageCount = 0;
};

// No search may be replaced or stopped by a batch: true when the union
// button is idle and the search worker handle names no live worker.
// Window thread.
bool UnionBatchCanStart(const UnionTab& tab);

// Starts the batch over `keywords` (in order) if it can start and there is a
// keyword; returns whether it started. The keywords are the worker's own
// copy: the list they came from may change meanwhile. Window thread.
bool UnionBatchStart(const UnionTab& tab, std::vector<UnionBatchKeyword> keywords);

// The worker routine.
void UnionBatchRun(UnionTab tab, const std::vector<UnionBatchKeyword>& keywords);

// "第 i/n 个关键词：<keyword>", `index` counting from 1.
Text UnionBatchStatus(size_t index, size_t count, const Text& keyword);

// "全部关键词处理完毕...", followed by "（其中 K 个关键词有页面获取失败）" when
// `failedKeywords` is not 0.
Text UnionBatchEndMessage(size_t failedKeywords);
