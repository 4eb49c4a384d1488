#include "highcommission/high_commission_snapshot.h"

#include <array>
#include <cassert>

namespace {

// Snapshot member by list column (index 0 unused).
constexpr std::array<std::vector<Text> HighCommissionSnapshot::*, kHighCommissionDataColumns + 1> kByColumn = {
    nullptr,
    &HighCommissionSnapshot::shopTitle,
    &HighCommissionSnapshot::zkPrice,
    &HighCommissionSnapshot::tkCommFee,
    &HighCommissionSnapshot::eventRate,
    &HighCommissionSnapshot::dayLeft,
    &HighCommissionSnapshot::tkRate,
    &HighCommissionSnapshot::biz30day,
    &HighCommissionSnapshot::totalFee,
    &HighCommissionSnapshot::totalNum,
    &HighCommissionSnapshot::title,
    &HighCommissionSnapshot::auctionUrl,
    &HighCommissionSnapshot::pictUrl,
    &HighCommissionSnapshot::auctionId,
};

}  // namespace

std::vector<Text>& HighCommissionSnapshot::ForColumn(int column) {
  assert(column >= 1 && column <= kHighCommissionDataColumns);
  return this->*kByColumn[static_cast<size_t>(column)];
}

const std::vector<Text>& HighCommissionSnapshot::ForColumn(int column) const {
  assert(column >= 1 && column <= kHighCommissionDataColumns);
  return this->*kByColumn[static_cast<size_t>(column)];
}

void TakeHighCommissionSnapshot(HighCommissionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows) {
  static const Text empty;
  for (int column = 1; column <= kHighCommissionDataColumns; ++column) {
    std::vector<Text>& array = snapshot.ForColumn(column);
    array.clear();
    array.reserve(listRows.size());
    for (const std::vector<Text>& row : listRows) {
      array.push_back(static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : empty);
    }
  }
}

std::vector<Text> HighCommissionSnapshotCells(const HighCommissionSnapshot& snapshot, size_t k) {
  std::vector<Text> cells;
  cells.reserve(kHighCommissionDataColumns);
  for (int column = 1; column <= kHighCommissionDataColumns; ++column) {
    const std::vector<Text>& array = snapshot.ForColumn(column);
    cells.push_back(k < array.size() ? array[k] : Text());
  }
  return cells;
}
