/*
 * Packs cells into one length-prefixed blob and reads them back, converting between GBK and UTF-8
 * on the way.
 */
#include "library/packed_cells.h"

#include "text/codepage.h"

std::string PackCells(const std::vector<Text>& cells) {
  std::string blob;
  for (const Text& cell : cells) {
    const std::string utf8 = GbkToUtf8(cell);
    // Seven bits per byte, lowest first, with the high bit set while more bytes follow. Length 300
    // gives 0xAC then 0x02, and an empty cell gives a single 0.
    for (size_t length = utf8.size();; length >>= 7) {
      const unsigned char low = length & 0x7F;
      if (length < 0x80) {
        blob += static_cast<char>(low);
        break;
      }
      blob += static_cast<char>(low | 0x80);
    }
    blob += utf8;
  }
  return blob;
}

std::vector<Text> UnpackCells(std::string_view blob) {
  std::vector<Text> cells;
  size_t at = 0;
  while (at < blob.size()) {
    size_t length = 0;
    int shift = 0;
    bool whole = false;
    while (at < blob.size() && shift < 63) {
      const unsigned char byte = static_cast<unsigned char>(blob[at++]);
      length |= static_cast<size_t>(byte & 0x7F) << shift;
      shift += 7;
      if (!(byte & 0x80)) {
        whole = true;
        break;
      }
    }
    // Stops at a length whose bytes ran out, or at a cell longer than what is left, keeping only
    // whole cells.
    if (!whole || length > blob.size() - at) break;
    cells.push_back(Utf8ToGbk(blob.substr(at, length)));
    at += length;
  }
  return cells;
}
