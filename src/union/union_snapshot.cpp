#include "union/union_snapshot.h"

#include <algorithm>
#include <array>

namespace {

// The arrays in the order of the columns they hold, 1 to 12.
template <typename Snapshot>
auto ByColumn(Snapshot& s) {
  return std::array{&s.nicks,  &s.titles,      &s.itemIds,         &s.promotions, &s.commissionPaid, &s.sales,
                    &s.prices, &s.commissions, &s.commissionRates, &s.itemUrls,   &s.pictureUrls,    &s.daysLeft};
}

constexpr size_t kColumns = 12;

}  // namespace

void TakeUnionSnapshot(UnionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows, bool reset) {
  const auto arrays = ByColumn(snapshot);
  for (std::vector<Text>* array : arrays) {
    if (reset) array->clear();
    array->reserve(array->size() + listRows.size());
  }
  static const Text kMissing;
  for (const std::vector<Text>& row : listRows) {
    for (size_t column = 1; column <= kColumns; ++column) {
      arrays[column - 1]->push_back(column < row.size() ? row[column] : kMissing);
    }
  }
}

size_t UnionSnapshotRowCount(const UnionSnapshot& snapshot) {
  const auto arrays = ByColumn(snapshot);
  size_t rows = arrays[0]->size();
  for (const std::vector<Text>* array : arrays) rows = std::min(rows, array->size());
  return rows;
}

std::vector<std::vector<Text>> UnionSnapshotRows(const UnionSnapshot& snapshot) {
  const auto arrays = ByColumn(snapshot);
  const size_t count = UnionSnapshotRowCount(snapshot);
  std::vector<std::vector<Text>> rows(count);
  for (size_t r = 0; r < count; ++r) {
    rows[r].reserve(kColumns);
    for (const std::vector<Text>* array : arrays) rows[r].push_back((*array)[r]);
  }
  return rows;
}
