#pragma once
// The Chinese collation order (pinyin) of a list column's texts, exactly the
// one QCollator(QLocale(QLocale::Chinese, QLocale::China)) gives through its
// sort keys, fast enough for a header click on a million rows.
//
// The texts are told apart first: each distinct text is converted from GBK
// and gets its ICU sort key once, the same key QCollator::sortKey makes
// (the same ICU collator, set up the same way), written into one flat
// buffer. The distinct keys are sorted (memcmp, a packed 8-byte prefix
// first) and ranked, equal keys alike, and the rows are then placed by rank
// with a stable counting sort. The rows are shared out among the machine's
// cores, one collator per thread.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// The positions 0 .. count - 1 of `count` GBK texts in collation order, first
// to last. `text(i)` gives text i; it is called once per text, from several
// threads at once, and its view must stay good until the call returns.
// Stable both ways: texts whose sort keys are equal keep their order, and
// `descending` mirrors the ascending order but for those ties, which keep
// theirs. Called on any thread.
std::vector<int> CollatedOrder(size_t count, const std::function<std::string_view(size_t)>& text, bool descending);

// How many threads share the work on `count` items: one per core, up to
// eight, and one for fewer than a few tens of thousands.
size_t CoresFor(size_t count);

// Runs work(first, last) over `count` items cut into CoresFor(count)
// stretches, stretch s from count * s / n to count * (s + 1) / n, the
// stretches at once, the first on this thread; returns when all are done.
// The first exception thrown reaches the caller.
void OnEveryCore(size_t count, const std::function<void(size_t first, size_t last)>& work);
