#pragma once
// Rows of 超级列表框1 and the copy between the list and the snapshot.
// Window thread, or inside a worker's carried control operation.
#include <vector>

#include "highcommission/high_commission_snapshot.h"
#include "highcommission/high_commission_tab.h"
#include "text/text.h"

// Appends one unticked row: column 0 is the list's row count right after the
// append, columns 1 to 13 are `cells` (column order).
void AppendHighCommissionRow(ListControl& list, const std::vector<Text>& cells);

// Appends the items `indices` of `snapshot` in one insertion, then scrolls
// to the new last row and selects it (as the restore and the filter leave
// the list).
void AppendSnapshotItems(ListControl& list, const HighCommissionSnapshot& snapshot, const std::vector<size_t>& indices);

// restore false (backup): the snapshot becomes a copy of the list, between
// the log lines "内部备份数据开始！" and "内部备份数据完毕！".
// restore true: the list is rebuilt from the snapshot, numbered from 1;
// nothing is logged and the snapshot stays as it was.
void SyncHighCommissionSnapshot(HighCommissionTab& tab, bool restore);
