/*
 * Stores list rows as shared cell rows holding list columns 1 to 13. The list-row overload builds
 * each row from column 1 and passes them to the shared-row overload, which fixes each row's width
 * before storing. Cell and HighCommissionSnapshotCells read the stored rows back.
 */
#include "highcommission/high_commission_snapshot.h"

std::string_view HighCommissionSnapshot::Cell(size_t k, int column) const {
  // Column 1 is index 0 and column 13 is index 12.
  if (k >= rows.size() || column < 1 || column > kHighCommissionDataColumns || !rows[k]) return {};
  return (*rows[k])[static_cast<size_t>(column - 1)];
}

void TakeHighCommissionSnapshot(HighCommissionSnapshot& snapshot, std::vector<SharedCellRow> rowsFromColumn1) {
  for (SharedCellRow& row : rowsFromColumn1) row = CellRowOfWidth(std::move(row), kHighCommissionDataColumns);
  snapshot.rows = std::move(rowsFromColumn1);
}

void TakeHighCommissionSnapshot(HighCommissionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows) {
  std::vector<SharedCellRow> rows;
  rows.reserve(listRows.size());
  for (const std::vector<Text>& row : listRows) rows.push_back(MakeCellRow(row, 1, kHighCommissionDataColumns));
  TakeHighCommissionSnapshot(snapshot, std::move(rows));
}

std::vector<Text> HighCommissionSnapshotCells(const HighCommissionSnapshot& snapshot, size_t k) {
  std::vector<Text> cells;
  cells.reserve(kHighCommissionDataColumns);
  // Each view is copied into a Text, so an unknown k still gives thirteen empty cells.
  for (int column = 1; column <= kHighCommissionDataColumns; ++column) cells.emplace_back(snapshot.Cell(k, column));
  return cells;
}
