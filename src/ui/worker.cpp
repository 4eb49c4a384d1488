#include "ui/worker.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <exception>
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

WorkerHandle StartWorker(std::function<void(int64_t argument)> routine, int64_t argument) {
  auto state = std::make_shared<WorkerHandle::State>();
  std::thread([state, routine = std::move(routine), argument] {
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
    WorkerToken::SetCurrent(nullptr);
    state->finished = true;
  }).detach();
  return WorkerHandle(state);
}

WorkerHandle& SearchWorkerHandle() {
  assert(OnWindowThread());
  static WorkerHandle handle;
  return handle;
}

void TakeSearchWorkerHandle(const WorkerHandle& started) {
  WorkerHandle& handle = SearchWorkerHandle();
  if (handle.Paused()) handle.End();
  handle = started;
}
