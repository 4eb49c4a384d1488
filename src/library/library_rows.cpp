/*
 * Turns a list row's GBK cells into what the library stores: the item id and seven figures, read
 * from fixed cell positions for each list kind. Money and rates become integer hundredths on the
 * way in, and FigureText writes them back as short decimal text. A cell that is missing, not a
 * number or out of range yields no value rather than an error.
 */
#include "library/library_rows.h"

#include <cmath>

#include "text/text_ops.h"

namespace {

// Union list: 店主名 商品标题 推广ID 月推广量 支出佣金 销量 单价 佣金 佣金比率
// 宝贝地址 图片网址 天数.
const ListCellPositions kUnionPositions = {
    .itemId = 2,
    .title = 1,
    .shop = 0,
    .figures = {6, 7, 8, 5, 3, 4, 11},
};

// High-commission list: 店铺名 商品价格 佣金 比率 剩余天数 通用比率 月销 月支出
// 月推广 商品信息 宝贝地址 图片地址 宝贝ID.
const ListCellPositions kHighCommissionPositions = {
    .itemId = 12,
    .title = 9,
    .shop = 0,
    .figures = {1, 2, 3, 6, 8, 7, 4},
};

// A row shorter than a position reads as an empty cell, which gives no id and no figure.
std::string_view CellAt(const std::vector<Text>& cells, size_t index) {
  return index < cells.size() ? std::string_view(cells[index]) : std::string_view();
}

}  // namespace

bool FigureInHundredths(ItemFigure figure) {
  return figure == kFigurePrice || figure == kFigureCommission || figure == kFigureRate || figure == kFigurePaidOut;
}

std::optional<int64_t> FigureFromCell(ItemFigure figure, std::string_view cell) {
  const std::optional<long double> number = DecimalNumber(cell);
  if (!number) return std::nullopt;
  // A price cell of "12.9" becomes 1290; a monthly sales cell of "35" stays 35.
  const long double scaled = FigureInHundredths(figure) ? *number * 100 : *number;
  // Beyond what a figure can be: not a figure (and no overflow in the cast).
  if (!(std::fabs(scaled) < 9e15L)) return std::nullopt;
  // The negated comparison also turns away NaN, which fails every `<`.
  return static_cast<int64_t>(std::llround(scaled));
}

Text FigureText(ItemFigure figure, int64_t value) {
  if (!FigureInHundredths(figure)) return IntToText(value);
  // The sign is written apart and the digits come from the magnitude: -1205 gives "-12" then
  // ".05", and -5 gives "-0.05".
  const int64_t magnitude = value < 0 ? -value : value;
  Text text = (value < 0 ? "-" : "") + IntToText(magnitude / 100);
  const int64_t cents = magnitude % 100;
  if (cents != 0) {
    text += '.';
    // The tenths digit is written whenever cents are nonzero, so 1205 reads "12.05"; the
    // hundredths digit only when nonzero, so 1290 reads "12.9".
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

const ListCellPositions& CellPositionsOf(ListKind kind) {
  // Any kind other than high commission reads with the union positions.
  return kind == ListKind::kHighCommission ? kHighCommissionPositions : kUnionPositions;
}

std::optional<int64_t> ItemIdOf(ListKind kind, const std::vector<Text>& cells) {
  const Text cell = Trim(CellAt(cells, CellPositionsOf(kind).itemId));
  // At most 18 digits keeps id * 10 + digit below the int64 maximum.
  if (cell.empty() || cell.size() > 18) return std::nullopt;
  int64_t id = 0;
  for (const char c : cell) {
    // Signs, points and inner blanks are refused, so "+12" and "1 2" give no id.
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  // All zeros, such as "000", give 0, which is no id.
  if (id <= 0) return std::nullopt;
  return id;
}

ItemFigures FiguresOf(ListKind kind, const std::vector<Text>& cells) {
  const ListCellPositions& positions = CellPositionsOf(kind);
  ItemFigures figures;
  for (int f = 0; f < kFigureCount; ++f) {
    figures[f] = FigureFromCell(static_cast<ItemFigure>(f), CellAt(cells, positions.figures[f]));
  }
  return figures;
}
