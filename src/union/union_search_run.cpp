#include "union/union_search_run.h"

#include "library/search_recording.h"
#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "ui/window_thread.h"
#include "ui/worker.h"
#include "union/main_status.h"
#include "union/union_search_pages.h"
#include "union/union_state.h"

void UnionStartClicked(const UnionTab& handles) {
  UnionTab tab = handles;
  WorkerHandle& own = CurrentUnionState().search;
  const Text caption = tab.start.Caption();
  if (caption == UnionIdleCaption()) {
    tab.start.SetCaption(UnionRunningCaption());
    const int64_t pageCount = ToInt(tab.pageCount.GetText());
    StartSearchWorker(
        own, [tab](int64_t pages) { UnionSearchRun(tab, pages); }, pageCount);
  } else if (caption == UnionRunningCaption()) {
    // Ends the search in the shared handle, whichever tab started it, and
    // this tab's own run, which the other tab may have taken the handle from
    // (or whose handle the other tab's stop has already ended and released).
    // Ending a worker never fails, so the caption always comes back.
    EndSearchWorkers(own);
    ShowMainStatus(Gbk("搜索已终止！"));
    tab.start.SetCaption(UnionIdleCaption());
  }
}

void UnionSearchRun(UnionTab tab, int64_t pageCount) {
  RegexMatcher matcher;
  UnionPageFields page;
  UnionRunSettings settings;
  NoteSearchStarted(ListKind::kUnion);
  RunControlOperation([&] { settings = ReadUnionRunSettings(tab); });
  const auto finish = [&tab] { FinishUnionRun(tab, Gbk("处理完毕...")); };
  const UnionPagesOutcome outcome = RunUnionSearchPages(tab, matcher, page, settings, pageCount, finish);
  if (outcome.end != UnionPagesEnd::kAllPages) {
    // Asking for more pages than the platform has is the usual case: the run
    // ends as a completed one does, and says why it ended there.
    FinishEarlyUnionRun(tab, outcome);
    return;
  }
  ReportNothingFound(tab);
}
