#include "ui/worker.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <exception>
#include <list>
#include <mutex>
#include <thread>

#include "net/worker_token.h"
#include "ui/window_thread.h"

struct WorkerHandle::State {
  std::shared_ptr<WorkerToken> token = std::make_shared<WorkerToken>();
  std::atomic<bool> finished{false};
};

// Pause, resume and end are done on the window thread: that is what makes
// "nothing after the click" exact, since every carried operation reads the
// token there too.
void WorkerHandle::Suspend() {
  assert(OnWindowThread());
  if (state_) state_->token->Pause();
}

void WorkerHandle::Resume() {
  assert(OnWindowThread());
  if (state_) state_->token->Resume();
}

bool WorkerHandle::End() {
  assert(OnWindowThread());
  if (!state_) return false;
  state_->token->End();
  return true;
}

void WorkerHandle::Release() { state_.reset(); }

bool WorkerHandle::Finished() const { return state_ && state_->finished.load(); }

bool WorkerHandle::Paused() const { return state_ && state_->token->state() == WorkerToken::State::Paused; }

bool WorkerHandle::Running() const { return state_ && !state_->finished.load() && !state_->token->Ended(); }

namespace {

// Every worker thread that has not yet returned, so that the program's end
// in a test can end them all and wait for them.
struct LiveWorkers {
  std::mutex mutex;
  std::list<std::weak_ptr<WorkerHandle::State>> states;
};

LiveWorkers& TheLiveWorkers() {
  static LiveWorkers* live = new LiveWorkers();  // never destroyed: workers may outlive main
  return *live;
}

std::list<std::weak_ptr<WorkerHandle::State>>::iterator Enlist(const std::shared_ptr<WorkerHandle::State>& state) {
  LiveWorkers& live = TheLiveWorkers();
  std::lock_guard lock(live.mutex);
  return live.states.insert(live.states.end(), state);
}

void Delist(std::list<std::weak_ptr<WorkerHandle::State>>::iterator entry) {
  LiveWorkers& live = TheLiveWorkers();
  std::lock_guard lock(live.mutex);
  live.states.erase(entry);
}

}  // namespace

void EndEveryWorker() {
  assert(OnWindowThread());
  LiveWorkers& live = TheLiveWorkers();
  std::lock_guard lock(live.mutex);
  for (const auto& weak : live.states)
    if (auto state = weak.lock()) state->token->End();
}

int LiveWorkerCount() {
  LiveWorkers& live = TheLiveWorkers();
  std::lock_guard lock(live.mutex);
  return static_cast<int>(live.states.size());
}

WorkerHandle StartWorker(std::function<void(int64_t argument)> routine, int64_t argument) {
  auto state = std::make_shared<WorkerHandle::State>();
  auto entry = Enlist(state);
  std::thread([state, body = std::move(routine), argument, entry]() mutable {
    // The routine and what it holds go before the thread counts as gone.
    std::function<void(int64_t)> routine = std::move(body);
    WorkerToken::SetCurrent(state->token);
    try {
      routine(argument);
    } catch (const WorkerEnded&) {
      // Ended from outside: its remaining work is dropped.
    } catch (const std::exception& failure) {
      // A fault inside one worker (a malformed reply, a bug) ends that
      // worker, never the program.
      std::fprintf(stderr, "marvane: a worker stopped on an error: %s\n", failure.what());
    } catch (...) {
      std::fprintf(stderr, "marvane: a worker stopped on an unknown error\n");
    }
    routine = nullptr;
    WorkerToken::SetCurrent(nullptr);
    state->finished = true;
    Delist(entry);
  }).detach();
  return WorkerHandle(state);
}

WorkerHandle& SearchWorkerHandle() {
  assert(OnWindowThread());
  static WorkerHandle handle;
  return handle;
}

void StartSearchWorker(WorkerHandle& tabSearch, std::function<void(int64_t argument)> routine, int64_t argument) {
  tabSearch.End();
  tabSearch = StartWorker(std::move(routine), argument);
  WorkerHandle& handle = SearchWorkerHandle();
  if (handle.Paused()) handle.End();
  handle = tabSearch;
}

void EndSearchWorkers(WorkerHandle& tabSearch) {
  SearchWorkerHandle().End();
  tabSearch.End();
}
