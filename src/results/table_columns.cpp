/*
 * Holds the two result tables as function-local statics, built on the first call and returned by
 * reference from then on. ColumnKind and NumberColumns look up a column's kind by its position in
 * the table. ReadCellNumber turns one cell into a value and its shown decimal count only when the
 * text is exactly in a number cell's form. For any other text it returns nothing, and the workbook
 * export then writes the cell as text.
 */
#include "results/table_columns.h"

#include <charconv>

const ResultTable& UnionResultTable() {
  // The order of entries is the column order: ColumnKind, NumberColumns and the exports index
  // columns by their position here, so each entry must sit at its list column's number.
  static const ResultTable table = {"采集信息",
                                    "采集信息_",
                                    {
                                        {"ID", CellKind::WholeNumber},
                                        {"店主名", CellKind::Text},
                                        {"商品标题", CellKind::Text},
                                        {"推广ID", CellKind::Identifier},
                                        {"月推广量", CellKind::WholeNumber},
                                        {"支出佣金", CellKind::Decimal},
                                        {"销量", CellKind::WholeNumber},
                                        {"单价", CellKind::Decimal},
                                        {"佣金", CellKind::Decimal},
                                        {"佣金比率", CellKind::Decimal},
                                        {"宝贝地址", CellKind::Link},
                                        // A hidden column: its links would take the sheet's
                                        // limited number from the item addresses.
                                        {"图片网址", CellKind::Text},
                                        {"天数", CellKind::WholeNumber},
                                    }};
  return table;
}

const ResultTable& HighCommissionResultTable() {
  static const ResultTable table = {"高佣金",
                                    "高佣金_",
                                    {
                                        {"序号", CellKind::WholeNumber},
                                        {"店铺名", CellKind::Text},
                                        {"商品价格", CellKind::Decimal},
                                        {"佣金", CellKind::Decimal},
                                        {"比率", CellKind::Decimal},
                                        {"剩余天数", CellKind::WholeNumber},
                                        {"通用比率", CellKind::Decimal},
                                        {"月销", CellKind::WholeNumber},
                                        {"月支出", CellKind::Decimal},
                                        {"月推广", CellKind::WholeNumber},
                                        {"商品信息", CellKind::Text},
                                        {"宝贝地址", CellKind::Link},
                                        {"图片地址", CellKind::Text},
                                        {"宝贝ID", CellKind::Identifier},
                                    }};
  return table;
}

CellKind ColumnKind(const ResultTable& table, int column) {
  // Negative and past-end columns read as Text. The union table has 13 entries (0 to 12), so
  // column 13 is Text.
  if (column < 0 || static_cast<size_t>(column) >= table.columns.size()) return CellKind::Text;
  return table.columns[static_cast<size_t>(column)].kind;
}

std::vector<int> NumberColumns(const ResultTable& table) {
  std::vector<int> columns;
  for (size_t column = 0; column < table.columns.size(); ++column) {
    const CellKind kind = table.columns[column].kind;
    // Identifier columns sort as numbers, even though ReadCellNumber never gives a number for
    // them.
    if (kind == CellKind::Identifier || kind == CellKind::WholeNumber || kind == CellKind::Decimal)
      columns.push_back(static_cast<int>(column));
  }
  return columns;
}

std::optional<CellNumber> ReadCellNumber(std::string_view cell, CellKind kind) {
  if (kind != CellKind::WholeNumber && kind != CellKind::Decimal) return std::nullopt;
  constexpr int kMostSignificantDigits = 15;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // A leading "-" is skipped; `wholeStart` marks the first digit, so the zero and significance
  // checks do not see the sign.
  size_t at = cell.size() > 0 && cell[0] == '-' ? 1 : 0;
  const size_t wholeStart = at;
  while (at < cell.size() && isDigit(cell[at])) ++at;
  const size_t wholeDigits = at - wholeStart;
  // This rejects cells with no digits ("", "-", ".5") and cells with leading zeros ("007" has
  // three digits starting with '0'). A lone "0" passes.
  if (wholeDigits == 0 || (wholeDigits > 1 && cell[wholeStart] == '0')) return std::nullopt;
  int decimals = 0;
  // A Decimal column's "." is consumed here; in a WholeNumber column "12.5" stops at the "." and
  // then fails the end check.
  if (at < cell.size() && cell[at] == '.' && kind == CellKind::Decimal) {
    const size_t fractionStart = ++at;
    while (at < cell.size() && isDigit(cell[at])) ++at;
    decimals = static_cast<int>(at - fractionStart);
    // "5." has 0 decimals and fails. Eleven decimals exceed kMostCellDecimals (10) and also fail.
    if (decimals == 0 || decimals > kMostCellDecimals) return std::nullopt;
  }
  // Anything left over fails here; for example, "1.2万" stops at its first non-ASCII byte.
  if (at != cell.size()) return std::nullopt;
  // Significant digits: leading zeros ("0.05") carry none.
  size_t significant = 0;
  bool started = false;
  // The dot and any zeros before the first non-zero digit are skipped. "0.05" counts 1 digit,
  // while "100.50" counts 5 (1, 0, 0, 5, 0).
  for (size_t i = wholeStart; i < cell.size(); ++i) {
    if (cell[i] == '.' || (!started && cell[i] == '0')) continue;
    started = true;
    ++significant;
  }
  if (significant > kMostSignificantDigits) return std::nullopt;
  CellNumber number;
  number.decimals = decimals;
  // Parsing starts at cell.data(), so the "-" is included and the value keeps its sign. Any parse
  // error gives nothing.
  if (std::from_chars(cell.data(), cell.data() + cell.size(), number.value).ec != std::errc()) return std::nullopt;
  // A zero value with a sign is rejected, while "0" and "0.00" pass.
  if (number.value == 0 && wholeStart == 1) return std::nullopt;  // "-0", "-0.00"
  return number;
}
