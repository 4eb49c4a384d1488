#include "highcommission/high_commission_search.h"

#include <algorithm>

#include "highcommission/high_commission_list.h"
#include "highcommission/high_commission_page.h"
#include "highcommission/high_commission_state.h"
#include "highcommission/output_log.h"
#include "library/search_recording.h"
#include "net/winhttp_object_fetch.h"
#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

// A page's rows go in this many at a time: few enough operations that a
// page of 10,000 shop names does not hold the window up, small enough that a
// pause or stop lands between two batches at once.
constexpr size_t kRowsPerInsertion = 200;

const Text& IdleCaption() {
  static const Text caption = Gbk("开始搜索");
  return caption;
}
const Text& RunningCaption() {
  static const Text caption = Gbk("暂停搜索");
  return caption;
}
const Text& PausedCaption() {
  static const Text caption = Gbk("恢复搜索");
  return caption;
}

ShopBoxes ReadShopBoxes(const HighCommissionTab& tab) {
  ShopBoxes boxes;
  RunControlOperation([&] {
    boxes.taobao = tab.taobao.IsTicked();
    boxes.goldSeller = tab.goldSeller.IsTicked();
    boxes.tmall = tab.tmall.IsTicked();
    boxes.tmallFlagship = tab.tmallFlagship.IsTicked();
  });
  return boxes;
}

// Each insertion's rows are recorded once they are in the list, so a stop
// between two insertions records exactly the rows shown.
void AppendPageRows(HighCommissionTab& tab, const Text& keyword, const std::vector<std::vector<Text>>& rows) {
  for (size_t begin = 0; begin < rows.size(); begin += kRowsPerInsertion) {
    const size_t end = std::min(rows.size(), begin + kRowsPerInsertion);
    std::vector<std::vector<Text>> batch(rows.begin() + static_cast<std::ptrdiff_t>(begin),
                                         rows.begin() + static_cast<std::ptrdiff_t>(end));
    RunControlOperation([&] {
      tab.list.AppendNumberedRows(batch);
      tab.list.ScrollIntoView(tab.list.RowCount() - 1);
    });
    RecordSearchRows(ListKind::kHighCommission, keyword, std::move(batch));
  }
}

// The run's end, all in one operation so that a stop lands either before it
// (nothing of it happens) or after it (all of it has).
void EndOfRun(HighCommissionTab& tab) {
  RunControlOperation([&] {
    AppendLogLine(Gbk("没了，根据条件只能找到这点"));
    tab.search.SetCaption(IdleCaption());
    tab.keyword.SetEnabled(true);
    SyncHighCommissionSnapshot(tab, false);
    tab.restore.SetEnabled(true);
  });
}

}  // namespace

void ReadHighCommissionQuery(HighCommissionTab& tab) {
  HighCommissionState& state = CurrentHighCommissionState();
  state.query = MakeHighCommissionQuery(tab.keyword.GetText(), tab.monthlySales.GetText(), tab.rateFrom.GetText(),
                                        tab.rateTo.GetText(), tab.priceFrom.GetText(), tab.priceTo.GetText(),
                                        ShopTypeFlagsFor(tab.taobao.IsTicked(), tab.goldSeller.IsTicked()));
  // With no item chosen the previous run's code stays.
  SortCodeOf(tab.sort.ChosenIndex(), state.sortCode);
}

void HighCommissionSearchClicked(const HighCommissionTab& handles) {
  HighCommissionTab tab = handles;
  tab.keyword.SetEnabled(false);
  tab.restore.SetEnabled(false);
  const Text caption = tab.search.Caption();
  if (caption == IdleCaption()) {
    AppendLogLine(Gbk("开始搜索"));
    tab.search.SetCaption(RunningCaption());
    StartSearchWorker(CurrentHighCommissionState().search, [tab](int64_t) { HighCommissionSearch(tab); });
  } else if (caption == RunningCaption()) {
    tab.search.SetCaption(PausedCaption());
    SearchWorkerHandle().Suspend();
    AppendLogLine(Gbk("暂停搜索，点击恢复继续搜索"));
  } else if (caption == PausedCaption()) {
    tab.search.SetCaption(RunningCaption());
    SearchWorkerHandle().Resume();
    AppendLogLine(Gbk("搜索已恢复"));
  }
}

void HighCommissionStopClicked(const HighCommissionTab& handles) {
  HighCommissionTab tab = handles;
  // The search in the shared handle, whichever tab started it, and this
  // tab's own run, which a union search may have taken the handle from.
  EndSearchWorkers(CurrentHighCommissionState().search);
  SearchWorkerHandle().Release();
  tab.search.SetCaption(IdleCaption());
  AppendLogLine(Gbk("搜索已终止，如需开始请点击开始搜索"));
  SyncHighCommissionSnapshot(tab, false);
  tab.restore.SetEnabled(true);
  tab.keyword.SetEnabled(true);
}

void ShopBoxClicked(const HighCommissionTab& handles, bool mallPair) {
  HighCommissionTab tab = handles;
  if (mallPair) {
    const bool either = tab.tmall.IsTicked() || tab.tmallFlagship.IsTicked();
    tab.taobao.SetEnabled(!either);
    tab.goldSeller.SetEnabled(!either);
  } else {
    const bool either = tab.taobao.IsTicked() || tab.goldSeller.IsTicked();
    tab.tmall.SetEnabled(!either);
    tab.tmallFlagship.SetEnabled(!either);
  }
}

void HighCommissionSearch(HighCommissionTab tab) {
  RegexMatcher matcher;
  HighCommissionQuery query;
  Text sortCode;
  Text keyword;
  NoteSearchStarted(ListKind::kHighCommission);
  RunControlOperation([&] {
    keyword = tab.keyword.GetText();
    ReadHighCommissionQuery(tab);
    query = CurrentHighCommissionState().query;
    sortCode = CurrentHighCommissionState().sortCode;
  });

  const auto& fields = HighCommissionFields();
  HighCommissionPageValues values;
  for (int64_t page = 1;; ++page) {
    AppendLogLine(Gbk("开始处理第 ") + IntToText(page) + Gbk(" 页"));
    const Text url = BuildHighCommissionUrl(ChooseHighCommissionForm(ReadShopBoxes(tab)), query, sortCode, page);
    const Text subject = DecodeHighCommissionReply(WinHttpObjectFetch(url));

    for (size_t field = 0; field < kHighCommissionFieldCount; ++field) {
      AppendLogLine(fields[field].startText);
      ExtractHighCommissionField(matcher, subject, field, values);
      if (field == 0 && values[0].empty()) {
        EndOfRun(tab);
        return;
      }
      AppendLogLine(fields[field].endText);
    }

    AppendLogLine(Gbk("开始执行插入表项..."));
    AppendPageRows(tab, keyword, HighCommissionPageRows(values));
    AppendLogLine(Gbk("第 ") + IntToText(page) + Gbk(" 页已全部处理完毕！"));
    PumpMessages();
  }
}
