/*
 * Reads a row's cells from shared blocks, putting a row number in front when the row has one.
 */
#include "ui/list_rows.h"

#include "text/text_ops.h"

std::string_view NumberedRowCell(const SharedCellRow& cells, int number, int column, Text& numberText) {
  if (column < 0) return {};
  if (number > 0) {
    if (column == 0) {
      numberText = IntToText(number);
      return numberText;
    }
    --column;
  }
  return cells ? (*cells)[static_cast<size_t>(column)] : std::string_view();
}

Text ListRowsRead::Cell(size_t row, int column) const {
  if (row >= rows_.size() || column >= columnCount_) return {};
  // numberText must outlive the returned view until the Text is built, since a number column's
  // view points into it.
  Text numberText;
  return Text(NumberedRowCell(rows_[row].cells, rows_[row].number, column, numberText));
}

std::vector<Text> ListRowsRead::Row(size_t row) const {
  std::vector<Text> cells;
  cells.reserve(static_cast<size_t>(columnCount_));
  for (int column = 0; column < columnCount_; ++column) cells.push_back(Cell(row, column));
  return cells;
}
