/*
 * Runs every library read for the window on one thread. Post appends a task, or replaces the
 * waiting one in the same slot, under mutex_ and wakes Run. Run takes tasks from the front, opens
 * the reader when it is not open, and records the connection in running_ under the same mutex so
 * that Stop can interrupt it. Stop sets the flag, clears the queue, interrupts, wakes the thread
 * and joins it.
 */
#include "app/library_window_reader.h"

#include <sqlite3.h>

#include <exception>

LibraryReadingThread::LibraryReadingThread(std::string folder)
    : folder_(std::move(folder)), thread_([this] { Run(); }) {}

LibraryReadingThread::~LibraryReadingThread() { Stop(); }

void LibraryReadingThread::Post(Task task, Slot slot) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Once Stop has begun, a posted task is dropped.
    if (stopping_) return;
    bool replaced = false;
    if (slot != kNoSlot) {
      for (Queued& queued : queue_) {
        if (queued.slot != slot) continue;
        queued.task = std::move(task);
        replaced = true;
        break;
      }
    }
    if (!replaced) queue_.push_back({std::move(task), slot});
  }
  queued_.notify_one();
}

void LibraryReadingThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
    if (running_) sqlite3_interrupt(running_);
  }
  queued_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void LibraryReadingThread::Run() {
  LibraryReader reader;
  std::string error;
  for (;;) {
    Task task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) break;
      task = std::move(queue_.front().task);
      queue_.pop_front();
    }
    // The open is retried before each task while it keeps failing. The error is cleared first, so
    // a task sees only the latest reason.
    if (!reader.IsOpen()) {
      error.clear();
      if (reader.Open(folder_, error)) {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = reader.Connection().get();
      }
    }
    // Only std::exception is caught; the loop then goes on to the next task.
    try {
      task(reader.IsOpen() ? &reader : nullptr, error);
    } catch (const std::exception&) {
      // A task that runs out of memory ends itself, never the window.
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = nullptr;
}
