#pragma once
// "导出表格..." of the 选品库 window: every row of the current find (not just
// the rows the list has fetched), with the list's columns, as an Excel
// workbook or a CSV table written whole by the program's table writers.
// Runs on the window's reading thread.
#include <functional>
#include <string>
#include <vector>

#include "library/library_reader.h"
#include "text/text.h"
#include "ui/dialogs.h"

// The types the save dialog offers: "Excel 工作簿" first, then "CSV 文件".
const std::vector<SaveFileType>& LibraryExportFileTypes();
constexpr size_t kLibraryWorkbookType = 0;

// Reads every row of `query` from its first (a page at a time, until
// `stopping` says the window closed) and writes them to `path`. False when
// the rows could not be read whole or the file could not be written; an
// existing file is then left as it was.
bool ExportLibraryFind(LibraryReader& reader, FindQuery query, bool picks, const std::string& path, bool workbook,
                       const std::function<bool()>& stopping);
