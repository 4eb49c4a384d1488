/*
 * Exports the current find by reading it from offset 0 in pages of 5000 rows. Each item becomes
 * export cells through LibraryCellText with forScreen false, so a change carries no "+" sign. All
 * rows are gathered in memory and only then handed to the workbook or CSV writer. Titles, cell
 * kinds and widths come from the same LibraryColumns the list shows, so the file matches the
 * list's columns for that mode.
 */
#include "app/library_window_export.h"

#include "app/library_window_rows.h"
#include "results/csv_table.h"
#include "results/xlsx_table.h"
#include "text/cell_row.h"

namespace {

constexpr int kExportPageRows = 5000;

}  // namespace

const std::vector<SaveFileType>& LibraryExportFileTypes() {
  static const std::vector<SaveFileType> types = {{Gbk("Excel 工作簿"), "xlsx"}, {Gbk("CSV 文件"), "csv"}};
  return types;
}

bool ExportLibraryFind(LibraryReader& reader, FindQuery query, bool picks, const std::string& path, bool workbook,
                       const std::function<bool()>& stopping) {
  const std::vector<LibraryColumn>& columns = LibraryColumns(picks);
  std::vector<Text> titles;
  XlsxTableLayout layout;
  layout.sheetName = "选品库";
  for (const LibraryColumn& column : columns) {
    titles.push_back(Gbk(column.title));
    layout.kinds.push_back(column.kind);
    layout.widthsPixels.push_back(column.widthPixels);
  }

  std::vector<ListRowsRead::Entry> entries;
  std::vector<Text> cells(columns.size());
  query.limit = kExportPageRows;
  query.offset = 0;
  for (;;) {
    if (stopping()) return false;
    const std::vector<FoundItem> page = reader.Find(query);
    for (const FoundItem& item : page) {
      for (size_t c = 0; c < columns.size(); ++c) cells[c] = LibraryCellText(item, columns[c].id, false);
      entries.push_back({MakeCellRow(cells), 0});
    }
    // A short page ends the loop. A find of exactly 10000 rows therefore reads a third, empty page
    // before stopping.
    if (page.size() < static_cast<size_t>(kExportPageRows)) break;
    query.offset += kExportPageRows;
  }
  // A closing window interrupts the page being read: that page came back short.
  if (stopping()) return false;
  const ListRowsRead rows(std::move(entries), static_cast<int>(columns.size()));
  return workbook ? WriteXlsxTable(path, titles, rows, layout) : WriteCsvTable(path, titles, rows);
}
