// A high-commission page from any reply body: decoding, the thirteen
// extractions, the cells of every row, the snapshot of those rows and the
// filters over it. Besides crashes and sanitizer faults it checks that
// there is one row per shop name, that every row has its thirteen cells
// (a field with fewer matches leaving the rest of its column empty), that
// the snapshot gives the rows back unchanged and that filters only name
// items the snapshot holds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "highcommission/high_commission_filter.h"
#include "highcommission/high_commission_page.h"
#include "highcommission/high_commission_snapshot.h"
#include "text/regex_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const Text page = DecodeHighCommissionReply(body);
  FUZZ_CHECK(page.find('\0') == Text::npos);

  RegexMatcher matcher;
  HighCommissionPageValues values;
  for (size_t field = 0; field < kHighCommissionFieldCount; ++field) {
    ExtractHighCommissionField(matcher, page, field, values);
  }
  const std::vector<std::vector<Text>> rows = HighCommissionPageRows(values);
  FUZZ_CHECK(rows.size() == values[0].size());
  std::vector<std::vector<Text>> listRows;
  for (size_t k = 0; k < rows.size(); ++k) {
    FUZZ_CHECK(rows[k].size() == kHighCommissionFieldCount);
    for (size_t f = 0; f < kHighCommissionFieldCount; ++f) {
      FUZZ_CHECK(rows[k][f] == (k < values[f].size() ? values[f][k] : Text()));
    }
    std::vector<Text> listRow = rows[k];
    listRow.insert(listRow.begin(), std::to_string(k + 1));
    listRows.push_back(std::move(listRow));
  }

  HighCommissionSnapshot snapshot;
  TakeHighCommissionSnapshot(snapshot, listRows);
  FUZZ_CHECK(snapshot.ItemCount() == rows.size());
  for (size_t k = 0; k < rows.size(); ++k) FUZZ_CHECK(HighCommissionSnapshotCells(snapshot, k) == rows[k]);

  for (HighCommissionRangeMode mode : {HighCommissionRangeMode::Commission, HighCommissionRangeMode::DaysLeft,
                                       HighCommissionRangeMode::Promotions, HighCommissionRangeMode::Spending}) {
    for (size_t k : FilterByRange(snapshot, mode, 0, 50)) FUZZ_CHECK(k < rows.size());
  }
  const std::vector<Text> keywords = FilterKeywords(page.substr(0, 64));
  for (size_t k : FilterByKeywords(snapshot, keywords)) FUZZ_CHECK(k < rows.size());
  return 0;
}
