#include "highcommission/high_commission_filtering.h"

#include "highcommission/high_commission_filter.h"
#include "highcommission/high_commission_list.h"
#include "highcommission/high_commission_state.h"
#include "highcommission/output_log.h"
#include "text/text_ops.h"
#include "ui/window_thread.h"

namespace {

void RunRangeMode(HighCommissionTab& tab, HighCommissionRangeMode mode) {
  AppendLogLine(RangeModeStartText(mode));
  tab.list.DeleteAllRows();
  const int64_t lower = ToInt64(tab.lowerBound.GetText());
  const int64_t upper = ToInt64(tab.upperBound.GetText());
  const HighCommissionSnapshot& snapshot = CurrentHighCommissionState().snapshot;
  AppendSnapshotItems(tab.list, snapshot, FilterByRange(snapshot, mode, lower, upper));
  AppendLogLine(RangeModeEndText(mode));
}

void RunKeywordMode(HighCommissionTab& tab) {
  AppendLogLine(Gbk("开始关键词过滤！"));
  const std::vector<Text> keywords = FilterKeywords(tab.keywords.GetText());
  tab.list.DeleteAllRows();
  // The titles are matched while the window waits, still painting (the
  // filter runs on the window thread; nothing can replace the snapshot while
  // it waits, as input and control operations wait with it).
  const HighCommissionSnapshot& snapshot = CurrentHighCommissionState().snapshot;
  std::vector<size_t> kept;
  RunOffWindowThread([&] { kept = FilterByKeywords(snapshot, keywords); });
  AppendSnapshotItems(tab.list, snapshot, kept);
  AppendLogLine(Gbk("关键词过滤完毕！"));
}

}  // namespace

void FilterHighCommissionList(const HighCommissionTab& handles) {
  HighCommissionTab tab = handles;
  if (tab.commissionMode.IsTicked()) RunRangeMode(tab, HighCommissionRangeMode::Commission);
  if (tab.daysMode.IsTicked()) RunRangeMode(tab, HighCommissionRangeMode::DaysLeft);
  if (tab.promotionsMode.IsTicked()) RunRangeMode(tab, HighCommissionRangeMode::Promotions);
  if (tab.spendingMode.IsTicked()) RunRangeMode(tab, HighCommissionRangeMode::Spending);
  if (tab.keywordMode.IsTicked()) RunKeywordMode(tab);
}

void BindFilterModeCaptions(const HighCommissionTab& tab) {
  const std::pair<ButtonControl, const char*> radios[] = {
      {tab.daysMode, "天数过滤"},
      {tab.commissionMode, "佣金过滤"},
      {tab.spendingMode, "支出过滤"},
      {tab.promotionsMode, "推广过滤"},
  };
  // The keyword radio has no handler: the caption stays as it was. The label
  // follows a radio however it is chosen, not only by the mouse.
  for (auto [radio, caption] : radios) {
    LabelControl label = tab.rangeLabel;
    radio.OnChosen([label, text = Gbk(caption)]() mutable { label.SetCaption(text); });
  }
}
