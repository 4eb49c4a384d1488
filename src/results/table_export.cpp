#include "results/table_export.h"

#include <chrono>
#include <exception>

#include "results/csv_table.h"
#include "results/table_export_progress.h"
#include "results/xlsx_table.h"
#include "text/clock.h"
#include "text/text_ops.h"
#include "ui/dialogs.h"
#include "ui/window_thread.h"
#include "union/main_status.h"

namespace {

// An export shorter than this says nothing in the status line.
constexpr std::chrono::seconds kQuietExport(1);

const std::vector<SaveFileType>& TableFileTypes() {
  static const std::vector<SaveFileType> types = {{Gbk("Excel 工作簿"), "xlsx"}, {Gbk("CSV 文件"), "csv"}};
  return types;
}
constexpr size_t kWorkbookType = 0;

}  // namespace

Text TableExportStatus(size_t rowsWritten, size_t rows, bool packing) {
  if (packing) return Gbk("正在导出表格：") + IntToText(static_cast<int64_t>(rows)) + Gbk(" 行已写入，正在压缩保存...");
  const int64_t percent = rows == 0 ? 100 : static_cast<int64_t>(rowsWritten * 100 / rows);
  return Gbk("正在导出表格：已写入 ") + IntToText(static_cast<int64_t>(rowsWritten)) + " / " +
         IntToText(static_cast<int64_t>(rows)) + Gbk(" 行（") + IntToText(percent) + "%" + Gbk("）");
}

Text TableExportEndStatus(size_t rows, bool written) {
  if (!written) return Gbk("导出表格失败");
  return Gbk("导出表格完毕：共 ") + IntToText(static_cast<int64_t>(rows)) + Gbk(" 行");
}

void ExportTable(const ListControl& list, const ResultTable& table) {
  const SaveFileAnswer answer = ChooseSaveFile(Gbk("导出表格"), Gbk(table.namePrefix) + DateText() + ".xlsx",
                                               ExportKind::Table, TableFileTypes());
  if (answer.path.empty()) return;
  // Read after the dialog: the rows as they are when the user has chosen,
  // shared with the list rather than copied.
  const std::vector<Text> titles = list.ColumnTitles();
  ListRowsRead rows = list.ReadRows();
  const size_t rowCount = rows.size();
  const bool workbook = answer.type == kWorkbookType;
  XlsxTableLayout layout;
  if (workbook) {
    layout.sheetName = table.sheetName;
    for (const TableColumn& column : table.columns) layout.kinds.push_back(column.kind);
    layout.widthsPixels = list.Columns().widths;
  }

  TableExportProgress progress;
  const auto started = std::chrono::steady_clock::now();
  bool progressShown = false;
  bool written = false;
  RunOffWindowThread(
      [&] {
        const std::string& path = answer.path.native();
        try {
          written = workbook ? WriteXlsxTable(path, titles, rows, layout, &progress)
                             : WriteCsvTable(path, titles, rows, &progress);
        } catch (const std::exception&) {
          written = false;  // out of memory: the file is left as it was, as for any failure
        }
        // Let go of the rows here: a million of them take the window thread
        // tens of milliseconds to release.
        rows = ListRowsRead();
      },
      [&] {
        if (std::chrono::steady_clock::now() - started < kQuietExport) return;
        progressShown = true;
        ShowMainStatus(TableExportStatus(progress.rowsWritten.load(std::memory_order_relaxed), rowCount,
                                         progress.packing.load(std::memory_order_relaxed)));
      });
  if (progressShown) ShowMainStatus(TableExportEndStatus(rowCount, written));
  ShowMessage(Gbk(written ? "保存成功！" : "保存失败！"));
}
