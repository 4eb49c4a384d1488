#include "ui/qt/title_sort_keys.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <QLocale>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

#include "text/codepage.h"

namespace {

// Fewer texts than this per thread are done on one thread: starting another
// would cost more than it saves.
constexpr size_t kTextsPerThread = 20000;
constexpr size_t kMostThreads = 8;
// Key bytes taken at a time: one packed 64-bit number.
constexpr int32_t kPartBytes = 8;
// Rounds of "skip the common start, take the next key bytes" a group of
// tied texts gets before its texts' whole keys are made instead.
constexpr int kMostRounds = 4;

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

// Stretch s of n over `count` items starts here.
size_t StretchStart(size_t count, size_t s, size_t n) { return count * s / n; }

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

const Collator& ModelCollator() {
  static const Collator model = OpenCollator();
  return model;
}

// A collator of its own for the calling thread (ICU's collators are not to
// be shared), cloned from one opened once: opening loads the Chinese
// tailoring, which takes far longer than a clone.
Collator CollatorForThisThread() {
  const Collator& model = ModelCollator();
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

// GBK to UTF-16 exactly as GbkToUtf16 converts, from a table of what it
// makes of every byte and byte pair: there each GBK character becomes one
// UTF-16 unit, whatever surrounds it, so a text is converted a character at
// a time without a string of its own. Should GbkToUtf16 ever work otherwise,
// the table is not used.
class GbkDecoder {
 public:
  static const GbkDecoder& Get() {
    static const GbkDecoder decoder;
    return decoder;
  }

  // Whether Decode converts as GbkToUtf16 does; else that is to be used.
  bool usable() const { return usable_; }

  // Writes `gbk` in UTF-16 to `out`, room for gbk.size() units (a GBK
  // character is at least one byte); returns the number of units.
  size_t Decode(std::string_view gbk, char16_t* out) const {
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const size_t n = gbk.size();
    char16_t* to = out;
    for (size_t i = 0; i < n;) {
      const unsigned char byte = in[i];
      if (byte == 0) break;  // the end, for GbkToUtf16 too
      if (byte < 0x80) {
        *to++ = byte;
        ++i;
      } else if (const char16_t pair = i + 1 < n ? pairs_[(byte - 0x80) << 8 | in[i + 1]] : 0; pair != 0) {
        *to++ = pair;
        i += 2;
      } else {
        *to++ = single_[byte - 0x80];
        ++i;
      }
    }
    return static_cast<size_t>(to - out);
  }

 private:
  GbkDecoder() : pairs_(0x80 << 8) {
    for (int byte = 1; byte < 0x80; ++byte)
      usable_ = usable_ && GbkToUtf16(std::string(1, static_cast<char>(byte))) == std::u16string(1, byte);
    for (int lead = 0x80; usable_ && lead < 0x100; ++lead) {
      const std::u16string alone = GbkToUtf16(std::string(1, static_cast<char>(lead)));
      usable_ = alone.size() == 1;
      if (usable_) single_[lead - 0x80] = alone[0];
      for (int trail = 1; usable_ && trail < 0x100; ++trail) {
        const std::u16string both = GbkToUtf16(std::string{static_cast<char>(lead), static_cast<char>(trail)});
        if (both.size() == 1 && both[0] != 0) {
          pairs_[(lead - 0x80) << 8 | trail] = both[0];  // one character
        } else {
          usable_ = both.size() >= 2 && both[0] == alone[0];  // two
        }
      }
    }
  }

  bool usable_ = true;
  char16_t single_[0x80] = {};
  std::vector<char16_t> pairs_;  // [lead - 0x80][trail]; 0: the two bytes are no character
};

// Where a text may be cut in two so that its collation elements are those
// of the two pieces one after the other. Then two texts that start alike up
// to such a cut compare as what follows the cut compares (level by level,
// their weights up to the cut are the same), which is how a group of titles
// sharing a long start ("2024新款…") is ordered by their ends alone.
//
// A character is plain when normalization leaves it and its neighbours
// alone (no canonical decomposition, combining class 0) and it is no
// surrogate. What else makes characters collate otherwise than alone, a
// contraction ("重庆" read as a word) or a prefix rule (a middle dot after l,
// "l·"), needs the first two characters of its string side by side, so a
// plain stretch without such a pair has none: a text is cut in it, far
// enough before the first pair or character that is not plain.
class CutRules {
 public:
  static const CutRules& Get() {
    static const CutRules rules;
    return rules;
  }

  // Where the plain start of `text` ends: the first unit from `from` on
  // (those before it are plain) that is not plain or that makes with the
  // one before it the start of a contraction or a prefix rule, or `until`.
  size_t PlainUntil(const char16_t* text, size_t from, size_t until) const {
    uint8_t before = from > 0 ? kinds_[text[from - 1]] : 0;
    for (size_t at = from; at < until; ++at) {
      const uint8_t kind = kinds_[text[at]];
      if (!(kind & kPlain) || ((before & kStartsString) && StartsString(text[at - 1], text[at]))) return at;
      before = kind;
    }
    return until;
  }
  // A text may be cut anywhere in its plain start, but for the last
  // `LookBack()` units when it is not plain throughout: the unit after may
  // reach back that far (one unit for a normalization, as many as a string
  // of a contraction or a prefix rule has but one).
  uint32_t LookBack() const { return lookBack_; }

 private:
  CutRules() {
    const Collator& collator = ModelCollator();
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    for (uint32_t c = 0; c < 0x10000; ++c) {
      if (collator && U_SUCCESS(status) && !U16_IS_SURROGATE(c) && (c & 0xFFFE) != 0xFFFE &&
          unorm2_isInert(nfd, static_cast<UChar32>(c)))
        kinds_[c] = kPlain;
    }
    if (!collator) return;
    // Contractions, and the collator's prefix rules written as the
    // characters before and then the one whose mapping depends on them.
    USet* strings = uset_openEmpty();
    status = U_ZERO_ERROR;
    ucol_getContractionsAndExpansions(collator.get(), strings, nullptr, true, &status);
    if (U_FAILURE(status)) kinds_.fill(0);
    for (int32_t item = 0; U_SUCCESS(status) && item < uset_getItemCount(strings); ++item) {
      UChar32 from = 0, to = 0;
      UChar string[64];
      UErrorCode itemStatus = U_ZERO_ERROR;
      const int32_t length = uset_getItem(strings, item, &from, &to, string, 64, &itemStatus);
      if (U_FAILURE(itemStatus)) {  // a string longer than any known: nothing is cut
        kinds_.fill(0);
        break;
      }
      if (length < 2) continue;  // code points, no string
      kinds_[string[0]] |= kStartsString;
      pairs_.push_back(static_cast<uint32_t>(string[0]) << 16 | string[1]);
      lookBack_ = std::max(lookBack_, static_cast<uint32_t>(length - 1));
    }
    uset_close(strings);
    std::sort(pairs_.begin(), pairs_.end());
  }

  bool StartsString(char16_t first, char16_t second) const {
    return std::binary_search(pairs_.begin(), pairs_.end(), static_cast<uint32_t>(first) << 16 | second);
  }

  static constexpr uint8_t kPlain = 1;
  static constexpr uint8_t kStartsString = 2;
  std::array<uint8_t, 0x10000> kinds_ = {};  // per UTF-16 unit
  std::vector<uint32_t> pairs_;              // first unit << 16 | second unit
  uint32_t lookBack_ = 1;                    // the longest string's length but one, at least 1
};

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
  void Clear() { used_ = 0; }

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

// A text's whole sort key, the one QCollator::sortKey makes, with its
// terminating zero, appended to `block`; returns its size.
uint32_t AppendSortKey(UCollator* collator, const char16_t* chars, uint32_t length, KeyBlock& block) {
  if (!collator) return 0;
  const auto* text = reinterpret_cast<const UChar*>(chars);
  int32_t room = 32 + 4 * static_cast<int32_t>(length);
  int32_t size = ucol_getSortKey(collator, text, static_cast<int32_t>(length), block.Room(room), room);
  if (size > room) size = ucol_getSortKey(collator, text, static_cast<int32_t>(length), block.Room(size), size);
  block.Keep(static_cast<size_t>(size));
  return static_cast<uint32_t>(size);
}

// A distinct text in the sort: its place in the order worked out so far.
// `part` holds the first kPartBytes bytes of the sort key of the text's end
// being looked at, big-endian, zeros past the key's end; ICU's keys hold no
// zero byte but the last, so packed parts compare as the keys' starts do,
// and two equal parts of keys that ended within them are equal keys.
struct Item {
  uint64_t part = 0;
  uint32_t text = 0;
  bool ended = false;  // the key ended within `part`
};

struct PartBefore {
  bool operator()(const Item& a, const Item& b) const { return a.part < b.part; }
};

// Sorts items by their parts, a byte at a time from the last (a radix
// sort: for the many, it takes a fraction of a comparison sort's time),
// passing over the bytes in which they all agree.
void SortByParts(Item* items, size_t count) {
  if (count < 1024) {
    std::sort(items, items + count, PartBefore());
    return;
  }
  std::vector<std::array<size_t, 256>> counts(kPartBytes);
  for (size_t i = 0; i < count; ++i)
    for (int byte = 0; byte < kPartBytes; ++byte) ++counts[byte][items[i].part >> (8 * byte) & 0xFF];
  auto scratch = std::make_unique_for_overwrite<Item[]>(count);
  Item* from = items;
  Item* to = scratch.get();
  for (int byte = 0; byte < kPartBytes; ++byte) {
    std::array<size_t, 256>& places = counts[byte];
    if (std::find(places.begin(), places.end(), count) != places.end()) continue;  // all alike
    size_t place = 0;
    for (size_t& bucket : places) place += std::exchange(bucket, place);
    for (size_t i = 0; i < count; ++i) to[places[from[i].part >> (8 * byte) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != items) std::copy(from, from + count, items);
}

// The first key bytes of text[0, length) (ucol_nextSortKeyPart gives the
// sort key's bytes from its start, without its terminating zero, and stops
// making the key when it has them).
Item KeyPart(UCollator* collator, const char16_t* chars, uint32_t length, uint32_t text) {
  Item item;
  item.text = text;
  int32_t size = 0;
  uint8_t bytes[kPartBytes];
  if (collator) {
    UCharIterator iterator;
    uiter_setString(&iterator, reinterpret_cast<const UChar*>(chars), static_cast<int32_t>(length));
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    size = ucol_nextSortKeyPart(collator, &iterator, state, bytes, kPartBytes, &status);
    if (U_FAILURE(status)) size = 0;
  }
  for (int32_t i = 0; i < kPartBytes; ++i) item.part = item.part << 8 | (i < size ? bytes[i] : 0);
  item.ended = size < kPartBytes;
  return item;
}

// A stretch of items [first, last) that tie so far: every one of their
// texts starts with the same `offset` units, and the sort keys of what
// follows start with the same kPartBytes bytes (round 0: nothing known).
struct Run {
  size_t first = 0;
  size_t last = 0;
  uint32_t offset = 0;
  int round = 0;
};

// Orders the distinct texts: sorts the items and marks which of them have
// the same key as the one before.
class Ordering {
 public:
  Ordering(std::vector<std::u16string_view> texts, size_t threads)
      : texts_(std::move(texts)),
        plainStarts_(texts_.size()),
        items_(texts_.size()),
        tied_(texts_.size()),
        threads_(threads) {}

  // The items sorted, and which tie with the one before them.
  void Work() {
    for (size_t i = 0; i < items_.size(); ++i) items_[i].text = static_cast<uint32_t>(i);
    Resolve({Run{0, items_.size(), 0, 0}});
  }
  const std::vector<Item>& items() const { return items_; }
  const std::vector<uint8_t>& tied() const { return tied_; }

 private:
  std::u16string_view Text(const Item& item) const { return texts_[item.text]; }

  // Each run ordered: the big ones one after another with every thread on
  // each, the others shared out among the threads.
  void Resolve(const std::vector<Run>& runs) {
    const size_t big = threads_ > 1 ? 2 * kTextsPerThread : SIZE_MAX;
    std::vector<Run> small;
    for (const Run& run : runs) {
      if (run.last - run.first >= big) {
        ResolveShared(run);
      } else {
        small.push_back(run);
      }
    }
    if (small.empty()) return;
    std::atomic<size_t> next = 0;
    OnThreads(small.size() > 1 ? threads_ : 1, [&](size_t) {
      const Collator collator = CollatorForThisThread();
      KeyBlock block;
      for (size_t r = next++; r < small.size(); r = next++) ResolveAlone(small[r], collator.get(), block);
    });
  }

  // Whether the run's items are all alike already: their parts are equal
  // and their keys ended within them.
  bool AllEqual(const Run& run) const { return run.round > 0 && items_[run.first].ended; }

  // The last place up to `most` where text `text` may be cut. How much of
  // its start is plain is found out as far as asked for and kept: most
  // texts are never asked, only those that tie.
  uint32_t CutLimit(uint32_t text, uint32_t most) {
    const CutRules& rules = CutRules::Get();
    const std::u16string_view chars = texts_[text];
    uint32_t& known = plainStarts_[text];
    uint32_t plain = known & ~kNotPlainAfter;
    const size_t wanted = std::min<size_t>(chars.size(), size_t{most} + rules.LookBack());
    if (!(known & kNotPlainAfter) && plain < wanted) {
      plain = static_cast<uint32_t>(rules.PlainUntil(chars.data(), plain, wanted));
      known = plain | (plain < wanted ? kNotPlainAfter : 0);
    }
    if (!(known & kNotPlainAfter)) return most;  // plain throughout, or far enough past `most`
    return std::min(most, plain > rules.LookBack() ? plain - rules.LookBack() : 0);
  }

  // How many units from `from` on a and b have alike, `most` at most (and
  // no more than either has).
  static uint32_t SameUnits(std::u16string_view a, std::u16string_view b, uint32_t from, uint32_t most) {
    most = static_cast<uint32_t>(std::min<size_t>({most, a.size(), b.size()}));
    uint32_t same = from;
    for (uint64_t x, y; same + 4 <= most; same += 4) {  // four units at a time
      std::memcpy(&x, a.data() + same, sizeof x);
      std::memcpy(&y, b.data() + same, sizeof y);
      if (x != y) break;
    }
    while (same < most && a[same] == b[same]) ++same;
    return same;
  }

  uint32_t FirstCutLimit(const Run& run) {
    const uint32_t first = items_[run.first].text;
    return CutLimit(first, static_cast<uint32_t>(texts_[first].size()));
  }

  // The offset of the run's next round: how far its texts all start alike
  // where they may be cut, over items [first, last); the run's first text
  // may be cut up to `firstLimit`.
  uint32_t CommonStart(const Run& run, size_t first, size_t last, uint32_t firstLimit) {
    const std::u16string_view reference = Text(items_[run.first]);
    uint32_t common = firstLimit;
    for (size_t i = first; i < last && common > run.offset; ++i) {
      const uint32_t same = SameUnits(reference, Text(items_[i]), run.offset, common);
      common = same > run.offset ? CutLimit(items_[i].text, same) : same;
    }
    return common;
  }

  bool NextRoundByParts(const Run& run, uint32_t common) const {
    return run.round == 0 || (common > run.offset && run.round < kMostRounds);
  }

  // Marks the ties among [first, last) (the first's tie with the item
  // before it is known already) and lists the runs of two or more.
  void MarkTies(size_t first, size_t last, uint32_t offset, int round, std::vector<Run>& runs) {
    size_t start = first;
    for (size_t i = first + 1; i <= last; ++i) {
      const bool same = i < last && items_[i].part == items_[i - 1].part;
      if (i < last) tied_[i] = same;
      if (!same) {
        if (i - start > 1) runs.push_back({start, i, offset, round + 1});
        start = i;
      }
    }
  }

  void ResolveAlone(const Run& run, UCollator* collator, KeyBlock& block) {
    if (AllEqual(run)) return;
    const uint32_t common = CommonStart(run, run.first, run.last, FirstCutLimit(run));
    if (!NextRoundByParts(run, common)) {
      OrderByWholeKeys(run, collator, &block);
      return;
    }
    for (size_t i = run.first; i < run.last; ++i) items_[i] = PartAfter(collator, items_[i], common);
    SortByParts(items_.data() + run.first, run.last - run.first);
    std::vector<Run> runs;
    MarkTies(run.first, run.last, common, run.round, runs);
    for (const Run& next : runs) ResolveAlone(next, collator, block);
  }

  void ResolveShared(const Run& run) {
    if (AllEqual(run)) return;
    const size_t count = run.last - run.first;
    std::vector<uint32_t> commons(threads_);
    const uint32_t firstLimit = FirstCutLimit(run);
    OnThreads(threads_, [&](size_t t) {
      commons[t] = CommonStart(run, run.first + StretchStart(count, t, threads_),
                               run.first + StretchStart(count, t + 1, threads_), firstLimit);
    });
    const uint32_t common = *std::min_element(commons.begin(), commons.end());
    if (!NextRoundByParts(run, common)) {
      OrderByWholeKeys(run, nullptr, nullptr);
      return;
    }
    OnThreads(threads_, [&](size_t t) {
      const Collator collator = CollatorForThisThread();
      for (size_t i = run.first + StretchStart(count, t, threads_);
           i < run.first + StretchStart(count, t + 1, threads_); ++i)
        items_[i] = PartAfter(collator.get(), items_[i], common);
    });
    SortOnThreads(items_.data() + run.first, count, PartBefore(), SortByParts);
    std::vector<Run> runs;
    MarkTies(run.first, run.last, common, run.round, runs);
    Resolve(runs);
  }

  Item PartAfter(UCollator* collator, const Item& item, uint32_t offset) const {
    const std::u16string_view text = Text(item);
    return KeyPart(collator, text.data() + offset, static_cast<uint32_t>(text.size()) - offset, item.text);
  }

  // Sorts count items from `first` on `threads_` threads: each sorts its
  // stretch with sort(first, count), then the stretches are merged.
  template <class T, class Less, class Sort>
  void SortOnThreads(T* first, size_t count, Less less, Sort sort) const {
    const size_t threads = count >= 2 * kTextsPerThread ? threads_ : 1;
    OnThreads(threads, [&](size_t t) {
      const size_t from = StretchStart(count, t, threads);
      sort(first + from, StretchStart(count, t + 1, threads) - from);
    });
    for (size_t s = 1; s < threads; ++s) {
      std::inplace_merge(first, first + StretchStart(count, s, threads), first + StretchStart(count, s + 1, threads),
                         less);
    }
  }

  // The last resort, exact whatever the texts: the run ordered by the whole
  // sort keys of its texts from the run's offset on, made with `collator`
  // into `block` on this thread, or on every thread with their own.
  void OrderByWholeKeys(const Run& run, UCollator* collator, KeyBlock* block) {
    struct Keyed {
      Item item;
      const uint8_t* key = nullptr;
      uint32_t size = 0;
    };
    const size_t count = run.last - run.first;
    const size_t threads = block ? 1 : threads_;
    std::vector<Keyed> keyed(count);
    std::vector<KeyBlock> blocks(block ? 0 : threads);
    OnThreads(threads, [&](size_t t) {
      const Collator own = block ? nullptr : CollatorForThisThread();
      KeyBlock& keys = block ? *block : blocks[t];
      keys.Clear();
      const size_t first = StretchStart(count, t, threads);
      const size_t last = StretchStart(count, t + 1, threads);
      for (size_t k = first; k < last; ++k) {
        const Item& item = items_[run.first + k];
        const std::u16string_view end = Text(item).substr(run.offset);
        keyed[k].item = item;
        keyed[k].size =
            AppendSortKey(block ? collator : own.get(), end.data(), static_cast<uint32_t>(end.size()), keys);
      }
      // The block is whole now: where each key is in it.
      const uint8_t* key = keys.data();
      for (size_t k = first; k < last; key += keyed[k++].size) keyed[k].key = key;
    });
    const auto compare = [](const Keyed& a, const Keyed& b) {
      const int bytes = std::memcmp(a.key, b.key, std::min(a.size, b.size));
      if (bytes != 0) return bytes;
      return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
    };
    const auto before = [&](const Keyed& a, const Keyed& b) { return compare(a, b) < 0; };
    SortOnThreads(keyed.data(), count, before, [&](Keyed* from, size_t n) { std::sort(from, from + n, before); });
    for (size_t k = 0; k < count; ++k) {
      items_[run.first + k] = keyed[k].item;
      if (k > 0) tied_[run.first + k] = compare(keyed[k - 1], keyed[k]) == 0;
    }
  }

  std::vector<std::u16string_view> texts_;
  // How many units from the start of each text are known to be plain, and
  // whether the next is known not to be.
  static constexpr uint32_t kNotPlainAfter = 1u << 31;
  std::vector<uint32_t> plainStarts_;
  std::vector<Item> items_;
  std::vector<uint8_t> tied_;  // item i has the same key as item i - 1
  size_t threads_;
};

// Texts in UTF-16, converted from GBK, one after another in blocks that
// never move.
class Utf16Texts {
 public:
  std::u16string_view Add(std::string_view gbk) {
    const GbkDecoder& decoder = GbkDecoder::Get();
    if (!decoder.usable()) {
      const std::u16string utf16 = GbkToUtf16(gbk);
      char16_t* to = Room(utf16.size());
      std::copy(utf16.begin(), utf16.end(), to);
      return Keep(to, utf16.size());
    }
    char16_t* to = Room(gbk.size());
    return Keep(to, decoder.Decode(gbk, to));
  }

 private:
  static constexpr size_t kBlockUnits = 1 << 18;

  char16_t* Room(size_t units) {
    if (units > left_) {
      const size_t size = std::max(units, kBlockUnits);
      blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
      next_ = blocks_.back().get();
      left_ = size;
    }
    return next_;
  }
  std::u16string_view Keep(char16_t* at, size_t units) {
    next_ += units;
    left_ -= units;
    return {at, units};
  }

  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  char16_t* next_ = nullptr;
  size_t left_ = 0;
};

// The distinct texts among one thread's share, numbered as first met, and
// converted to UTF-16 then, while their bytes are at hand.
class DistinctTexts {
 public:
  // Room for `rows` texts, all different at worst: the table never grows.
  explicit DistinctTexts(size_t rows) : table_(std::bit_ceil(2 * rows + 2)) {
    texts_.reserve(rows);
    utf16_.reserve(rows);
  }

  // The numbers of the texts of rows first .. last - 1, into numbers[row].
  // A batch of texts is hashed and their slots fetched ahead before any is
  // looked up: a table for a million texts is far bigger than the caches.
  void NumberRows(size_t first, size_t last, const std::function<std::string_view(size_t)>& text, uint32_t* numbers) {
    constexpr size_t kBatch = 16;
    std::string_view batch[kBatch];
    size_t hashes[kBatch];
    const size_t mask = table_.size() - 1;
    for (size_t row = first; row < last; row += kBatch) {
      const size_t count = std::min(kBatch, last - row);
      for (size_t k = 0; k < count; ++k) {
        batch[k] = text(row + k);
        hashes[k] = std::hash<std::string_view>{}(batch[k]);
        __builtin_prefetch(&table_[hashes[k] & mask]);
      }
      for (size_t k = 0; k < count; ++k) numbers[row + k] = Number(batch[k], hashes[k]);
    }
  }
  size_t size() const { return texts_.size(); }
  const std::vector<std::u16string_view>& utf16() const { return utf16_; }

 private:
  uint32_t Number(std::string_view text, size_t hash) {
    const uint32_t tag = static_cast<uint32_t>(hash >> 32);
    const size_t mask = table_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = table_[at];
      if (slot.numberPlusOne == 0) {
        slot = {tag, static_cast<uint32_t>(texts_.size() + 1)};
        texts_.push_back(text);
        utf16_.push_back(converted_.Add(text));
        return slot.numberPlusOne - 1;
      }
      if (slot.tag == tag && texts_[slot.numberPlusOne - 1] == text) return slot.numberPlusOne - 1;
    }
  }

  struct Slot {
    uint32_t tag = 0;
    uint32_t numberPlusOne = 0;  // 0: empty
  };
  std::vector<Slot> table_;
  std::vector<std::string_view> texts_;
  Utf16Texts converted_;
  std::vector<std::u16string_view> utf16_;
};

// One thread's part of the work: rows first .. last - 1.
struct Share {
  Share(size_t first, size_t last) : first(first), last(last), distinct(last - first) {}
  size_t first = 0;
  size_t last = 0;
  DistinctTexts distinct;
  uint32_t firstText = 0;  // the number over all threads of its first distinct text
  std::vector<uint32_t> rankCounts;
};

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
  std::vector<std::unique_ptr<Share>> shares(threads);
  // Each row's text's number within its share, later its rank.
  std::vector<uint32_t> rowValue(count);

  // The distinct texts of each share.
  OnThreads(threads, [&](size_t t) {
    shares[t] = std::make_unique<Share>(StretchStart(count, t, threads), StretchStart(count, t + 1, threads));
    shares[t]->distinct.NumberRows(shares[t]->first, shares[t]->last, text, rowValue.data());
  });
  size_t distinctCount = 0;
  for (auto& share : shares) {
    share->firstText = static_cast<uint32_t>(distinctCount);
    distinctCount += share->distinct.size();
  }
  // A text met in two shares is there twice: the two tie below.
  std::vector<std::u16string_view> texts(distinctCount);
  OnThreads(threads, [&](size_t t) {
    const std::vector<std::u16string_view>& utf16 = shares[t]->distinct.utf16();
    std::copy(utf16.begin(), utf16.end(), texts.begin() + shares[t]->firstText);
  });
  Ordering ordering(std::move(texts), CoresFor(distinctCount));
  ordering.Work();

  // The rank of each distinct text: equal keys share one. Descending, the
  // ranks count from the other end.
  std::vector<uint32_t> rankOfText(distinctCount);
  uint32_t ranks = 0;
  for (size_t k = 0; k < ordering.items().size(); ++k) {
    if (k > 0 && !ordering.tied()[k]) ++ranks;
    rankOfText[ordering.items()[k].text] = ranks;
  }
  ++ranks;
  if (descending)
    for (uint32_t& rank : rankOfText) rank = ranks - 1 - rank;

  // A stable counting sort of the rows by rank: each share counts its rows
  // per rank, and places them after the same rank's rows of the shares
  // before it.
  OnThreads(threads, [&](size_t t) {
    Share& share = *shares[t];
    share.rankCounts.assign(ranks, 0);
    for (size_t row = share.first; row < share.last; ++row) {
      const uint32_t rank = rankOfText[share.firstText + rowValue[row]];
      rowValue[row] = rank;
      ++share.rankCounts[rank];
    }
  });
  size_t position = 0;
  for (uint32_t rank = 0; rank < ranks; ++rank) {
    for (auto& share : shares) {
      const uint32_t rows = share->rankCounts[rank];
      share->rankCounts[rank] = static_cast<uint32_t>(position);
      position += rows;
    }
  }
  OnThreads(threads, [&](size_t t) {
    Share& share = *shares[t];
    for (size_t row = share.first; row < share.last; ++row)
      order[share.rankCounts[rowValue[row]]++] = static_cast<int>(row);
  });
  return order;
}

std::string CollationKey(std::u16string_view text) {
  const Collator collator = CollatorForThisThread();
  KeyBlock block;
  const uint32_t size = AppendSortKey(collator.get(), text.data(), static_cast<uint32_t>(text.size()), block);
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(block.data()), size - 1);
}

std::string CollationKeyInParts(std::u16string_view text, size_t partBytes) {
  const Collator collator = CollatorForThisThread();
  std::string key;
  if (!collator || partBytes == 0) return key;
  UCharIterator iterator;
  uiter_setString(&iterator, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  uint32_t state[2] = {0, 0};
  std::vector<uint8_t> part(partBytes);
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size =
        ucol_nextSortKeyPart(collator.get(), &iterator, state, part.data(), static_cast<int32_t>(partBytes), &status);
    if (U_FAILURE(status) || size <= 0) return key;
    key.append(reinterpret_cast<const char*>(part.data()), static_cast<size_t>(size));
    if (static_cast<size_t>(size) < partBytes) return key;
  }
}
