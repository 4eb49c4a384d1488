#pragma once
// The high-commission snapshot: a copy of 超级列表框1 held as one text array
// per data column. The backup (end of a run, the stop button) writes it; the
// filter and the restore (按钮_数据复位a) rebuild the list from it, so
// filters never stack. Element k of every array belongs to the same item;
// column 0 (the row's number) is not kept.
//
// The arrays' order is not the list's column order: the title comes second
// but is column 10, and the picture address comes before the item address
// although the item address is column 11 and the picture column 12.
#include <cstddef>
#include <vector>

#include "text/text.h"

// The list's columns 1 to 13.
constexpr int kHighCommissionDataColumns = 13;

// One row as the list shows it: the sequence number followed by the thirteen
// values of columns 1 to 13.
using HighCommissionRow = std::vector<Text>;

struct HighCommissionSnapshot {
  std::vector<Text> shopTitle;   // column 1
  std::vector<Text> title;       // column 10
  std::vector<Text> zkPrice;     // column 2
  std::vector<Text> tkCommFee;   // column 3
  std::vector<Text> eventRate;   // column 4
  std::vector<Text> dayLeft;     // column 5
  std::vector<Text> tkRate;      // column 6
  std::vector<Text> biz30day;    // column 7
  std::vector<Text> totalFee;    // column 8
  std::vector<Text> totalNum;    // column 9
  std::vector<Text> pictUrl;     // column 12
  std::vector<Text> auctionUrl;  // column 11
  std::vector<Text> auctionId;   // column 13

  // The array that holds list column `column` (1 to 13).
  std::vector<Text>& ForColumn(int column);
  const std::vector<Text>& ForColumn(int column) const;
  // Taken from the shop names, as the restore and the filter count items.
  size_t ItemCount() const { return shopTitle.size(); }
};

// The snapshot becomes a copy of `listRows` (each row holding the list's
// columns from 0, as the list reads them). A cell missing from a short row
// is taken as "", so all thirteen arrays always have the same length.
void TakeHighCommissionSnapshot(HighCommissionSnapshot& snapshot, const std::vector<std::vector<Text>>& listRows);

// Item `k`'s columns 1 to 13, ready for the list's numbered append. An array
// shorter than the shop names gives "" rather than a read past its end.
std::vector<Text> HighCommissionSnapshotCells(const HighCommissionSnapshot& snapshot, size_t k);
