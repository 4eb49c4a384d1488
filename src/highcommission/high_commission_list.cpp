/*
 * Moves rows between the high-commission result list and its snapshot. AppendSnapshotItems and the
 * restore put snapshot rows back in one insertion. The backup replaces the snapshot with the
 * list's rows from column 1 on.
 */
#include "highcommission/high_commission_list.h"

#include "highcommission/high_commission_state.h"
#include "highcommission/output_log.h"
#include "ui/window_thread.h"

void AppendHighCommissionRow(ListControl& list, const std::vector<Text>& cells) { list.AppendNumberedRow(cells); }

void AppendSnapshotItems(ListControl& list, const HighCommissionSnapshot& snapshot,
                         const std::vector<size_t>& indices) {
  std::vector<SharedCellRow> rows;
  rows.reserve(indices.size());
  for (size_t k : indices) {
    // An index past the snapshot's end is skipped, not treated as an error.
    if (k < snapshot.rows.size()) rows.push_back(snapshot.rows[k]);
  }
  // One insertion for the lot: the end state is that of appending, scrolling
  // and selecting row by row, without 100,000 repaints.
  list.AppendNumberedSharedRows(rows);
  // With nothing appended, the list's scroll position and selection stay as they were.
  if (rows.empty()) return;
  const int last = list.RowCount() - 1;
  list.ScrollIntoView(last);
  list.Select(last);
}

void SyncHighCommissionSnapshot(HighCommissionTab& tab, bool restore) {
  if (restore) {
    tab.list.DeleteAllRows();
    const HighCommissionSnapshot& snapshot = CurrentHighCommissionState().snapshot;
    tab.list.AppendNumberedSharedRows(snapshot.rows);
    if (!snapshot.rows.empty()) {
      const int last = tab.list.RowCount() - 1;
      tab.list.ScrollIntoView(last);
      tab.list.Select(last);
    }
    return;
  }
  HighCommissionSnapshot& snapshot = CurrentHighCommissionState().snapshot;
  // The old snapshot is cleared first, so a backup never mixes with earlier items.
  snapshot = HighCommissionSnapshot();
  AppendLogLine(Gbk("内部备份数据开始！"));
  TakeHighCommissionSnapshot(snapshot, tab.list.SharedRowsFromColumn1());
  AppendLogLine(Gbk("内部备份数据完毕！"));
}
