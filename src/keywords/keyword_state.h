#pragma once
// The keyword tools' share of the program-wide state. Made afresh when
// MainWindow is bound (once per run of the program) and touched on the
// window thread only: a worker reads it inside a carried control operation.
#include <vector>

#include "keywords/category_source.h"
#include "ui/window.h"
#include "ui/worker.h"

struct KeywordState {
  // Written by UpdateCategorySource; read by the tree refresh and the
  // collection.
  CategorySource categorySource;
  // The chosen sub-category split at "|": its name and its leaf id. Written
  // by the tree's selection rule; read by the collection at every page.
  std::vector<Text> selectedLeaf = {Text(), Text()};
  // The running CategoryKeywordHarvest until "停止采集" or the tool window's
  // end stops it.
  WorkerHandle categoryWorker;
  // The tree refresh waiting for its reply. A newer refresh ends it, so only
  // the newest request's tree is shown; so does the tool window's end.
  WorkerHandle treeWorker;
  // Ranking and suggestion runs of the open tool window, ended with it.
  std::vector<WorkerHandle> toolWorkers;
  // What still fills MainWindow's custom keyword list: a dropped keyword
  // file being listed, or a ranking shortcut waiting for its page. Whatever
  // empties or replaces the list ends it first (EndCustomListFill).
  WorkerHandle customListFill;
  // MainWindow, whose custom keyword list the tools add to.
  Window main;
};

void CreateKeywordState();
// Created on first use when CreateKeywordState has not run.
KeywordState& CurrentKeywordState();
// Keeps a ranking or suggestion run among toolWorkers, forgetting runs that
// have finished.
void KeepToolWorker(WorkerHandle worker);
// Ends customListFill: no row of it lands in the custom keyword list after
// this. Window thread.
void EndCustomListFill();
