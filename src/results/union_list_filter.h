#pragma once
// Rebuilding the union result list from the union snapshot: the keyword
// filter (mode 1), the amount filter (mode 2), the day filter (mode 3) and
// the restore. Each starts again from the whole snapshot, so filters never
// stack, and none of them changes the snapshot. Rows keep the snapshot's
// order and are numbered from 1 without gaps.
//
// Callable from the window thread or a worker: the snapshot is read only
// inside control operations, which run on the window thread.
#include <cstddef>
#include <vector>

#include "text/text.h"
#include "union/union_snapshot.h"
#include "union/union_tab.h"

// Columns 1 to 12 of snapshot entry `index` as the list shows them. Missing
// entries read as "".
std::vector<Text> SnapshotRowCells(const UnionSnapshot& snapshot, size_t index);

// Appends snapshot entry `index` at the end of the list, unticked, numbered
// with the list's new row count.
void AppendSnapshotRow(const UnionTab& tab, size_t index);

// Mode 1: keywords from 编辑框_过滤关键词; 2: commission / payout / both by the
// checked radio; 3: days. Modes 2 and 3 read the radios and bounds again for
// every item, so a change made during a run applies to the items after it.
void FilterUnionList(const UnionTab& tab, int mode);
void RestoreUnionList(const UnionTab& tab);
