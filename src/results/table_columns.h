#pragma once
// What each column of the two result lists holds, written down once: it
// decides which columns sort as numbers and how a workbook export types each
// cell. Read by the lists' binding (header sorting) and by the table export;
// nothing here is guessed from a cell's text.
#include <optional>
#include <string_view>
#include <vector>

enum class CellKind {
  Text,         // names, titles, picture addresses, a platform's words
  Identifier,   // item ids: text with every digit, never a number (sorts as one)
  WholeNumber,  // sequence numbers, sales, counts, days
  Decimal,      // prices, commissions, rates: the number with the decimals shown
  Link,         // the item's address: text, and a link where the sheet allows
};

struct TableColumn {
  const char* title;  // the list's column title (UTF-8), to check this table against the list
  CellKind kind;
};

// A result list as its exports see it.
struct ResultTable {
  const char* sheetName;             // the workbook's sheet (UTF-8): "采集信息", "高佣金"
  const char* namePrefix;            // the file name offered: the prefix, the date, the suffix (UTF-8)
  std::vector<TableColumn> columns;  // by column number, from column 0
};

const ResultTable& UnionResultTable();           // 超级列表框_采集信息
const ResultTable& HighCommissionResultTable();  // 超级列表框1

// The kind of `column`: Text past the table.
CellKind ColumnKind(const ResultTable& table, int column);
// The columns a header click sorts as numbers: identifiers and numbers.
std::vector<int> NumberColumns(const ResultTable& table);

// A cell read as its column's number.
struct CellNumber {
  double value = 0;
  int decimals = 0;  // how many the cell shows: "129.00" has two
};
// Most decimals a number cell may show; a cell with more stays text.
constexpr int kMostCellDecimals = 10;
// The cell of a WholeNumber or Decimal column as a number, when a number
// cell shows it exactly as the list does: an optional "-", digits without a
// leading zero (but "0" itself), and for Decimal columns an optional "." with
// 1 to kMostCellDecimals digits; 15 significant digits at most, so the number
// keeps every one; no negative zero. Nothing for any other cell ("", "--",
// "1.2万", "007", "+5", " 5", "5.") and for every other kind of column.
std::optional<CellNumber> ReadCellNumber(std::string_view cell, CellKind kind);
