#pragma once
// The 选品库 window's reading thread: the one thread that asks the library
// anything for the window, on a connection of its own (WAL lets it read
// while the recorder writes). The window thread hands it tasks and never
// waits for them; a task carries its answer back itself (a queued call to
// an object of the window thread).
//
// A task queued in a slot replaces the task still waiting in that slot:
// only the newest find and the newest chosen item's history matter. Tasks
// see the library open, or are told why it could not be opened; the thread
// tries again with each task, so a library made after the window opened is
// found by the next find. Stop() interrupts the statement running, drops
// what is queued and joins the thread, which takes milliseconds.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "library/library_reader.h"

struct sqlite3;

class LibraryReadingThread {
 public:
  // `reader` is null when the library could not be opened; `error` then
  // says why (UTF-8).
  using Task = std::function<void(LibraryReader* reader, const std::string& error)>;
  enum Slot { kNoSlot, kFindSlot, kHistorySlot };

  explicit LibraryReadingThread(std::string folder);
  ~LibraryReadingThread();  // Stop()
  LibraryReadingThread(const LibraryReadingThread&) = delete;
  LibraryReadingThread& operator=(const LibraryReadingThread&) = delete;

  void Post(Task task, Slot slot = kNoSlot);
  // Long tasks (an export) look at this between pages.
  bool Stopping() const { return stopping_.load(std::memory_order_relaxed); }
  void Stop();

 private:
  struct Queued {
    Task task;
    Slot slot;
  };
  void Run();

  const std::string folder_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Queued> queue_;
  sqlite3* running_ = nullptr;  // the open connection, for Stop() to interrupt
  std::atomic<bool> stopping_{false};
  std::thread thread_;  // last: it starts once everything above is made
};
