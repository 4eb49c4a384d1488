// The CSV table read back by a strict RFC 4180 reader gives the same cells.
#include "results/csv_table.h"

#include <gtest/gtest.h>

#include <optional>

#include "export_file_test_support.h"
#include "text/codepage.h"
#include "text/text_ops.h"
#include "ui/whole_file.h"

namespace {

namespace fs = std::filesystem;

// Strict: CR LF record ends only, quotes only around whole fields, doubled
// quotes inside them, nothing after a closing quote but a comma or the end.
std::optional<std::vector<std::vector<std::string>>> ReadCsvStrictly(const std::string& bytes) {
  // Builds records field by field and gives up with nullopt at the first departure from the rules
  // above. Empty input yields no records rather than nullopt.
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    if (bytes[i] == '"') {
      ++i;
      for (;;) {
        if (i >= n) return std::nullopt;
        if (bytes[i] == '"') {
          if (i + 1 < n && bytes[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += bytes[i++];
      }
      // After a closing quote, a field may end only at a comma, a CR or the end of input, and the
      // end of input is refused just below.
      if (i < n && bytes[i] != ',' && bytes[i] != '\r') return std::nullopt;
    } else {
      while (i < n && bytes[i] != ',' && bytes[i] != '\r') {
        // A CR in an unquoted field ends it and must then be followed by LF, so cells holding CR
        // or LF pass only when quoted.
        if (bytes[i] == '"' || bytes[i] == '\n') return std::nullopt;
        field += bytes[i++];
      }
    }
    if (i >= n) return std::nullopt;  // every record ends with CR LF
    if (bytes[i] == ',') {
      record.push_back(std::move(field));
      field.clear();
      ++i;
      continue;
    }
    // A CR not followed by LF is refused.
    if (i + 1 >= n || bytes[i + 1] != '\n') return std::nullopt;
    record.push_back(std::move(field));
    field.clear();
    records.push_back(std::move(record));
    record.clear();
    i += 2;
  }
  return records;
}

TEST(CsvTable, StrictReaderGetsTheSameCellsBack) {
  const std::vector<std::string> titles = {"ID", "商品标题", "单价"};
  // Cells holding a comma, quotes, CR LF, a lone LF and a lone CR must all come back unchanged,
  // equal to the literals that went into Gbk.
  const std::vector<std::vector<std::string>> rows = {
      {"1", "手机壳, 防摔", "12.90"}, {"2", "他说\"好\"", ""}, {"3", "两行\r\n标题", "\"\""}, {"4", "", "\n"},
      {"5", "末尾逗号,", "\r"},
  };
  std::vector<Text> gbkTitles;
  for (const auto& title : titles) gbkTitles.push_back(Gbk(title));
  std::vector<std::vector<Text>> gbkRows;
  for (const auto& row : rows) {
    gbkRows.emplace_back();
    for (const auto& cell : row) gbkRows.back().push_back(Gbk(cell));
  }
  gbkRows.push_back({Gbk("6")});  // a short row gets empty fields

  const Bytes bytes = CsvTableBytes(gbkTitles, gbkRows);
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // The three leading bytes are skipped before strict reading.
  const auto records = ReadCsvStrictly(bytes.substr(3));
  ASSERT_TRUE(records.has_value());
  std::vector<std::vector<std::string>> expected = {titles};
  for (const auto& row : rows) expected.push_back(row);
  // The short row is padded with empty fields up to the number of titles.
  expected.push_back({"6", "", ""});
  EXPECT_EQ(*records, expected);
}

TEST(CsvTable, InvalidGbkBytesBecomeQuestionMarksNotALostRow) {
  const Bytes bytes = CsvTableBytes({"t"}, {{"a\x81"}, {"b"}});
  const auto records = ReadCsvStrictly(bytes.substr(3));
  ASSERT_TRUE(records.has_value());
  // One title record plus both rows: the invalid byte costs no row.
  ASSERT_EQ(records->size(), 3u);
  // Only the first character is checked, since the replacement's length is not fixed.
  EXPECT_EQ((*records)[1][0].substr(0, 1), "a");
  EXPECT_EQ((*records)[2][0], "b");
}

// The file is written by several threads a batch of rows at a time; it holds
// exactly the table's bytes, in the rows' order.
class CsvFile : public export_test::ExportFolder {};

TEST_F(CsvFile, HoldsExactlyTheTablesBytesInTheRowsOrder) {
  std::vector<std::vector<Text>> cells;
  for (int i = 0; i < 30000; ++i) {
    // Every seventh row (i % 7 == 0) has a comma and a quote in its title, and every eleventh has
    // CR LF in a cell. Every row has the invalid byte.
    cells.push_back({Gbk("店铺") + IntToText(i), i % 7 ? Gbk("标题") : Gbk("标,题\"") + IntToText(i), "a\x81",
                     i % 11 ? Text() : Text("two\r\nlines"), IntToText(520000000000 + i)});
  }
  const ListRowsRead rows = export_test::NumberedRows(cells, 6);
  const std::vector<Text> titles = {Gbk("序号"), Gbk("店铺"), Gbk("标题"), "x", "y", Gbk("编号")};
  const std::string path = (folder_ / "高佣金_2016年6月25日.csv").string();
  TableExportProgress progress;
  ASSERT_TRUE(WriteCsvTable(path, titles, rows, &progress));
  EXPECT_EQ(progress.rowsWritten.load(), rows.size());
  const Bytes expected = CsvTableBytes(titles, rows);
  // The threaded write must equal the single-pass CsvTableBytes byte for byte.
  EXPECT_EQ(ReadWholeFile(path), expected);
  EXPECT_EQ(expected.substr(0, 3), "\xEF\xBB\xBF");
  const auto records = ReadCsvStrictly(expected.substr(3));
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 30001u);
  // Record 30000 is row i = 29999, since record 0 holds the titles; column 5 is 520000000000 +
  // 29999.
  EXPECT_EQ((*records)[30000][5], "520000029999");
  // Record 8 is row 7, and 7 % 7 == 0 gives the comma title. Column 2 is the title because
  // NumberedRows puts the row number in column 0.
  EXPECT_EQ((*records)[8][2], "标,题\"7");

  // An empty list: the titles alone.
  ASSERT_TRUE(WriteCsvTable(path, titles, ListRowsRead({}, 6)));
  EXPECT_EQ(ReadWholeFile(path), CsvTableBytes(titles, std::vector<std::vector<Text>>{}));
}

TEST_F(CsvFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  const std::string path = (folder_ / "t.csv").string();
  ASSERT_TRUE(WriteWholeFile(path, "old"));
  std::vector<std::vector<Text>> cells(20000, std::vector<Text>{Gbk("夏季新款连衣裙"), "129.00"});
  const ListRowsRead rows = export_test::NumberedRows(cells, 3);
  const std::vector<Text> titles = {"a", "b", "c"};
  {
    // Writes past 64 KiB fail while this lives, and the 20000 rows run well past that.
    export_test::DiskFullAfter full(64 * 1024);
    EXPECT_FALSE(WriteCsvTable(path, titles, rows));
  }
  // With only read and search rights on the folder, no new file can be made there;
  // HeldToPermissions keeps this true under root as well.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  {
    export_test::HeldToPermissions held;
    EXPECT_FALSE(WriteCsvTable(path, titles, rows));
  }
  // Full rights come back before the file is read and the folder listed.
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(ReadWholeFile(path), "old");
  // No scratch file may be left behind by either failure.
  EXPECT_EQ(Names(), std::vector<std::string>{"t.csv"});
}

}  // namespace
