#pragma once
// One list row's cells, packed into a single block and never changed once
// made. Rows are held through `SharedCellRow`, so the list and the snapshots
// taken of it share each row's texts instead of copying them, and a worker
// may read a row it was handed while the window thread goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

class CellRow {
 public:
  CellRow() = default;
  explicit CellRow(const std::vector<Text>& cells);
  // Cells `first` .. `first + count - 1` of `cells` (fewer when it is shorter).
  CellRow(const std::vector<Text>& cells, size_t first, size_t count);

  size_t size() const { return count_; }
  // Cell `index`, or "" past the last one.
  std::string_view operator[](size_t index) const;
  std::vector<Text> Cells() const;
  // The bytes of every cell together.
  size_t TextBytes() const { return block_.size() - count_ * sizeof(uint32_t); }

 private:
  void Pack(const Text* cells, size_t count);

  // The end offset of each cell's text (from the start of the texts) as
  // count_ 32-bit numbers, then the texts one after another.
  std::string block_;
  uint32_t count_ = 0;
};

using SharedCellRow = std::shared_ptr<const CellRow>;

SharedCellRow MakeCellRow(const std::vector<Text>& cells);
SharedCellRow MakeCellRow(const std::vector<Text>& cells, size_t first, size_t count);
// The row every missing row reads as: no cells.
const SharedCellRow& EmptyCellRow();
// `row` kept to its first `width` cells: the same row when it fits, a new
// one when it is wider, EmptyCellRow() for a missing row.
SharedCellRow CellRowOfWidth(SharedCellRow row, size_t width);
