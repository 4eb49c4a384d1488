#include "results/xlsx_table.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "text/codepage.h"
#include "text/regex_utf8_scan.h"
#include "ui/whole_file.h"

namespace {

bool IsDroppedControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// U+FFFE or U+FFFF at utf8[i], which XML does not allow.
bool IsNoncharacterAt(std::string_view utf8, size_t i) {
  return utf8.substr(i, 2) == "\xEF\xBF" && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 2]) >= 0xBE;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The workbook's formats, made once per workbook.
struct Formats {
  lxw_format* header = nullptr;
  lxw_format* text = nullptr;   // "@": an identifier stays text when edited
  lxw_format* whole = nullptr;  // "0": every digit, never 1.23E+11
  lxw_format* link = nullptr;   // blue and underlined, as Excel shows its links
  // "0", "0.0", "0.00" ...: a number shows the decimals its cell showed, and
  // a whole number every digit (never 1.23E+11).
  std::array<lxw_format*, kMostCellDecimals + 1> decimals{};

  explicit Formats(lxw_workbook* book) {
    header = workbook_add_format(book);
    format_set_bold(header);
    text = workbook_add_format(book);
    format_set_num_format(text, "@");
    std::string pattern = "0";
    for (int d = 0; d <= kMostCellDecimals; ++d) {
      decimals[static_cast<size_t>(d)] = workbook_add_format(book);
      format_set_num_format(decimals[static_cast<size_t>(d)], pattern.c_str());
      pattern += d == 0 ? ".0" : "0";
    }
    link = workbook_get_default_url_format(book);
  }
};

// An address that can be a link just as it is shown: http or https, short
// enough for a text in a formula (255 characters), and nothing that would
// need quoting or escaping there.
bool IsLinkableAddress(std::string_view address) {
  constexpr size_t kLongestLink = 255;
  if (address.size() > kLongestLink) return false;
  if (address.substr(0, 7) != "http://" && address.substr(0, 8) != "https://") return false;
  return std::all_of(address.begin(), address.end(), [](char c) {
    return c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '[' && c != ']' && c != '^' &&
           c != '`' && c != '{' && c != '}' && c != '%';
  });
}

// Writes the rows of one workbook, sheet by sheet.
class SheetWriter {
 public:
  SheetWriter(lxw_workbook* book, const XlsxTableLayout& layout, const std::vector<Text>& titles)
      : book_(book), formats_(book), layout_(layout), titles_(titles) {}

  bool ok() const { return ok_; }

  // libxlsxwriter does not look at its writes of the rows to its temporary
  // files, so a full disk there would give a workbook with rows missing
  // that Excel calls damaged: the files' error flags are looked at here,
  // once every row but each sheet's last has gone to them. (Those last rows,
  // and the sheets put together, go out while the workbook is closed; on a
  // full disk the packed file cannot be written then either, which closing
  // reports.)
  bool RowsReachedTheirFiles() const {
    for (lxw_worksheet* sheet : sheets_) {
      FILE* rows = sheet->optimize_tmpfile;
      if (rows && (std::fflush(rows) != 0 || std::ferror(rows))) return false;
    }
    return true;
  }

  // Starts sheet `index` (from 0) for `rows` rows below the header.
  void StartSheet(size_t index, size_t rows) {
    std::string name = layout_.sheetName;
    if (index > 0) name += " (" + std::to_string(index + 1) + ")";
    sheet_ = workbook_add_worksheet(book_, name.c_str());
    if (!sheet_) {
      ok_ = false;
      return;
    }
    sheets_.push_back(sheet_);
    const auto columns = static_cast<lxw_col_t>(titles_.size());
    for (lxw_col_t column = 0; column < columns; ++column) {
      const int pixels = column < layout_.widthsPixels.size() ? layout_.widthsPixels[column] : -1;
      lxw_row_col_options hidden = {};
      hidden.hidden = pixels == 0;
      const double width = pixels > 0 ? ExcelColumnWidth(pixels) : LXW_DEF_COL_WIDTH;
      Check(worksheet_set_column_opt(sheet_, column, column, width, nullptr, &hidden));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
    if (columns > 0) {
      // (Excel takes no filter on a lone cell: a one-column list with no rows.)
      if (rows > 0 || columns > 1) Check(worksheet_autofilter(sheet_, 0, 0, static_cast<lxw_row_t>(rows), columns - 1));
      // Identifiers are text on purpose: no "number stored as text" marks.
      char range[64];
      lxw_rowcol_to_range(range, 0, 0, static_cast<lxw_row_t>(rows), columns - 1);
      Check(worksheet_ignore_errors(sheet_, LXW_IGNORE_NUMBER_STORED_AS_TEXT, range));
      for (lxw_col_t column = 0; column < columns; ++column) WriteText(0, column, titles_[column], formats_.header);
    }
    row_ = 0;
  }

  void WriteRow(const ListRowsRead::Entry& entry) {
    ++row_;
    const size_t columns = titles_.size();
    for (size_t column = 0; column < columns; ++column) {
      const std::string_view cell = NumberedRowCell(entry.cells, entry.number, static_cast<int>(column), number_);
      if (cell.empty()) continue;
      const CellKind kind = column < layout_.kinds.size() ? layout_.kinds[column] : CellKind::Text;
      const auto at = static_cast<lxw_col_t>(column);
      switch (kind) {
        case CellKind::WholeNumber:
        case CellKind::Decimal:
          if (const auto number = ReadCellNumber(cell, kind)) {
            Check(worksheet_write_number(sheet_, row_, at, number->value,
                                         formats_.decimals[static_cast<size_t>(number->decimals)]));
          } else {
            WriteText(row_, at, cell, nullptr);
          }
          break;
        case CellKind::Identifier:
          WriteText(row_, at, cell, formats_.text);
          break;
        case CellKind::Link:
          if (IsLinkableAddress(cell)) {
            link_.assign(cell);  // ASCII: the same in GBK and UTF-8
            formula_.assign("=HYPERLINK(\"").append(link_).append("\")");
            Check(worksheet_write_formula_str(sheet_, row_, at, formula_.c_str(), formats_.link, link_.c_str()));
          } else {
            WriteText(row_, at, cell, nullptr);
          }
          break;
        case CellKind::Text:
          WriteText(row_, at, cell, nullptr);
          break;
      }
    }
  }

 private:
  void Check(lxw_error error) { ok_ = ok_ && error == LXW_NO_ERROR; }

  void WriteText(lxw_row_t row, lxw_col_t column, std::string_view gbk, lxw_format* format) {
    utf8_.resize(GbkToUtf8Room(gbk.size()));
    const size_t length = static_cast<size_t>(GbkToUtf8Into(gbk, utf8_.data()) - utf8_.data());
    const std::string_view text = WorkbookText(std::string_view(utf8_.data(), length), cleaned_);
    if (text.empty()) return;
    const char* terminated = cleaned_.c_str();
    if (text.data() == utf8_.data()) {
      utf8_[length] = '\0';
      terminated = utf8_.data();
    }
    Check(worksheet_write_string(sheet_, row, column, terminated, format));
  }

  lxw_workbook* book_;
  Formats formats_;
  const XlsxTableLayout& layout_;
  const std::vector<Text>& titles_;
  lxw_worksheet* sheet_ = nullptr;
  std::vector<lxw_worksheet*> sheets_;
  lxw_row_t row_ = 0;
  bool ok_ = true;
  Text number_;
  std::string utf8_, cleaned_, link_, formula_;
};

// ZIP64 only when a sheet's XML could pass the 4 GB a plain zip entry
// holds: older readers take plain zips more readily. An estimate from above:
// every text byte three times over in UTF-8 and escaped, and each cell's own
// markup.
bool NeedsZip64(const ListRowsRead& rows, size_t columns, size_t rowsPerSheet) {
  constexpr double kLimit = 3.5e9;
  double sheetBytes = 0;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (row % rowsPerSheet == 0) sheetBytes = 0;
    const SharedCellRow& cells = rows.At(row).cells;
    sheetBytes += 6.0 * static_cast<double>(cells ? cells->TextBytes() : 0) + 80.0 * static_cast<double>(columns + 1);
    if (sheetBytes > kLimit) return true;
  }
  return false;
}

struct BookCloser {
  void operator()(lxw_workbook* book) const { workbook_close(book); }
};

}  // namespace

double ExcelColumnWidth(int pixels) {
  constexpr double kDigitPixels = 7, kPaddingPixels = 5;
  if (pixels <= 0) return 0;
  if (pixels <= kDigitPixels + kPaddingPixels) return pixels / (kDigitPixels + kPaddingPixels);
  return (pixels - kPaddingPixels) / kDigitPixels;
}

std::string_view WorkbookText(std::string_view utf8, std::string& scratch) {
  // The common case: nothing to leave out, replace or cut (a character is
  // at least one byte, so a short text has few enough).
  bool clean =
      IsValidUtf8(utf8) &&
      std::none_of(utf8.begin(), utf8.end(), [](char c) { return IsDroppedControl(static_cast<unsigned char>(c)); }) &&
      (utf8.size() <= kXlsxMostCellCharacters || Utf16Length(utf8) <= kXlsxMostCellCharacters);
  for (size_t at = utf8.find('\xEF'); clean && at != std::string_view::npos; at = utf8.find('\xEF', at + 1))
    clean = !IsNoncharacterAt(utf8, at);
  if (clean) return utf8;

  scratch.clear();
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8SequenceLength(utf8, i);
    std::string_view piece = utf8.substr(i, length);
    if (!IsValidUtf8(piece)) {
      piece = kReplacement;  // for the first byte; the next one is looked at on its own
      i += 1;
    } else {
      if (IsNoncharacterAt(utf8, i)) piece = kReplacement;
      i += length;
      if (length == 1 && IsDroppedControl(static_cast<unsigned char>(piece[0]))) continue;
    }
    const size_t pieceUnits = Utf16Length(piece);
    if (units + pieceUnits > kXlsxMostCellCharacters) break;
    units += pieceUnits;
    scratch += piece;
  }
  return scratch;
}

bool WriteXlsxTable(const std::string& path, const std::vector<Text>& titles, const ListRowsRead& rows,
                    const XlsxTableLayout& layout, TableExportProgress* progress) {
  WholeFileWriter file(path);
  if (!file.ok() || layout.rowsPerSheet == 0) return false;
  const size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = folder.data();
  options.use_zip64 = NeedsZip64(rows, titles.size(), layout.rowsPerSheet) ? LXW_TRUE : LXW_FALSE;
  std::unique_ptr<lxw_workbook, BookCloser> book(workbook_new_opt(file.TemporaryPath().c_str(), &options));
  if (!book) return false;

  bool ok = true;
  {
    SheetWriter writer(book.get(), layout, titles);
    const size_t sheets = rows.size() == 0 ? 1 : (rows.size() + layout.rowsPerSheet - 1) / layout.rowsPerSheet;
    for (size_t sheet = 0; sheet < sheets && writer.ok(); ++sheet) {
      const size_t first = sheet * layout.rowsPerSheet;
      const size_t last = std::min(rows.size(), first + layout.rowsPerSheet);
      writer.StartSheet(sheet, last - first);
      for (size_t row = first; row < last && writer.ok(); ++row) {
        writer.WriteRow(rows.At(row));
        if (progress && row % TableExportProgress::kStep == 0) progress->RowsDone(row);
      }
    }
    ok = writer.ok() && writer.RowsReachedTheirFiles();
  }
  if (progress) {
    progress->RowsDone(rows.size());
    progress->packing.store(true, std::memory_order_relaxed);
  }
  ok = workbook_close(book.release()) == LXW_NO_ERROR && ok;
  return ok && file.Commit();
}
