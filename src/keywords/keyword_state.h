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
  // Ranking and suggestion runs of the open tool window, ended with it.
  std::vector<WorkerHandle> toolWorkers;
  // The keyword file being listed; a new drop ends it.
  WorkerHandle dropWorker;
  // MainWindow, whose custom keyword list the tools add to.
  Window main;
};

void CreateKeywordState();
// Created on first use when CreateKeywordState has not run.
KeywordState& CurrentKeywordState();
// Keeps a ranking or suggestion run among toolWorkers, forgetting runs that
// have finished.
void KeepToolWorker(WorkerHandle worker);
