#pragma once
// The high-commission snapshot: a copy of 超级列表框1 as the last backup left
// it. The backup (end of a run, the stop button) writes it; the filter and
// the restore (按钮_数据复位a) rebuild the list from it, so filters never
// stack. Entry k is list row k's cells from column 1 to 13 (column 0, the
// row's number, is not kept), shared with the list rather than copied: a
// row's cells never change once made, and a list edit gives the edited row
// new ones.
#include <cstddef>
#include <string_view>
#include <vector>

#include "text/cell_row.h"
#include "text/text.h"

// The list's columns 1 to 13.
constexpr int kHighCommissionDataColumns = 13;

// The list's columns that the filters read.
enum HighCommissionColumn {
  kHighCommissionShopColumn = 1,
  kHighCommissionCommissionColumn = 3,
  kHighCommissionDaysLeftColumn = 5,
  kHighCommissionSpendingColumn = 8,
  kHighCommissionPromotionsColumn = 9,
  kHighCommissionTitleColumn = 10,
  kHighCommissionItemIdColumn = 13,
};

// One row as the list shows it: the sequence number followed by the thirteen
// values of columns 1 to 13.
using HighCommissionRow = std::vector<Text>;

struct HighCommissionSnapshot {
  std::vector<SharedCellRow> rows;

  // List column `column` (1 to 13) of item `k`; "" when missing.
  std::string_view Cell(size_t k, int column) const;
  size_t ItemCount() const { return rows.size(); }
};

// The snapshot becomes these rows (each the list's cells from column 1; a
// row with more than thirteen keeps thirteen).
void TakeHighCommissionSnapshot(HighCommissionSnapshot& snapshot, std::vector<SharedCellRow> rowsFromColumn1);
// The same from rows as the list reads them (each holding the list's columns
// from 0). A cell missing from a short row reads as "".
void TakeHighCommissionSnapshot(HighCommissionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows);

// Item `k`'s columns 1 to 13, ready for the list's numbered append.
std::vector<Text> HighCommissionSnapshotCells(const HighCommissionSnapshot& snapshot, size_t k);
