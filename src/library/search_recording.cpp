/*
 * Holds the program-wide recorder, the search-started handler and the recording switch. Rows from
 * searches go on to the recorder as a RecordBatch stamped with Now().
 */
#include "library/search_recording.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex recorderMutex;
std::shared_ptr<LibraryRecorder> recorder;
std::atomic<bool> recordingOn{true};
std::function<void(ListKind)> searchStarted;  // under recorderMutex

}  // namespace

void RecordSearchRows(ListKind kind, const Text& keyword, std::vector<std::vector<Text>>&& rows) {
  if (rows.empty() || !recordingOn.load(std::memory_order_relaxed)) return;
  // The copy of the pointer, taken under the lock, keeps the recorder alive through Record even if
  // it is cleared meanwhile.
  const std::shared_ptr<LibraryRecorder> to = SearchRecorder();
  if (!to) return;
  to->Record(RecordBatch{kind, keyword, Now(), std::move(rows)});
}

void RecordSearchRows(ListKind kind, const Text& keyword, const std::vector<std::vector<Text>>& rows) {
  // Checks first so the rows are copied only when they would be recorded; the moving overload
  // checks again.
  if (rows.empty() || !recordingOn.load(std::memory_order_relaxed) || !SearchRecorder()) return;
  RecordSearchRows(kind, keyword, std::vector<std::vector<Text>>(rows));
}

void SetSearchRecorder(std::shared_ptr<LibraryRecorder> next) {
  std::lock_guard<std::mutex> lock(recorderMutex);
  recorder = std::move(next);
}

std::shared_ptr<LibraryRecorder> SearchRecorder() {
  std::lock_guard<std::mutex> lock(recorderMutex);
  return recorder;
}

void SetSearchRecordingOn(bool on) { recordingOn.store(on, std::memory_order_relaxed); }
bool SearchRecordingOn() { return recordingOn.load(std::memory_order_relaxed); }

void NoteSearchStarted(ListKind kind) {
  // The handler is copied under the lock and called outside it. A handler may therefore call
  // SetSearchStartedHandler or SearchRecorder without deadlocking on the non-recursive mutex.
  std::function<void(ListKind)> handler;
  {
    std::lock_guard<std::mutex> lock(recorderMutex);
    handler = searchStarted;
  }
  if (handler) handler(kind);
}

void SetSearchStartedHandler(std::function<void(ListKind)> handler) {
  std::lock_guard<std::mutex> lock(recorderMutex);
  searchStarted = std::move(handler);
}
