#pragma once
// The Chinese collation order (pinyin) of a list column's texts, exactly the
// one QCollator(QLocale(QLocale::Chinese, QLocale::China)) gives through its
// sort keys, fast enough for a header click on a million rows.
//
// The texts are told apart first: each distinct text is converted from GBK
// once. Its order is then worked out from as few sort key bytes as tell it
// apart: the first 8 bytes of each text's key (the same key QCollator::sortKey
// makes, from the same ICU collator set up the same way), packed into one
// number and sorted; texts whose first bytes tie are ordered among
// themselves by the keys of what follows the start they all share (where
// the text may be cut without changing how it collates), again 8 bytes at a
// time, and, should that not settle them, by their whole keys. Equal texts,
// and texts with equal keys, get one rank, and the rows are placed by rank
// with a stable counting sort. The work is shared out among the machine's
// cores, one collator per thread.
#include <cstddef>
#include <functional>
#include <string>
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

// The sort key of `text` that QCollator::sortKey makes, without its
// terminating zero byte: whole, and made `partBytes` at a time as the
// order above reads it (ICU's ucol_nextSortKeyPart), the parts one after
// another. The two are the same bytes; the order relies on it.
std::string CollationKey(std::u16string_view text);
std::string CollationKeyInParts(std::u16string_view text, size_t partBytes);
