#pragma once
// The high-commission search: 按钮_搜索a starts, pauses and resumes it,
// 按钮_结束搜索a stops it, and HighCommissionSearch walks the channel page by
// page on a worker until a page holds no shop name.
//
// The run state is the caption of 按钮_搜索a: "开始搜索" idle, "暂停搜索"
// running, "恢复搜索" paused. The worker sits in the program's one search
// worker handle, shared with the union search: whichever search started last
// is the one that pause, resume and either tab's stop act on. The stop also
// ends this tab's own run when a union search has taken the handle from it,
// and a paused run that loses the handle is ended (nothing could resume it).
//
// Pause and stop act through the worker's token, on the window thread: after
// a pause click the worker sends no request and adds no row or log line
// until resumed (a fetch already on the wire completes, its page waits);
// after a stop it adds nothing more and a fetch on the wire is aborted.
#include "highcommission/high_commission_tab.h"

// Fills the program-wide query and sort code from the tab's controls.
// Window thread.
void ReadHighCommissionQuery(HighCommissionTab& tab);

// Handlers, window thread.
void HighCommissionSearchClicked(const HighCommissionTab& tab);
void HighCommissionStopClicked(const HighCommissionTab& tab);
// A shop check box was clicked: the marketplace pair and the mall pair
// exclude each other (disabling never unticks).
void ShopBoxClicked(const HighCommissionTab& tab, bool mallPair);

// The worker routine.
void HighCommissionSearch(HighCommissionTab tab);
