#include "ui/qt/title_sort_keys.h"

#include <unicode/ucol.h>

#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>

#include "text/codepage.h"

namespace {

// Fewer texts than this per thread are done on one thread: starting another
// would cost more than it saves.
constexpr size_t kTextsPerThread = 20000;
constexpr size_t kMostThreads = 8;

// Runs work(0) .. work(threads - 1) at once, work(0) on this thread; returns
// when all are done. The first exception thrown reaches the caller.
void OnThreads(size_t threads, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> failures(threads);
  const auto run = [&](size_t share) {
    try {
      work(share);
    } catch (...) {
      failures[share] = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads);
  for (size_t share = 1; share < threads; ++share) {
    try {
      helpers.emplace_back(run, share);
    } catch (const std::system_error&) {
      run(share);  // no thread to be had: done here
    }
  }
  run(0);
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// The ICU collator QCollator(QLocale(QLocale::Chinese, QLocale::China))
// opens and sets up (Qt's qcollator_icu.cpp): by the locale's BCP 47 name
// with "_" between its parts, normalization on, the default strength
// (QCollator is case-sensitive unless told otherwise), no numeric mode (as
// SortedOrder always asked), punctuation not ignored. Null when ICU cannot
// open it, where QCollator's keys are all empty, and so equal.
Collator OpenCollator() {
  const std::string name = [] {
    std::string bcp47 = QLocale(QLocale::Chinese, QLocale::China).bcp47Name().toStdString();
    std::replace(bcp47.begin(), bcp47.end(), '-', '_');
    return bcp47;
  }();
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open(name.c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  const std::pair<UColAttribute, UColAttributeValue> settings[] = {
      {UCOL_NORMALIZATION_MODE, UCOL_ON},
      {UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH},
      {UCOL_NUMERIC_COLLATION, UCOL_OFF},
      {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE},
  };
  for (const auto& [attribute, value] : settings) {
    status = U_ZERO_ERROR;
    ucol_setAttribute(collator.get(), attribute, value, &status);
  }
  return collator;
}

// A collator of its own for the calling thread (ICU's collators are not to
// be shared), cloned from one opened once: opening loads the Chinese
// tailoring, which takes far longer than a clone.
Collator CollatorForThisThread() {
  static const Collator model = OpenCollator();
  if (!model) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
  Collator clone(ucol_clone(model.get(), &status));
#else
  Collator clone(ucol_safeClone(model.get(), nullptr, nullptr, &status));
#endif
  if (U_FAILURE(status)) return OpenCollator();
  return clone;
}

// Sort keys one after another in one growing block.
class KeyBlock {
 public:
  // Room for `bytes` more bytes at the end.
  uint8_t* Room(size_t bytes) {
    if (used_ + bytes > capacity_) {
      const size_t capacity = std::max(used_ + bytes, capacity_ * 2);
      auto grown = std::make_unique_for_overwrite<uint8_t[]>(capacity);
      if (used_ > 0) std::memcpy(grown.get(), data_.get(), used_);
      data_ = std::move(grown);
      capacity_ = capacity;
    }
    return data_.get() + used_;
  }
  void Keep(size_t bytes) { used_ += bytes; }
  size_t used() const { return used_; }
  const uint8_t* data() const { return data_.get(); }

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

// A distinct text's sort key: its first 8 bytes packed big-endian (zeros
// past its end), so that most comparisons need no more, and the whole key
// with its terminating zero. ICU's keys hold no other zero byte, so
// comparing them with memcmp orders them as QCollatorSortKey's strcmp does.
struct Key {
  uint64_t prefix = 0;
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  uint32_t text = 0;  // the distinct text's number over all threads
};

int CompareKeys(const Key& a, const Key& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
  const int bytes = std::memcmp(a.bytes, b.bytes, std::min(a.size, b.size));
  if (bytes != 0) return bytes;
  return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
}

bool KeyBefore(const Key& a, const Key& b) { return CompareKeys(a, b) < 0; }

uint64_t PackedPrefix(const uint8_t* bytes, size_t size) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) prefix = prefix << 8 | (i < size ? bytes[i] : 0);
  return prefix;
}

// The distinct texts among one thread's share, numbered as first met.
class DistinctTexts {
 public:
  DistinctTexts() : table_(1024) {}

  uint32_t Number(std::string_view text) {
    if ((texts_.size() + 1) * 2 > table_.size()) Grow();
    const size_t hash = std::hash<std::string_view>{}(text);
    const uint32_t tag = static_cast<uint32_t>(hash >> 32);
    const size_t mask = table_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = table_[at];
      if (slot.numberPlusOne == 0) {
        slot = {tag, static_cast<uint32_t>(texts_.size() + 1)};
        texts_.push_back(text);
        hashes_.push_back(hash);
        return slot.numberPlusOne - 1;
      }
      if (slot.tag == tag && texts_[slot.numberPlusOne - 1] == text) return slot.numberPlusOne - 1;
    }
  }
  const std::vector<std::string_view>& texts() const { return texts_; }

 private:
  struct Slot {
    uint32_t tag = 0;
    uint32_t numberPlusOne = 0;  // 0: empty
  };
  void Grow() {
    std::vector<Slot> table(table_.size() * 2);
    const size_t mask = table.size() - 1;
    for (size_t number = 0; number < texts_.size(); ++number) {
      size_t at = hashes_[number] & mask;
      while (table[at].numberPlusOne != 0) at = (at + 1) & mask;
      table[at] = {static_cast<uint32_t>(hashes_[number] >> 32), static_cast<uint32_t>(number + 1)};
    }
    table_.swap(table);
  }

  std::vector<Slot> table_;
  std::vector<std::string_view> texts_;
  std::vector<size_t> hashes_;
};

// One thread's part of the work: rows first .. last - 1.
struct Share {
  size_t first = 0;
  size_t last = 0;
  DistinctTexts distinct;
  uint32_t firstText = 0;  // the number over all threads of its first distinct text
  KeyBlock block;
  std::vector<Key> keys;  // its distinct texts' keys, sorted
  std::vector<uint32_t> rankCounts;
};

// The sort keys of a share's distinct texts, sorted.
void MakeKeys(Share& share) {
  const Collator collator = CollatorForThisThread();
  const std::vector<std::string_view>& texts = share.distinct.texts();
  std::vector<size_t> offsets(texts.size());
  share.keys.resize(texts.size());
  for (size_t number = 0; number < texts.size(); ++number) {
    const std::u16string utf16 = GbkToUtf16(texts[number]);
    const auto* chars = reinterpret_cast<const UChar*>(utf16.data());
    const auto length = static_cast<int32_t>(utf16.size());
    int32_t size = 0;
    if (collator) {
      int32_t room = 32 + 4 * length;
      size = ucol_getSortKey(collator.get(), chars, length, share.block.Room(room), room);
      if (size > room) size = ucol_getSortKey(collator.get(), chars, length, share.block.Room(size), size);
    }
    offsets[number] = share.block.used();
    share.block.Keep(static_cast<size_t>(size));
    share.keys[number].size = static_cast<uint32_t>(size);
    share.keys[number].text = share.firstText + static_cast<uint32_t>(number);
  }
  for (size_t number = 0; number < texts.size(); ++number) {
    Key& key = share.keys[number];
    key.bytes = share.block.data() + offsets[number];
    key.prefix = PackedPrefix(key.bytes, key.size);
  }
  std::sort(share.keys.begin(), share.keys.end(), KeyBefore);
}

}  // namespace

size_t CoresFor(size_t count) {
  const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  return std::clamp<size_t>(count / kTextsPerThread, 1, cores);
}

void OnEveryCore(size_t count, const std::function<void(size_t first, size_t last)>& work) {
  const size_t threads = CoresFor(count);
  OnThreads(threads, [&](size_t t) { work(count * t / threads, count * (t + 1) / threads); });
}

std::vector<int> CollatedOrder(size_t count, const std::function<std::string_view(size_t)>& text, bool descending) {
  std::vector<int> order(count);
  if (count == 0) return order;
  const size_t threads = CoresFor(count);
  std::vector<Share> shares(threads);
  for (size_t t = 0; t < threads; ++t) {
    shares[t].first = count * t / threads;
    shares[t].last = count * (t + 1) / threads;
  }
  // Each row's text's number within its share, later its rank.
  std::vector<uint32_t> rowValue(count);

  // The distinct texts of each share.
  OnThreads(threads, [&](size_t t) {
    Share& share = shares[t];
    for (size_t row = share.first; row < share.last; ++row) rowValue[row] = share.distinct.Number(text(row));
  });
  size_t distinctCount = 0;
  for (Share& share : shares) {
    share.firstText = static_cast<uint32_t>(distinctCount);
    distinctCount += share.distinct.texts().size();
  }

  // Their keys, sorted within each share, then merged. A text met in two
  // shares has a key in each: equal keys are ranked alike below.
  OnThreads(threads, [&](size_t t) { MakeKeys(shares[t]); });
  std::vector<Key> keys = std::move(shares[0].keys);
  for (size_t t = 1; t < threads; ++t) {
    std::vector<Key> merged(keys.size() + shares[t].keys.size());
    std::merge(keys.begin(), keys.end(), shares[t].keys.begin(), shares[t].keys.end(), merged.begin(), KeyBefore);
    keys.swap(merged);
    std::vector<Key>().swap(shares[t].keys);
  }

  // The rank of each distinct text: equal keys share one. Descending, the
  // ranks count from the other end.
  std::vector<uint32_t> rankOfText(distinctCount);
  uint32_t ranks = 0;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k > 0 && CompareKeys(keys[k - 1], keys[k]) != 0) ++ranks;
    rankOfText[keys[k].text] = ranks;
  }
  ++ranks;
  std::vector<Key>().swap(keys);
  if (descending)
    for (uint32_t& rank : rankOfText) rank = ranks - 1 - rank;

  // A stable counting sort of the rows by rank: each share counts its rows
  // per rank, and places them after the same rank's rows of the shares
  // before it.
  OnThreads(threads, [&](size_t t) {
    Share& share = shares[t];
    share.rankCounts.assign(ranks, 0);
    for (size_t row = share.first; row < share.last; ++row) {
      const uint32_t rank = rankOfText[share.firstText + rowValue[row]];
      rowValue[row] = rank;
      ++share.rankCounts[rank];
    }
  });
  size_t position = 0;
  for (uint32_t rank = 0; rank < ranks; ++rank) {
    for (Share& share : shares) {
      const uint32_t rows = share.rankCounts[rank];
      share.rankCounts[rank] = static_cast<uint32_t>(position);
      position += rows;
    }
  }
  OnThreads(threads, [&](size_t t) {
    Share& share = shares[t];
    for (size_t row = share.first; row < share.last; ++row)
      order[share.rankCounts[rowValue[row]]++] = static_cast<int>(row);
  });
  return order;
}
