#pragma once
// A whole result list as a CSV table for spreadsheet programs: UTF-8 with a
// byte-order mark (so they show the Chinese text), the column titles first,
// then every row with every column, RFC 4180 quoting (a cell holding a comma,
// a double quote, CR or LF is quoted, its quotes doubled), CR LF after every
// record. Cells are GBK texts; bytes that are not valid GBK come out as "?".
#include <string>
#include <vector>

#include "results/table_export_progress.h"
#include "text/text.h"
#include "ui/list_rows.h"

Bytes CsvTableBytes(const std::vector<Text>& titles, const std::vector<std::vector<Text>>& rows);
Bytes CsvTableBytes(const std::vector<Text>& titles, const ListRowsRead& rows);

// The same bytes written whole to `path` (ui/whole_file.h) as they are made,
// a block at a time, so a million rows never stand in memory twice. False
// when the file could not be written; an existing file is then left as it
// was. `progress`, when given, counts the rows written.
bool WriteCsvTable(const std::string& path, const std::vector<Text>& titles, const ListRowsRead& rows,
                   TableExportProgress* progress = nullptr);
