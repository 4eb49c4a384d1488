#pragma once
// Worker threads. StartWorker runs a routine on a new thread with a token of
// its own; the handle pauses, resumes and ends it through that token. None
// of this forces a thread: the worker stops or waits at its next control
// operation or fetch, and an ended worker's later operations are dropped,
// so from the window thread the effect is immediate. The window thread never
// waits for a worker.
#include <cstdint>
#include <functional>
#include <memory>

class WorkerToken;

class WorkerHandle {
 public:
  WorkerHandle() = default;

  // 0 in the classic sense: no worker.
  bool IsEmpty() const { return !state_; }
  void Suspend();
  void Resume();
  // Ends the worker; reports success (true) for any worker it names.
  bool End();
  // Forgets the worker; the thread itself runs on until it returns.
  void Release();
  // The routine has returned (or unwound after being ended).
  bool Finished() const;
  // Paused and not ended.
  bool Paused() const;
  // Names a worker that has neither returned nor been ended (a paused one
  // counts): one that may still add something.
  bool Running() const;

  struct State;
  explicit WorkerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

// Starts `routine(argument)` on a new thread; inside it WorkerToken::Current()
// is the worker's token.
WorkerHandle StartWorker(std::function<void(int64_t argument)> routine, int64_t argument = 0);

// Ends every worker that is still running (window thread). Used when a test
// takes the program down without ending the process.
void EndEveryWorker();
// Worker threads that have not yet returned.
int LiveWorkerCount();

// The one search worker handle of the program: the union search and the
// high-commission search both store their worker here when they start, and
// the stop of either tab ends whichever search started last. Window thread
// only.
//
// No search is left beyond the reach of a button: each tab also keeps the
// search it started itself and its stop ends that one too, so a search
// whose place here was taken by the other tab's still stops from its own
// tab. Only this handle pauses and resumes, though, so a paused search that
// loses its place here could never be resumed: TakeSearchWorkerHandle ends
// it.
WorkerHandle& SearchWorkerHandle();

// Starts a tab's search: ends the tab's previous run (it may have shown its
// end without having returned, and must add nothing to the new one), starts
// `routine(argument)` and keeps it in `tabSearch` and in the search worker
// handle. The search it replaces there runs on unless it was paused, in which
// case it is ended. Window thread.
void StartSearchWorker(WorkerHandle& tabSearch, std::function<void(int64_t argument)> routine, int64_t argument = 0);
// A tab's stop: ends the search in the search worker handle, whichever tab
// started it, and the tab's own run. Window thread.
void EndSearchWorkers(WorkerHandle& tabSearch);
