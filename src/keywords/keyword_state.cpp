/*
 * Keeps the keyword tools' state in one instance created on demand; CreateKeywordState replaces
 * any earlier one.
 */
#include "keywords/keyword_state.h"

#include <memory>

namespace {
std::unique_ptr<KeywordState> state;
}

void CreateKeywordState() { state = std::make_unique<KeywordState>(); }

KeywordState& CurrentKeywordState() {
  if (!state) CreateKeywordState();
  return *state;
}

void KeepToolWorker(WorkerHandle worker) {
  std::vector<WorkerHandle>& workers = CurrentKeywordState().toolWorkers;
  // Finished runs are dropped at each call, so the list keeps only runs that may still be going.
  std::erase_if(workers, [](const WorkerHandle& w) { return w.Finished(); });
  workers.push_back(std::move(worker));
}

void EndCustomListFill() {
  WorkerHandle& fill = CurrentKeywordState().customListFill;
  fill.End();
  fill.Release();
}
