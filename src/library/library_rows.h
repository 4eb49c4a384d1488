#pragma once
// What the searches hand to the item library, and how a list row's cells
// are read: which cell is the item id, the title, the shop and each of the
// figures that change. Rows are the cells a search appends to a list from
// column 1 on (the list numbers column 0 itself), GBK texts as the list
// holds them.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "text/clock.h"
#include "text/text.h"

// The stored numbers are kept in the database; never renumber them.
enum class ListKind : int {
  kUnion = 1,           // the "淘宝" tab: union search, theme channels, batch search
  kHighCommission = 2,  // the "高佣金【单板】" tab
};

// One search's page of rows: everything the searches give the recorder.
struct RecordBatch {
  ListKind kind = ListKind::kUnion;
  Text keyword;  // the search's keyword, or the channel's name
  LocalTime seenAt;
  std::vector<std::vector<Text>> rows;
};

// The figures that change, in the order the database keeps them. Money and
// rates are kept in hundredths (12.90 元 as 1290, 20.5% as 2050), counts and
// days as whole numbers; a cell that is not a number is no figure.
enum ItemFigure : int {
  kFigurePrice,
  kFigureCommission,
  kFigureRate,
  kFigureMonthlySales,
  kFigureMonthlyPromotions,
  kFigurePaidOut,
  kFigureDaysLeft,
  kFigureCount
};
using ItemFigures = std::array<std::optional<int64_t>, kFigureCount>;

// Whether a figure is kept in hundredths.
bool FigureInHundredths(ItemFigure figure);
// The cell's number in the figure's unit, rounded half away from zero.
std::optional<int64_t> FigureFromCell(ItemFigure figure, std::string_view cell);
// "12.9" for 1290 in hundredths, "35" for 35 whole (no trailing zeros).
Text FigureText(ItemFigure figure, int64_t value);

// Positions of a list's cells, counted from column 1.
struct ListCellPositions {
  size_t itemId;
  size_t title;
  size_t shop;
  std::array<size_t, kFigureCount> figures;
};
const ListCellPositions& CellPositionsOf(ListKind kind);

// The row's item id when its id cell reads as a whole positive number
// (blanks around it allowed); rows without one are not recorded.
std::optional<int64_t> ItemIdOf(ListKind kind, const std::vector<Text>& cells);
ItemFigures FiguresOf(ListKind kind, const std::vector<Text>& cells);
