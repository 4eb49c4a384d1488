#pragma once
// A row's latest cells as the library keeps them: one blob of UTF-8 texts,
// each after its length as a variable-length number (7 bits a byte, low bits
// first). Any byte may stand in a cell; nothing is escaped or spliced.
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

// The cells (GBK) converted to UTF-8 and packed.
std::string PackCells(const std::vector<Text>& cells);
// Back to GBK cells. A blob cut short gives the cells that are whole.
std::vector<Text> UnpackCells(std::string_view blob);
