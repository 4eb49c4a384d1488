#pragma once
// The union search: 按钮_开始搜索 starts and stops it; UnionSearchRun fetches
// the pages one after the other on a worker and appends one row per item.
//
// The button's caption is the run state: "开始搜索" idle, "停止搜索" running
// or not yet seen to finish. A run that ends on a short or empty reply ends
// as a completed run does and says which it was. A run of no page at all (a
// page count of 0 or less) with rows in the list leaves "停止搜索" standing;
// the next click then takes the stop branch, which always succeeds (a
// finished worker, or none at all after the other tab's stop released the
// shared handle), so the caption comes back.
//
// The stop ends the search in the shared search worker handle and also this
// tab's own run, so a run whose handle the other tab's search took over
// still stops from here.
#include <cstdint>

#include "union/union_tab.h"

// Window thread.
void UnionStartClicked(const UnionTab& tab);

// The worker routine, for `pageCount` pages (none when 0 or less).
void UnionSearchRun(UnionTab tab, int64_t pageCount);
