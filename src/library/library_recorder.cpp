#include "library/library_recorder.h"

#include <cstdint>
#include <exception>

#include "text/codepage.h"

namespace {

// The most rows one transaction takes from the queue (whole batches; a
// larger batch goes alone).
constexpr size_t kRowsPerTransaction = 4000;

}  // namespace

LibraryRecorder::LibraryRecorder(LibraryRecorderOptions options)
    : options_(std::move(options)), thread_([this] { Run(); }) {}

LibraryRecorder::~LibraryRecorder() { Stop(); }

void LibraryRecorder::Record(RecordBatch&& batch) {
  if (batch.rows.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (!accepting_) return;
    queue_.push_back(std::move(batch));
    ++handedOver_;
  }
  queued_.notify_one();
}

void LibraryRecorder::ClearHistory(std::function<void(bool ok)> done) {
  {
    std::lock_guard lock(mutex_);
    if (accepting_) {
      clearings_.push_back({handedOver_, std::move(done)});
      done = nullptr;
    }
  }
  if (done) {
    done(false);
  } else {
    queued_.notify_one();
  }
}

void LibraryRecorder::Flush() {
  std::unique_lock lock(mutex_);
  const int64_t target = handedOver_;
  drained_.wait(lock, [&] { return doneWith_ >= target; });
}

void LibraryRecorder::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  if (thread_.joinable()) thread_.join();
}

RecorderStatus LibraryRecorder::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

RecorderStatus LibraryRecorder::WaitUntilOpened() {
  std::unique_lock lock(mutex_);
  drained_.wait(lock, [&] { return status_.state != RecorderState::kOpening; });
  return status_;
}

LibraryWriteCounts LibraryRecorder::Counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

int64_t LibraryRecorder::CommittedBatches() const {
  std::lock_guard lock(mutex_);
  return committed_;
}

void LibraryRecorder::EndRecording(LibraryFault fault, const Text& message) {
  RecorderStatus status;
  std::deque<Clearing> clearings;
  {
    std::lock_guard lock(mutex_);
    accepting_ = false;
    doneWith_ += static_cast<int64_t>(queue_.size());
    queue_.clear();
    clearings.swap(clearings_);
    status_ = {RecorderState::kNotRecording, fault, message};
    status = status_;
  }
  drained_.notify_all();
  if (options_.onStatus) options_.onStatus(status);
  for (Clearing& clearing : clearings) clearing.done(false);
}

void LibraryRecorder::Run() {
  // Nothing may escape this thread: a failure ends recording, not the program.
  try {
    LibraryOpening opening = OpenLibraryForRecording(options_.open);
    LibraryWriter writer(opening.db);
    std::string error;
    if (opening.recording && writer.Prepare(error) != SQLITE_OK) {
      opening.recording = false;
      opening.fault = LibraryFault::kOther;
      opening.reason = Gbk("选品库无法打开（") + Utf8ToGbk(error) + Gbk("），本次不记录采集的商品");
    }
    if (!opening.recording) {
      EndRecording(opening.fault, opening.reason);
    } else {
      RecorderStatus status;
      {
        std::lock_guard lock(mutex_);
        if (status_.state == RecorderState::kOpening) status_.state = RecorderState::kRecording;
        status = status_;
      }
      drained_.notify_all();
      if (options_.onStatus) options_.onStatus(status);
      for (;;) {
        // Everything queued goes into one transaction, up to a bound: one
        // batch when the searches are slower than the writer (as they are,
        // waiting on the network), several when it has fallen behind, so
        // that it catches up instead of paying a commit per page.
        std::vector<RecordBatch> batches;
        std::function<void(bool)> clearingDone;
        {
          std::unique_lock lock(mutex_);
          queued_.wait(lock, [&] { return stopping_ || !queue_.empty() || !clearings_.empty(); });
          if (!clearings_.empty() && clearings_.front().after <= doneWith_) {
            clearingDone = std::move(clearings_.front().done);
            clearings_.pop_front();
          } else if (queue_.empty()) {
            break;  // stopping, and everything queued is written
          }
          // Up to the next clearing's place in the queue.
          const int64_t bound = clearings_.empty() ? INT64_MAX : clearings_.front().after - doneWith_;
          size_t rows = 0;
          while (!clearingDone && !queue_.empty() && static_cast<int64_t>(batches.size()) < bound &&
                 (batches.empty() || rows + queue_.front().rows.size() <= kRowsPerTransaction)) {
            rows += queue_.front().rows.size();
            batches.push_back(std::move(queue_.front()));
            queue_.pop_front();
          }
        }
        if (clearingDone) {
          const int code = ClearLibraryHistory(opening.db, error);
          clearingDone(code == SQLITE_OK);
          if (code != SQLITE_OK) {
            EndRecording(LibraryFault::kWriteFailed,
                         Gbk("选品库历史无法清空（") + Utf8ToGbk(error) + Gbk("），已停止记录，搜索照常进行"));
            break;
          }
          continue;
        }
        LibraryWriteCounts counts;
        const int code = writer.Write(batches, counts, error);
        const auto taken = static_cast<int64_t>(batches.size());
        batches.clear();  // the rows are freed here, not under the lock
        if (code != SQLITE_OK) {
          const int primary = code & 0xFF;
          const Text message = primary == SQLITE_FULL
                                   ? Gbk("磁盘空间已满，选品库已停止记录，搜索照常进行")
                                   : Gbk("选品库写入失败（") + Utf8ToGbk(error) + Gbk("），已停止记录，搜索照常进行");
          {
            std::lock_guard lock(mutex_);
            doneWith_ += taken;
          }
          EndRecording(primary == SQLITE_FULL ? LibraryFault::kDiskFull : LibraryFault::kWriteFailed, message);
          break;
        }
        // Told before Flush() returns for these batches.
        if (options_.onNewItems && !counts.newItemKeys.empty()) options_.onNewItems(std::move(counts.newItemKeys));
        {
          std::lock_guard lock(mutex_);
          doneWith_ += taken;
          committed_ += taken;
          counts_.rowsRecorded += counts.rowsRecorded;
          counts_.rowsWithoutId += counts.rowsWithoutId;
          counts_.newItems += counts.newItems;
          counts_.historyEntries += counts.historyEntries;
        }
        drained_.notify_all();
      }
      // The query planner's statistics, kept fresh at a bounded cost as
      // SQLite advises before a connection closes.
      opening.db.Execute("PRAGMA analysis_limit = 400; PRAGMA optimize;");
    }
  } catch (const std::exception& e) {
    EndRecording(LibraryFault::kOther, Gbk("选品库出错（") + Utf8ToGbk(e.what()) + Gbk("），已停止记录"));
  } catch (...) {
    EndRecording(LibraryFault::kOther, Gbk("选品库出错，已停止记录"));
  }
  // Stopped: whatever comes later is dropped, and no one waits for it.
  std::deque<Clearing> clearings;
  {
    std::lock_guard lock(mutex_);
    accepting_ = false;
    doneWith_ += static_cast<int64_t>(queue_.size());
    queue_.clear();
    clearings.swap(clearings_);
    if (status_.state != RecorderState::kNotRecording) status_.state = RecorderState::kStopped;
  }
  drained_.notify_all();
  for (Clearing& clearing : clearings) clearing.done(false);
}
