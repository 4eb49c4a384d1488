// The item library's cell blobs and figures over any bytes: a blob from a
// damaged file unpacks to whole cells or fewer, never past its end, and
// packing cells and unpacking them gives them back; a reply's cell reads as a
// figure or as none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "library/library_rows.h"
#include "library/packed_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::vector<Text> cells = UnpackCells(bytes);
  size_t total = 0;
  for (const Text& cell : cells) total += cell.size();
  // Each cell takes at least its length byte; a UTF-8 byte becomes at most
  // two GBK bytes (or "?").
  FUZZ_CHECK(cells.size() <= size);
  FUZZ_CHECK(total <= 2 * size);

  // The cells as a row of either list: their figures and id never fail.
  for (ListKind kind : {ListKind::kUnion, ListKind::kHighCommission}) {
    const std::optional<int64_t> id = ItemIdOf(kind, cells);
    if (id) FUZZ_CHECK(*id > 0);
    FiguresOf(kind, cells);
  }
  for (int figure = 0; figure < kFigureCount; ++figure) {
    const auto which = static_cast<ItemFigure>(figure);
    if (const std::optional<int64_t> value = FigureFromCell(which, bytes)) {
      // A figure written back reads as itself.
      FUZZ_CHECK(FigureFromCell(which, FigureText(which, *value)) == value);
    }
  }

  // Whatever was read packs and unpacks to the same cells.
  FUZZ_CHECK(UnpackCells(PackCells(cells)) == cells);
  return 0;
}
