#pragma once
// The union search's share of the program-wide state. Created empty at
// start-up, released at exit, and touched on the window thread only: a
// worker that writes it (the snapshot at the end of a run) does so inside a
// carried control operation.
#include "ui/worker.h"
#include "union/union_search_settings.h"
#include "union/union_snapshot.h"

struct UnionState {
  UnionSearchSettings settings;      // refilled at the start of every run
  SuperSearchSettings super;         // refilled when a run starts with the super-search box ticked
  UnionSnapshot snapshot;            // the list as the last completed run left it
  WorkerHandle themeCategoryWorker;  // the latest LoadChannelCategories
  WorkerHandle search;               // the latest UnionSearchRun; 按钮_开始搜索's stop ends it
};

void CreateUnionState();
void ReleaseUnionState();
// CreateUnionState must have run.
UnionState& CurrentUnionState();
