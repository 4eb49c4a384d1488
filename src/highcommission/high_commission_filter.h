#pragma once
// Which snapshot items the filter of 超级列表框1 keeps. The filter always
// works from the snapshot, never from the rows on screen, so filters do not
// stack. Values and bounds are read as whole numbers (a fraction counts as
// its whole part, anything non-numeric as 0); both bounds are inclusive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "highcommission/high_commission_snapshot.h"
#include "text/text.h"

enum class HighCommissionRangeMode { Commission, DaysLeft, Promotions, Spending };

// The snapshot array a range mode compares.
// The list column a range mode reads.
int RangeModeColumn(HighCommissionRangeMode mode);
// The mode's log lines.
Text RangeModeStartText(HighCommissionRangeMode mode);
Text RangeModeEndText(HighCommissionRangeMode mode);

// Indices (in snapshot order) of the items whose value lies in [lower, upper].
std::vector<size_t> FilterByRange(const HighCommissionSnapshot& snapshot, HighCommissionRangeMode mode, int64_t lower,
                                  int64_t upper);

// The keywords of the keyword box: split at "|" when the text holds one,
// otherwise at CR LF.
std::vector<Text> FilterKeywords(const Text& keywordText);

// Indices of the items whose title holds none of `keywords`. An empty
// keyword is found in every non-empty title; no keywords keep nothing.
std::vector<size_t> FilterByKeywords(const HighCommissionSnapshot& snapshot, const std::vector<Text>& keywords);
