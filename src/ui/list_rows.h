#pragma once
// A list's rows as they stood when they were read, sharing the list's cell
// blocks rather than copying them: later changes to the list leave them
// alone, and any thread may read them (an export writes them on a thread of
// its own while the window goes on).
#include <string_view>
#include <vector>

#include "text/cell_row.h"
#include "text/text.h"

// Column `column` of a row whose cells are `cells`, or, when `number` is
// above 0, whose column 0 reads as that number and whose cells start at
// column 1. The number's text goes to `numberText`. "" past the cells.
std::string_view NumberedRowCell(const SharedCellRow& cells, int number, int column, Text& numberText);

class ListRowsRead {
 public:
  struct Entry {
    SharedCellRow cells;
    int number = 0;  // above 0: column 0 reads as this number and `cells` start at column 1
  };

  ListRowsRead() = default;
  ListRowsRead(std::vector<Entry> rows, int columnCount) : rows_(std::move(rows)), columnCount_(columnCount) {}

  size_t size() const { return rows_.size(); }
  int ColumnCount() const { return columnCount_; }
  // A cell outside the rows or the columns reads as "".
  Text Cell(size_t row, int column) const;
  // Every column of one row, from column 0.
  std::vector<Text> Row(size_t row) const;
  const Entry& At(size_t row) const { return rows_[row]; }

 private:
  std::vector<Entry> rows_;
  int columnCount_ = 0;
};
