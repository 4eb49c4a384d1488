#pragma once
// The union snapshot: a copy of the union result list taken when a search
// run has processed its last page. The filters and the restore of the union
// list rebuild the list from it, so filters never stack; nothing else writes
// it, and editing the list leaves it alone. One program-wide record, empty
// until the first run completes; element k of every array belongs to list
// row k. Column 0 (the row's number) is not kept.
#include <vector>

#include "text/text.h"

struct UnionSnapshot {
  std::vector<Text> nicks;            // column 1
  std::vector<Text> titles;           // column 2
  std::vector<Text> itemIds;          // column 3
  std::vector<Text> promotions;       // column 4
  std::vector<Text> commissionPaid;   // column 5
  std::vector<Text> sales;            // column 6
  std::vector<Text> prices;           // column 7
  std::vector<Text> commissions;      // column 8
  std::vector<Text> commissionRates;  // column 9
  std::vector<Text> pictureUrls;      // column 11: the picture address comes before the item address
  std::vector<Text> itemUrls;         // column 10
  std::vector<Text> daysLeft;         // column 12
};

// Appends columns 1 to 12 of every row of `listRows` (each row holding the
// list's columns from 0, as the list reads them) to the arrays; with `reset`
// every array is emptied first. A cell missing from a short row reads as "".
void TakeUnionSnapshot(UnionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows, bool reset);

// The snapshot's rows in list order, each holding columns 1 to 12 (ready for
// the list's numbered append).
std::vector<std::vector<Text>> UnionSnapshotRows(const UnionSnapshot& snapshot);
size_t UnionSnapshotRowCount(const UnionSnapshot& snapshot);
