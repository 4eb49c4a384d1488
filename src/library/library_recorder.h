#pragma once
// The library's one writer thread. Searches hand it their rows a page at a
// time (a move into its queue, under a lock held for nothing else); the
// thread opens the library, then commits each batch in a transaction of its
// own, or the batches that queued up while it wrote together in one, so a
// batch is always committed whole or not at all. Whatever goes wrong (a bad file, another program, a full disk) ends
// recording with one status message and never reaches the caller: later
// batches are dropped as they come.
//
// A killed program loses the batches still queued and the one being
// written; everything committed before stays. Stop() commits what is queued.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "library/library_opening.h"
#include "library/library_rows.h"
#include "library/library_writer.h"
#include "text/text.h"

enum class RecorderState {
  kOpening,       // the thread is opening the library; batches wait in the queue
  kRecording,     // batches are written as they come
  kNotRecording,  // the library could not be opened, or writing failed
  kStopped,       // Stop() has run
};

struct RecorderStatus {
  RecorderState state = RecorderState::kOpening;
  LibraryFault fault = LibraryFault::kNone;
  Text message;  // GBK, for the status line; empty while all is well
};

struct LibraryRecorderOptions {
  LibraryOpenOptions open;
  // Called on the writer thread when the library is open (kRecording) and
  // when recording ends for a fault (kNotRecording, once). It must not wait
  // for the window thread; carrying the message there is the caller's.
  std::function<void(const RecorderStatus&)> onStatus;
  // Called on the writer thread after each commit with the items it met
  // for the first time (the lists draw their rows in bold).
  std::function<void(std::vector<LibraryItemKey>&&)> onNewItems;
};

class LibraryRecorder {
 public:
  explicit LibraryRecorder(LibraryRecorderOptions options);
  ~LibraryRecorder();  // Stop()
  LibraryRecorder(const LibraryRecorder&) = delete;
  LibraryRecorder& operator=(const LibraryRecorder&) = delete;

  // Any thread. Takes the batch's rows without copying them; an empty batch
  // and any batch after recording ended are dropped.
  void Record(RecordBatch&& batch);
  // Waits until every batch handed over before the call is committed or
  // dropped.
  void Flush();
  // Empties the recorded history (ClearLibraryHistory) after the batches
  // already handed over; `done` runs on the writer thread with the outcome
  // (false also when the library is not being recorded into).
  void ClearHistory(std::function<void(bool ok)> done);
  // Commits what is queued, closes the library and ends the thread. Batches
  // handed over afterwards are dropped.
  void Stop();

  RecorderStatus Status() const;
  // Waits until the thread has opened the library or given up, and returns
  // the status then (tests and tools; the window thread uses onStatus).
  RecorderStatus WaitUntilOpened();
  LibraryWriteCounts Counts() const;
  // Batches committed so far (several may share a transaction).
  int64_t CommittedBatches() const;

 private:
  void Run();
  void EndRecording(LibraryFault fault, const Text& message);

  LibraryRecorderOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable drained_;  // a batch done with, or the opening over
  std::deque<RecordBatch> queue_;
  // History clearings asked for, each after the batches queued before it.
  struct Clearing {
    int64_t after;  // handedOver_ when it was asked for
    std::function<void(bool)> done;
  };
  std::deque<Clearing> clearings_;
  bool stopping_ = false;
  bool accepting_ = true;
  // Batches handed over and batches done with (written or dropped).
  int64_t handedOver_ = 0, doneWith_ = 0, committed_ = 0;
  RecorderStatus status_;
  LibraryWriteCounts counts_;
  std::thread thread_;  // last: it starts once everything above is made
};
