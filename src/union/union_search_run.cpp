#include "union/union_search_run.h"

#include "net/winhttp_object_fetch.h"
#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "ui/window_thread.h"
#include "ui/worker.h"
#include "union/main_status.h"
#include "union/union_code_tables.h"
#include "union/union_page.h"
#include "union/union_search_urls.h"
#include "union/union_settings_controls.h"
#include "union/union_state.h"

namespace {

const Text& IdleCaption() {
  static const Text caption = Gbk("开始搜索");
  return caption;
}

const Text& RunningCaption() {
  static const Text caption = Gbk("停止搜索");
  return caption;
}

// The last page is done: all of it at one moment, so a stop lands either
// before (nothing of it happens) or after (all of it has).
void FinishRun(UnionTab& tab) {
  RunControlOperation([&] {
    tab.progress.SetPosition(0);
    ShowMainStatus(Gbk("处理完毕..."));
    TakeUnionSnapshot(CurrentUnionState().snapshot, tab.list.Rows(), true);
    tab.restore.SetEnabled(true);
    tab.start.SetCaption(IdleCaption());
  });
}

}  // namespace

void UnionStartClicked(const UnionTab& handles) {
  UnionTab tab = handles;
  WorkerHandle& own = CurrentUnionState().search;
  const Text caption = tab.start.Caption();
  if (caption == IdleCaption()) {
    tab.start.SetCaption(RunningCaption());
    const int64_t pageCount = ToInt(tab.pageCount.GetText());
    // The previous run has shown its end but may not have returned yet: it
    // must not write into this one's list, status or caption.
    own.End();
    own = StartWorker([tab](int64_t pages) { UnionSearchRun(tab, pages); }, pageCount);
    TakeSearchWorkerHandle(own);
  } else if (caption == RunningCaption()) {
    // Ends the search in the shared handle, whichever tab started it, and
    // this tab's own run, which the other tab may have taken the handle from
    // (or whose handle the other tab's stop has already ended and released).
    // Ending a worker never fails, so the caption always comes back.
    SearchWorkerHandle().End();
    own.End();
    ShowMainStatus(Gbk("搜索已终止！"));
    tab.start.SetCaption(IdleCaption());
  }
}

void UnionSearchRun(UnionTab tab, int64_t pageCount) {
  RegexMatcher matcher;
  UnionPageFields page;
  UnionSearchSettings settings;
  SuperSearchSettings super;
  RunControlOperation([&] {
    if (tab.superSearch.IsTicked()) ReadSuperSearchSettings(tab);
    ReadUnionSearchSettings(tab);
    settings = CurrentUnionState().settings;
    super = CurrentUnionState().super;
  });
  tab.progress.SetMaximum(static_cast<int>(pageCount));

  for (int64_t p = 1; p <= pageCount; ++p) {
    UnionSearchKind kind = UnionSearchKind::kKeyword;
    RunControlOperation([&] { kind = ChooseUnionSearchKind(tab.superSearch.IsTicked(), tab.byTheme.IsTicked()); });
    const Text url = BuildUnionSearchUrl(kind, settings, super, static_cast<int>(p));
    ShowMainStatus(Gbk("开始处理第 ") + IntToText(p) + Gbk(" 页 内容有点多，请骚等一下噢..."));

    const Bytes body = WinHttpObjectFetch(url);
    const Text text = DecodeUnionReply(body);
    if (IsNoResultPage(text)) return;  // silently: the caption stays, no snapshot

    ExtractUnionPage(matcher, text, page);
    if (tab.clearFirst.IsTicked()) tab.list.DeleteAllRows();
    // The page's rows go in with one insertion. The days column follows the
    // theme list as it is when the rows are written, so the theme is read in
    // the same operation; a stop lands before or after the whole page.
    std::vector<std::vector<Text>> rows(page.RowCount());
    RunControlOperation([&] {
      const bool daysShown = tab.theme.ChosenIndex() == kHighCommissionThemeIndex;
      for (size_t j = 0; j < rows.size(); ++j) rows[j] = UnionRowCells(page, j, daysShown);
      tab.list.AppendNumberedRows(rows);
      if (!rows.empty()) tab.list.ScrollIntoView(tab.list.RowCount() - 1);
    });

    bool last = false;
    RunControlOperation([&] {
      tab.progress.SetPosition(static_cast<int>(p));
      last = tab.progress.Position() == pageCount;
    });
    if (last) FinishRun(tab);
    PumpMessages();
  }

  RunControlOperation([&] {
    if (tab.list.RowCount() != 0) return;
    ShowMainStatus(Gbk("您的要求太刻薄，没找到任何符合的信息！..."));
    tab.start.SetCaption(IdleCaption());
  });
}
