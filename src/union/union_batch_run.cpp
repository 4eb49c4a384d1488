#include "union/union_batch_run.h"

#include <memory>

#include "library/search_recording.h"
#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "ui/window_thread.h"
#include "ui/worker.h"
#include "union/main_status.h"
#include "union/union_search_pages.h"
#include "union/union_state.h"

bool UnionBatchCanStart(const UnionTab& tab) {
  return tab.start.Caption() == UnionIdleCaption() && !SearchWorkerHandle().Running();
}

bool UnionBatchStart(const UnionTab& handles, std::vector<UnionBatchKeyword> keywords) {
  if (keywords.empty() || !UnionBatchCanStart(handles)) return false;
  UnionTab tab = handles;
  tab.start.SetCaption(UnionRunningCaption());
  // Shared, not copied: the worker routine is copied around on its way to
  // the thread, and a batch may hold many thousands of keywords.
  auto batch = std::make_shared<const std::vector<UnionBatchKeyword>>(std::move(keywords));
  StartSearchWorker(CurrentUnionState().search, [tab, batch](int64_t) { UnionBatchRun(tab, *batch); });
  return true;
}

Text UnionBatchStatus(size_t index, size_t count, const Text& keyword) {
  return Gbk("第 ") + IntToText(static_cast<int64_t>(index)) + "/" + IntToText(static_cast<int64_t>(count)) +
         Gbk(" 个关键词：") + keyword;
}

Text UnionBatchEndMessage(size_t failedKeywords) {
  Text message = Gbk("全部关键词处理完毕...");
  if (failedKeywords != 0) {
    message += Gbk("（其中 ") + IntToText(static_cast<int64_t>(failedKeywords)) + Gbk(" 个关键词有页面获取失败）");
  }
  return message;
}

void UnionBatchRun(UnionTab tab, const std::vector<UnionBatchKeyword>& keywords) {
  RegexMatcher matcher;
  UnionPageFields page;
  size_t failedKeywords = 0;
  NoteSearchStarted(ListKind::kUnion);
  for (size_t i = 0; i < keywords.size(); ++i) {
    const UnionBatchKeyword& next = keywords[i];
    // The keyword's start in one operation: what the user sees in the boxes
    // is what the settings are read from.
    UnionRunSettings settings;
    RunControlOperation([&] {
      ShowMainStatus(UnionBatchStatus(i + 1, keywords.size(), next.keyword));
      tab.keyword.SetText(next.keyword);
      tab.pageCount.SetText(IntToText(next.pageCount));
      tab.progress.SetPosition(0);
      settings = ReadUnionRunSettings(tab);
    });
    // A short or empty reply ends this keyword only, says so, and the batch
    // goes on with the next keyword.
    const UnionPagesOutcome outcome = RunUnionSearchPages(tab, matcher, page, settings, next.pageCount, nullptr);
    if (outcome.end == UnionPagesEnd::kAllPages) continue;
    if (outcome.end == UnionPagesEnd::kFetchFailed) ++failedKeywords;
    ShowMainStatus(UnionBatchStatus(i + 1, keywords.size(), next.keyword) + Gbk("，") + UnionEarlyEndMessage(outcome));
  }
  FinishUnionRun(tab, UnionBatchEndMessage(failedKeywords));
  ReportNothingFound(tab);
}
