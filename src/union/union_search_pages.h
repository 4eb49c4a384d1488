#pragma once
// The pages of one keyword's union search, as a single search and a batch
// over the custom keyword list both run them: the same addresses, rows,
// page statuses and progress, because both go through this one loop.
//
// The caption of 按钮_开始搜索 is the run state ("开始搜索" idle, "停止搜索"
// running or not yet seen to finish); the end of a run, with its snapshot,
// is one carried operation so that a stop lands wholly before or after it.
#include <cstdint>
#include <functional>

#include "text/text.h"
#include "union/union_page.h"
#include "union/union_search_settings.h"
#include "union/union_tab.h"

class RegexMatcher;

const Text& UnionIdleCaption();     // "开始搜索"
const Text& UnionRunningCaption();  // "停止搜索"

// The settings one keyword's pages are built from.
struct UnionRunSettings {
  UnionSearchSettings settings;
  SuperSearchSettings super;
};

// Reads the tab's settings (the keyword box among them) into the program-wide
// records and returns a copy. Window thread: a worker calls it inside a
// carried operation, so every control is read at one moment.
UnionRunSettings ReadUnionRunSettings(const UnionTab& tab);

enum class UnionPagesEnd {
  kAllPages,       // every page ran (none when the page count is 0 or less)
  kNoMoreResults,  // a reply shorter than the platform's empty answer: the results ran out
  kFetchFailed,    // no reply, or an error status: the page could not be fetched
};

// How one keyword's pages ended.
struct UnionPagesOutcome {
  UnionPagesEnd end = UnionPagesEnd::kAllPages;
  int64_t lastPage = 0;  // the page that ended the loop (kNoMoreResults, kFetchFailed)
  size_t rowsAdded = 0;  // rows this keyword's pages appended
};

// Worker: sets the progress maximum to `pageCount` and runs pages 1 to
// `pageCount`, each with its status line, fetch, rows and progress. When the
// progress bar reads back `pageCount` after a page, `lastPageDone` runs (if
// set). A short or empty reply ends the loop at once; the caller says so.
UnionPagesOutcome RunUnionSearchPages(UnionTab& tab, RegexMatcher& matcher, UnionPageFields& page,
                                      const UnionRunSettings& settings, int64_t pageCount,
                                      const std::function<void()>& lastPageDone);

// What the status line says when a keyword's pages ended before the last
// one: the results ran out after some rows ("处理完毕...（第 N 页起没有更多结果）"),
// none were found at all ("您的要求太刻薄，没找到任何符合的信息！..."), or
// page N could not be fetched ("第 N 页获取失败，搜索到此结束...").
Text UnionEarlyEndMessage(const UnionPagesOutcome& outcome);

// Worker: the end of a run whose pages ended early, in one carried
// operation, as a completed run ends: progress 0, the message of
// UnionEarlyEndMessage, the caption back to "开始搜索", and, when the run
// added rows, the snapshot taken and the restore button enabled.
void FinishEarlyUnionRun(UnionTab& tab, const UnionPagesOutcome& outcome);

// Worker: the end of a completed run in one carried operation: progress 0,
// `message` on the status line, the list copied into the snapshot, the
// restore button enabled and the caption back to "开始搜索".
void FinishUnionRun(UnionTab& tab, const Text& message);

// Worker: when the list holds no rows, "您的要求太刻薄，没找到任何符合的信息！..."
// and the caption back to "开始搜索".
void ReportNothingFound(UnionTab& tab);
