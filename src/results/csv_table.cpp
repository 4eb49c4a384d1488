#include "results/csv_table.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "text/codepage.h"
#include "ui/whole_file.h"

namespace {

// Among in[from, to): 1 when a byte that makes a cell quoted comes first,
// -1 when the zero byte that ends a text does, 0 when neither is there.
int QuotingIn(const unsigned char* in, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const unsigned char c = in[i];
    if (c > ',') continue;
    if (c == '\0') return -1;
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return 1;
  }
  return 0;
}

// True when a cell must be quoted. The bytes looked for are ASCII up to ',',
// which no GBK character holds as its second byte, so the GBK text can be
// looked at before it is converted: sixteen bytes at a time, and byte by
// byte only where one of them is that low.
bool NeedsQuoting(std::string_view gbk) {
  const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
  const size_t n = gbk.size();
  const __m128i aboveComma = _mm_set1_epi8(',' + 1);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // Bytes above ',' are unchanged by the unsigned maximum with ',' + 1.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(block, aboveComma), block)) == 0xFFFF) continue;
    if (const int found = QuotingIn(in, i, i + 16)) return found > 0;
  }
  return QuotingIn(in, i, n) > 0;
}

// CSV records converted straight into one buffer, which is kept and reused
// from one batch of rows to the next.
class CsvRecords {
 public:
  void Bom() { Put("\xEF\xBB\xBF"); }

  void Record(const std::vector<Text>& cells, size_t columns) {
    static const Text kEmpty;
    for (size_t column = 0; column < columns; ++column) {
      if (column > 0) Put(",");
      Field(column < cells.size() ? cells[column] : kEmpty);
    }
    Put("\r\n");
  }

  void Record(const ListRowsRead::Entry& row, size_t columns) {
    for (size_t column = 0; column < columns; ++column) {
      if (column > 0) Put(",");
      Field(NumberedRowCell(row.cells, row.number, static_cast<int>(column), numberText_));
    }
    Put("\r\n");
  }

  std::string_view Bytes() const { return std::string_view(buffer_.data(), used_); }
  // Hands the records over: `out` gets the buffer and `outUsed` the bytes
  // of it in use; the buffer `out` had is filled next, as it is (no bytes
  // set again).
  void SwapInto(::Bytes& out, size_t& outUsed) {
    out.swap(buffer_);
    outUsed = used_;
    used_ = 0;
  }
  ::Bytes Take() {
    buffer_.resize(used_);
    used_ = 0;
    return std::move(buffer_);
  }

 private:
  char* Room(size_t bytes) {
    if (used_ + bytes > buffer_.size()) buffer_.resize(std::max(used_ + bytes, buffer_.size() * 2));
    return buffer_.data() + used_;
  }
  void Put(std::string_view ascii) {
    std::memcpy(Room(ascii.size()), ascii.data(), ascii.size());
    used_ += ascii.size();
  }

  void Field(std::string_view gbk) {
    if (!NeedsQuoting(gbk)) {
      used_ = static_cast<size_t>(GbkToUtf8Into(gbk, Room(GbkToUtf8Room(gbk.size()))) - buffer_.data());
      return;
    }
    const std::string utf8 = GbkToUtf8(gbk);
    char* out = Room(utf8.size() * 2 + 2);
    *out++ = '"';
    for (const char c : utf8) {
      if (c == '"') *out++ = '"';
      *out++ = c;
    }
    *out++ = '"';
    used_ = static_cast<size_t>(out - buffer_.data());
  }

  ::Bytes buffer_;
  size_t used_ = 0;  // bytes of buffer_ in use; the rest is room
  Text numberText_;
};

// Rows converted together and written as one piece, and how many pieces may
// stand converted, waiting for their turn to be written (about 1 MB each).
constexpr size_t kRowsPerBatch = 4096;
constexpr size_t kBatchesAhead = 8;

// The batches of `rows` converted on `converters` threads while this one
// writes them to `file` in order; false when a write failed.
class CsvBatches {
 public:
  CsvBatches(const ListRowsRead& rows, size_t columns, WholeFileWriter& file, TableExportProgress* progress)
      : rows_(rows),
        columns_(columns),
        file_(file),
        progress_(progress),
        slots_(kBatchesAhead),
        batches_((rows.size() + kRowsPerBatch - 1) / kRowsPerBatch) {}

  bool Write(size_t converters) {
    std::vector<std::thread> threads;
    for (size_t t = 0; t < converters; ++t) {
      try {
        threads.emplace_back([this] { Convert(); });
      } catch (const std::system_error&) {
        break;  // fewer threads, or none: then nothing is written
      }
    }
    std::unique_lock lock(mutex_);
    stopped_ = threads.empty();
    for (size_t batch = 0; batch < batches_ && !stopped_; ++batch) {
      Slot& slot = slots_[batch % kBatchesAhead];
      changed_.wait(lock, [&] { return slot.ready || stopped_; });
      if (stopped_) break;
      lock.unlock();
      const bool written = file_.Append(std::string_view(slot.bytes.data(), slot.used));
      if (progress_) progress_->RowsDone(std::min(rows_.size(), (batch + 1) * kRowsPerBatch));
      lock.lock();
      slot.ready = false;
      ++written_;
      stopped_ = stopped_ || !written;
      changed_.notify_all();
    }
    ok_ = ok_ && written_ == batches_;
    stopped_ = true;
    changed_.notify_all();
    lock.unlock();
    for (std::thread& thread : threads) thread.join();
    return ok_;
  }

 private:
  struct Slot {
    Bytes bytes;
    size_t used = 0;     // bytes of `bytes` that are records
    bool ready = false;  // converted and not yet written
  };

  // Takes the next batch not yet taken, converts it, and hands it over in its
  // slot once the batch that slot held before is written. Nothing escapes
  // the thread: a failure (memory) stops the whole export.
  void Convert() {
    try {
      // The thread's own buffer: converters never write next to each other.
      CsvRecords records;
      for (;;) {
        const size_t batch = next_.fetch_add(1);
        if (batch >= batches_) return;
        Slot& slot = slots_[batch % kBatchesAhead];
        {
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [&] { return batch < written_ + kBatchesAhead || stopped_; });
          if (stopped_) return;
        }
        const size_t last = std::min(rows_.size(), (batch + 1) * kRowsPerBatch);
        for (size_t row = batch * kRowsPerBatch; row < last; ++row) records.Record(rows_.At(row), columns_);
        {
          std::lock_guard lock(mutex_);
          records.SwapInto(slot.bytes, slot.used);
          slot.ready = true;
        }
        changed_.notify_all();
      }
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        ok_ = false;
      }
      changed_.notify_all();
    }
  }

  const ListRowsRead& rows_;
  const size_t columns_;
  WholeFileWriter& file_;
  TableExportProgress* progress_;
  std::vector<Slot> slots_;
  const size_t batches_;
  std::atomic<size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t written_ = 0;  // batches written, in order
  bool stopped_ = false;
  bool ok_ = true;
};

}  // namespace

// Every record has as many fields as there are titles, as strict readers
// require.
Bytes CsvTableBytes(const std::vector<Text>& titles, const std::vector<std::vector<Text>>& rows) {
  CsvRecords out;
  out.Bom();
  out.Record(titles, titles.size());
  for (const std::vector<Text>& row : rows) out.Record(row, titles.size());
  return out.Take();
}

Bytes CsvTableBytes(const std::vector<Text>& titles, const ListRowsRead& rows) {
  CsvRecords out;
  out.Bom();
  out.Record(titles, titles.size());
  for (size_t row = 0; row < rows.size(); ++row) out.Record(rows.At(row), titles.size());
  return out.Take();
}

bool WriteCsvTable(const std::string& path, const std::vector<Text>& titles, const ListRowsRead& rows,
                   TableExportProgress* progress) {
  WholeFileWriter file(path);
  CsvRecords head;
  head.Bom();
  head.Record(titles, titles.size());
  if (!file.Append(head.Bytes())) return false;
  // Converting is most of the work and splits well; the writes go on
  // meanwhile.
  const size_t converters = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  return CsvBatches(rows, titles.size(), file, progress).Write(converters) && file.Commit();
}
