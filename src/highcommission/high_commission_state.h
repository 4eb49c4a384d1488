#pragma once
// The high-commission tab's part of the program-wide state: the snapshot of
// its list, the query and sort code of the latest run, and that run's
// worker. Created empty at start-up and kept until exit. Window thread only:
// the search worker reads and writes them inside a carried control operation.
#include "highcommission/high_commission_query.h"
#include "highcommission/high_commission_snapshot.h"
#include "ui/worker.h"

struct HighCommissionState {
  HighCommissionSnapshot snapshot;
  HighCommissionQuery query;
  Text sortCode;
  WorkerHandle search;  // the latest HighCommissionSearch; 按钮_结束搜索a ends it
};

HighCommissionState& CurrentHighCommissionState();
// Back to the start-up state (tests start each program from it).
void ResetHighCommissionState();
