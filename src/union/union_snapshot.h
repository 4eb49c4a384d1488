#pragma once
// The union snapshot: the union result list as a search run left it when it
// processed its last page. The filters and the restore of the union list
// rebuild the list from it, so filters never stack; nothing else writes it,
// and editing the list leaves it alone. One program-wide record, empty until
// the first run completes; entry k belongs to list row k. Each entry is the
// row's cells from column 1 to 12 (column 0, the row's number, is not kept),
// shared with the list rather than copied: a row's cells never change once
// made, and a list edit gives the edited row new ones.
#include <string_view>
#include <vector>

#include "text/cell_row.h"
#include "text/text.h"

// The list's columns that the filters read.
enum UnionSnapshotColumn {
  kUnionTitleColumn = 2,
  kUnionCommissionPaidColumn = 5,
  kUnionCommissionColumn = 8,
  kUnionDaysLeftColumn = 12,
};
constexpr int kUnionSnapshotColumns = 12;

struct UnionSnapshot {
  std::vector<SharedCellRow> rows;

  // List column `column` (1 to 12) of entry `index`; "" when missing.
  std::string_view Cell(size_t index, int column) const;
};

// Appends the entries to the snapshot; with `reset` it is emptied first. A
// row holding more than twelve cells keeps twelve.
void TakeUnionSnapshot(UnionSnapshot& snapshot, std::vector<SharedCellRow> rowsFromColumn1, bool reset);
// The same from rows as the list reads them (each holding the list's columns
// from 0). A cell missing from a short row reads as "".
void TakeUnionSnapshot(UnionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows, bool reset);

// The snapshot's rows in list order, each holding columns 1 to 12.
std::vector<std::vector<Text>> UnionSnapshotRows(const UnionSnapshot& snapshot);
size_t UnionSnapshotRowCount(const UnionSnapshot& snapshot);
