#include "highcommission/high_commission_list.h"

#include "highcommission/high_commission_state.h"
#include "highcommission/output_log.h"
#include "ui/window_thread.h"

void AppendHighCommissionRow(ListControl& list, const std::vector<Text>& cells) { list.AppendNumberedRow(cells); }

void AppendSnapshotItems(ListControl& list, const std::vector<size_t>& indices) {
  const HighCommissionSnapshot& snapshot = CurrentHighCommissionState().snapshot;
  std::vector<std::vector<Text>> rows;
  rows.reserve(indices.size());
  for (size_t k : indices) rows.push_back(HighCommissionSnapshotCells(snapshot, k));
  // One insertion for the lot: the end state is that of appending, scrolling
  // and selecting row by row, without 100,000 repaints.
  list.AppendNumberedRows(rows);
  if (rows.empty()) return;
  const int last = list.RowCount() - 1;
  list.ScrollIntoView(last);
  list.Select(last);
}

void SyncHighCommissionSnapshot(HighCommissionTab& tab, bool restore) {
  if (restore) {
    tab.list.DeleteAllRows();
    std::vector<size_t> all(CurrentHighCommissionState().snapshot.ItemCount());
    for (size_t k = 0; k < all.size(); ++k) all[k] = k;
    AppendSnapshotItems(tab.list, all);
    return;
  }
  HighCommissionSnapshot& snapshot = CurrentHighCommissionState().snapshot;
  snapshot = HighCommissionSnapshot();
  AppendLogLine(Gbk("内部备份数据开始！"));
  TakeHighCommissionSnapshot(snapshot, tab.list.Rows());
  AppendLogLine(Gbk("内部备份数据完毕！"));
}
