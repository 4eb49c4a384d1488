#include "results/csv_table.h"

#include "text/codepage.h"

namespace {

void AppendCsvField(Bytes& out, const Text& gbk) {
  const std::string utf8 = GbkToUtf8(gbk);
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
    out += utf8;
    return;
  }
  out += '"';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsvRecord(Bytes& out, const std::vector<Text>& cells, size_t columns) {
  static const Text kEmpty;
  for (size_t column = 0; column < columns; ++column) {
    if (column > 0) out += ',';
    AppendCsvField(out, column < cells.size() ? cells[column] : kEmpty);
  }
  out += "\r\n";
}

}  // namespace

Bytes CsvTableBytes(const std::vector<Text>& titles, const std::vector<std::vector<Text>>& rows) {
  // Every record has as many fields as there are titles, as strict readers
  // require.
  Bytes out = "\xEF\xBB\xBF";
  AppendCsvRecord(out, titles, titles.size());
  for (const std::vector<Text>& row : rows) AppendCsvRecord(out, row, titles.size());
  return out;
}

Bytes CsvTableBytes(const std::vector<Text>& titles, const ListRowsRead& rows) {
  Bytes out = "\xEF\xBB\xBF";
  AppendCsvRecord(out, titles, titles.size());
  for (size_t row = 0; row < rows.size(); ++row) AppendCsvRecord(out, rows.Row(row), titles.size());
  return out;
}
