#include "ui/list_rows.h"

#include "text/text_ops.h"

Text ListRowsRead::Cell(size_t row, int column) const {
  if (row >= rows_.size() || column < 0 || column >= columnCount_) return {};
  const Entry& entry = rows_[row];
  if (entry.number > 0) {
    if (column == 0) return IntToText(entry.number);
    return Text((*entry.cells)[static_cast<size_t>(column - 1)]);
  }
  return Text((*entry.cells)[static_cast<size_t>(column)]);
}

std::vector<Text> ListRowsRead::Row(size_t row) const {
  std::vector<Text> cells;
  cells.reserve(static_cast<size_t>(columnCount_));
  for (int column = 0; column < columnCount_; ++column) cells.push_back(Cell(row, column));
  return cells;
}
