/*
 * Runs one keyword's union search page by page on a worker and ends the run through window-thread
 * operations. RunUnionSearchPages builds each page's address, fetches it, extracts rows with the
 * caller's matcher and appends them in one carried operation, then records them and advances the
 * progress bar. The finish helpers reset progress, take the list snapshot and restore the start
 * caption. Every control access from the worker goes through RunControlOperation.
 */
#include "union/union_search_pages.h"

#include <vector>

#include "library/search_recording.h"
#include "net/winhttp_object_fetch.h"
#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "ui/window_thread.h"
#include "union/main_status.h"
#include "union/union_code_tables.h"
#include "union/union_search_urls.h"
#include "union/union_settings_controls.h"
#include "union/union_state.h"

const Text& UnionIdleCaption() {
  static const Text caption = Gbk("开始搜索");
  return caption;
}

const Text& UnionRunningCaption() {
  static const Text caption = Gbk("停止搜索");
  return caption;
}

// Refills the super-search settings only while that box is ticked, then the main settings. The
// returned copy lets the pages run without reading the shared records again.
UnionRunSettings ReadUnionRunSettings(const UnionTab& tab) {
  if (tab.superSearch.IsTicked()) ReadSuperSearchSettings(tab);
  ReadUnionSearchSettings(tab);
  return {CurrentUnionState().settings, CurrentUnionState().super};
}

UnionPagesOutcome RunUnionSearchPages(UnionTab& tab, RegexMatcher& matcher, UnionPageFields& page,
                                      const UnionRunSettings& settings, int64_t pageCount,
                                      const std::function<void()>& lastPageDone) {
  UnionPagesOutcome outcome;
  tab.progress.SetMaximum(static_cast<int>(pageCount));

  for (int64_t p = 1; p <= pageCount; ++p) {
    UnionSearchKind kind = UnionSearchKind::kKeyword;
    // The search kind is chosen for each page from the boxes as they are at that moment, so
    // changing them mid-run changes the addresses of later pages.
    RunControlOperation([&] { kind = ChooseUnionSearchKind(tab.superSearch.IsTicked(), tab.byTheme.IsTicked()); });
    const Text url = BuildUnionSearchUrl(kind, settings.settings, settings.super, static_cast<int>(p));
    ShowMainStatus(Gbk("开始处理第 ") + IntToText(p) + Gbk(" 页 内容有点多，请骚等一下噢..."));

    int status = 0;
    const Bytes body = WinHttpObjectFetch(url, {.statusCode = &status});
    const Text text = DecodeUnionReply(body);
    if (IsNoResultPage(text)) {
      // An error page is as short as the empty answer, but it is no answer.
      const bool fetched = !body.empty() && status >= 200 && status < 300;
      // A 200 reply shorter than kNoResultLength means the results ran out; an empty body or a 404
      // status means page p failed.
      outcome.end = fetched ? UnionPagesEnd::kNoMoreResults : UnionPagesEnd::kFetchFailed;
      outcome.lastPage = p;
      return outcome;
    }

    ExtractUnionPage(matcher, text, page);
    // The list is cleared before each page, so with the box ticked only the last page's rows
    // remain.
    if (tab.clearFirst.IsTicked()) tab.list.DeleteAllRows();
    // The page's rows go in with one insertion. The days column follows the
    // theme list as it is when the rows are written, so the theme is read in
    // the same operation; a stop lands before or after the whole page.
    std::vector<std::vector<Text>> rows(page.RowCount());
    Text seenFor;  // the keyword searched, or the theme channel
    RunControlOperation([&] {
      const bool daysShown = tab.theme.ChosenIndex() == kHighCommissionThemeIndex;
      for (size_t j = 0; j < rows.size(); ++j) rows[j] = UnionRowCells(page, j, daysShown);
      tab.list.AppendNumberedRows(rows);
      if (!rows.empty()) tab.list.ScrollIntoView(tab.list.RowCount() - 1);
      seenFor = tab.byTheme.IsTicked() ? tab.theme.ChosenText() : tab.keyword.GetText();
    });
    outcome.rowsAdded += rows.size();
    // rows is moved only after its size has been added to rowsAdded.
    RecordSearchRows(ListKind::kUnion, seenFor, std::move(rows));

    bool last = false;
    RunControlOperation([&] {
      tab.progress.SetPosition(static_cast<int>(p));
      // Compares the bar's read-back position rather than p, so lastPageDone runs when the bar
      // shows pageCount, which in a normal run happens after the final page.
      last = tab.progress.Position() == pageCount;
    });
    if (last && lastPageDone) lastPageDone();
    // Lets pending messages run between pages.
    PumpMessages();
  }
  return outcome;
}

Text UnionEarlyEndMessage(const UnionPagesOutcome& outcome) {
  const Text page = IntToText(outcome.lastPage);
  if (outcome.end == UnionPagesEnd::kFetchFailed) return Gbk("第 ") + page + Gbk(" 页获取失败，搜索到此结束...");
  // "No rows at all" takes precedence over the "no more results" text, but a failed fetch is
  // reported even when earlier pages added rows.
  if (outcome.rowsAdded == 0) return Gbk("您的要求太刻薄，没找到任何符合的信息！...");
  return Gbk("处理完毕...（第 ") + page + Gbk(" 页起没有更多结果）");
}

void FinishEarlyUnionRun(UnionTab& tab, const UnionPagesOutcome& outcome) {
  RunControlOperation([&] {
    ShowMainStatus(UnionEarlyEndMessage(outcome));
    tab.progress.SetPosition(0);
    // The snapshot and restore button are updated only when this run added rows, so an early end
    // with nothing found keeps the previous snapshot.
    if (outcome.rowsAdded != 0) {
      TakeUnionSnapshot(CurrentUnionState().snapshot, tab.list.SharedRowsFromColumn1(), true);
      tab.restore.SetEnabled(true);
    }
    tab.start.SetCaption(UnionIdleCaption());
  });
}

void FinishUnionRun(UnionTab& tab, const Text& message) {
  RunControlOperation([&] {
    ShowMainStatus(message);
    tab.progress.SetPosition(0);
    TakeUnionSnapshot(CurrentUnionState().snapshot, tab.list.SharedRowsFromColumn1(), true);
    tab.restore.SetEnabled(true);
    tab.start.SetCaption(UnionIdleCaption());
  });
}

void ReportNothingFound(UnionTab& tab) {
  RunControlOperation([&] {
    // Runs after all pages and does nothing when any row is listed, leaving the ending of a run
    // that found rows to lastPageDone's finish.
    if (tab.list.RowCount() != 0) return;
    ShowMainStatus(Gbk("您的要求太刻薄，没找到任何符合的信息！..."));
    tab.start.SetCaption(UnionIdleCaption());
  });
}
