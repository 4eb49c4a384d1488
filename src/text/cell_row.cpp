/*
 * Packs a row's cells into one string block and reads them back: Pack writes every cell's end
 * offset and then the texts, operator[] slices a cell out between two neighbouring offsets, and
 * the free functions wrap rows in shared pointers and trim them to a width.
 */
#include "text/cell_row.h"

#include <algorithm>
#include <cstring>

CellRow::CellRow(const std::vector<Text>& cells) { Pack(cells.data(), cells.size()); }

CellRow::CellRow(const std::vector<Text>& cells, size_t first, size_t count) {
  // A start past the last cell leaves a row of no cells.
  if (first >= cells.size()) return;
  Pack(cells.data() + first, std::min(count, cells.size() - first));
}

void CellRow::Pack(const Text* cells, size_t count) {
  size_t textBytes = 0;
  for (size_t i = 0; i < count; ++i) textBytes += cells[i].size();
  const size_t header = count * sizeof(uint32_t);
  // One allocation per row: offsets first, then all texts.
  block_.resize(header + textBytes);
  char* ends = block_.data();
  char* text = block_.data() + header;
  uint32_t end = 0;
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(text + end, cells[i].data(), cells[i].size());
    end += static_cast<uint32_t>(cells[i].size());
    std::memcpy(ends + i * sizeof(uint32_t), &end, sizeof(end));
  }
  count_ = static_cast<uint32_t>(count);
}

std::string_view CellRow::operator[](size_t index) const {
  if (index >= count_) return {};
  const char* ends = block_.data();
  uint32_t begin = 0;
  uint32_t end = 0;
  // Cell 0 begins at 0. For cells "ab", "", "c" the ends are 2, 2, 3, so cell 2 spans 2..3 and
  // reads "c".
  if (index > 0) std::memcpy(&begin, ends + (index - 1) * sizeof(uint32_t), sizeof(begin));
  std::memcpy(&end, ends + index * sizeof(uint32_t), sizeof(end));
  return std::string_view(block_.data() + count_ * sizeof(uint32_t) + begin, end - begin);
}

std::vector<Text> CellRow::Cells() const {
  std::vector<Text> cells;
  cells.reserve(count_);
  for (size_t i = 0; i < count_; ++i) cells.emplace_back((*this)[i]);
  return cells;
}

SharedCellRow MakeCellRow(const std::vector<Text>& cells) { return std::make_shared<const CellRow>(cells); }

SharedCellRow MakeCellRow(const std::vector<Text>& cells, size_t first, size_t count) {
  return std::make_shared<const CellRow>(cells, first, count);
}

const SharedCellRow& EmptyCellRow() {
  static const SharedCellRow empty = std::make_shared<const CellRow>();
  return empty;
}

SharedCellRow CellRowOfWidth(SharedCellRow row, size_t width) {
  if (!row) return EmptyCellRow();
  // A row that fits is handed back as is, with no copy.
  if (row->size() <= width) return row;
  return MakeCellRow(row->Cells(), 0, width);
}
