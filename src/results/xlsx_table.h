#pragma once
// A whole result list as an Excel workbook, written with libxlsxwriter in
// its constant-memory mode: one sheet named after the list, the column
// titles in a bold header row that stays in place when scrolling and carries
// an autofilter, the list's column widths (a hidden column stays hidden),
// then every row in the order given, each cell typed by its column's kind
// (results/table_columns.h):
//   Identifier, Text  text exactly as shown
//   WholeNumber       a whole number, shown in full
//   Decimal           a number shown with the cell's decimals
//   Link              a link showing the address: =HYPERLINK("address")
//                     with the address as its value, in Excel's link style.
//                     Not a hyperlink record: libxlsxwriter holds those in
//                     memory until the file is closed, about 2.7 KB each, and
//                     a sheet may have only 65,530 of them; a formula costs
//                     nothing kept and every row gets its link. An address
//                     that cannot be written in a formula (not http or
//                     https, over 255 characters, quotes, spaces) stays text.
// A number cell that does not read as its column's number (ReadCellNumber)
// stays text. Text in a workbook leaves out the control characters that
// Excel cannot take and stops at Excel's 32,767 characters
// (WorkbookText); the list itself is not touched. Rows past what one sheet
// holds go on in further sheets, "采集信息 (2)" and on, each with the header.
#include <string>
#include <string_view>
#include <vector>

#include "results/table_columns.h"
#include "results/table_export_progress.h"
#include "text/text.h"
#include "ui/list_rows.h"

// Rows below the header that one sheet holds: Excel's 1,048,576 less one.
constexpr size_t kXlsxRowsPerSheet = 1048575;
// Characters one cell may hold.
constexpr size_t kXlsxMostCellCharacters = 32767;

struct XlsxTableLayout {
  std::string sheetName;          // UTF-8
  std::vector<CellKind> kinds;    // by column number; Text past the end
  std::vector<int> widthsPixels;  // the list's column widths by column number; 0 hides the column
  size_t rowsPerSheet = kXlsxRowsPerSheet;
};

// Writes the workbook whole to `path` (ui/whole_file.h): an existing file is
// replaced only once the new one is complete, and stays as it was when
// anything fails (false). libxlsxwriter's own temporary files go into the
// same folder, so a full disk there fails the export rather than the system's
// temporary folder. `progress`, when given, counts the rows written and says
// when the packing begins.
bool WriteXlsxTable(const std::string& path, const std::vector<Text>& titles, const ListRowsRead& rows,
                    const XlsxTableLayout& layout, TableExportProgress* progress = nullptr);

// `utf8` as a workbook cell can hold it: the control characters 0x00-0x1F
// other than tab, LF and CR left out, a byte sequence that is not UTF-8 (a
// lone surrogate included) and the noncharacters U+FFFE and U+FFFF each
// replaced by U+FFFD, and cut after kXlsxMostCellCharacters characters
// (UTF-16 units, as Excel counts them). Returns `utf8` itself when it needs
// none of this, else the cleaned text kept in `scratch`.
std::string_view WorkbookText(std::string_view utf8, std::string& scratch);

// A column width in Excel's units (characters of the default font) for a
// list column `pixels` wide, as Excel converts them: 7 pixels a character
// and 5 of padding.
double ExcelColumnWidth(int pixels);
