#pragma once
// "导出表格..." of both result lists: the whole table as an Excel workbook
// or a CSV table.
#include <cstddef>

#include "results/table_columns.h"
#include "text/text.h"
#include "ui/list_control.h"

// Every row with every column, titles first, in the order shown (a sorted
// list exports sorted), into a file the save dialog gives. It offers the
// table's name prefix, the date and ".xlsx", and two types: "Excel 工作簿"
// (xlsx_table.h), chosen at first, and "CSV 文件" (csv_table.h); the type
// chosen or the suffix typed decides. The file is written whole, away from
// the window thread, which keeps painting meanwhile; an export that lasts
// over a second shows its progress in the status line. Then "保存成功！" or
// "保存失败！"; nothing when cancelled.
void ExportTable(const ListControl& list, const ResultTable& table);

// The status line of an export under way: the rows written so far of all,
// then, for a workbook, its packing.
Text TableExportStatus(size_t rowsWritten, size_t rows, bool packing);
// The status line once it is over, after a status line of progress.
Text TableExportEndStatus(size_t rows, bool written);
