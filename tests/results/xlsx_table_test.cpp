// The workbook export read back by openpyxl, a reader that is not ours:
// sheet, header, frozen pane, autofilter, widths, the type and value of every
// cell; text that Excel cannot take; sheets that overflow; and the writes
// that fail.
#include "results/xlsx_table.h"

#include <gtest/gtest.h>

#include "export_file_test_support.h"
#include "text/codepage.h"
#include "text/text_ops.h"
#include "text/unescape.h"
#include "ui/whole_file.h"

namespace {

using namespace export_test;

// Writes workbooks with WriteXlsxTable into the ExportFolder fixture's folder and reads them back
// with helpers that print each sheet, column and cell as a line of text, so every check compares
// strings. kTitles and Layout describe a six-column table whose kinds cover whole number, text,
// decimal, link and identifier, with a zero width on the price column. NumberedRows puts a row
// number before each row's five cells, as the A column values 1, 2, 3 show. The tests cover cell
// contents, WorkbookText's cleaning of text a cell cannot hold, rows spread over several sheets,
// the row limit of one sheet, writes that fail, and the conversion from pixels to character width.
const std::vector<Text> kTitles = {Gbk("序号"), Gbk("名称"), Gbk("价格"), Gbk("月销"), Gbk("地址"), Gbk("编号")};

// Sheet name, one kind per column and the list's pixel widths; the 0 under price hides column C.
XlsxTableLayout Layout() {
  return {"高佣金",
          {CellKind::WholeNumber, CellKind::Text, CellKind::Decimal, CellKind::WholeNumber, CellKind::Link,
           CellKind::Identifier},
          {50, 200, 0, 12, 65, 70}};
}

class XlsxTable : public ExportFolder {};

TEST_F(XlsxTable, EveryCellHasItsColumnsTypeAndValue) {
  // The rows cover a comma in text, a "--" price, empty cells, a mixed number such as "1.2万", a
  // non-web link, a link with a space, a 20-digit identifier, a leading-zero identifier and a
  // formula-like name.
  const ListRowsRead rows = NumberedRows(
      {
          {Gbk("店铺甲"), "129.00", "4321", "https://item.taobao.com/item.htm?id=531445926857", "531445926857"},
          {Gbk("店铺,乙"), "--", "", "http://detail.tmall.com/item.htm?id=7", "000123"},
          {"", "0.5", Gbk("1.2万"), "ftp://x/y", "12345678901234567890"},
          {"=1+1", "-3", "-0", "https://a/has space", ""},
      },
      6);
  const fs::path file = folder_ / "高佣金_2016年6月25日.xlsx";
  TableExportProgress progress;
  // The progress pointer is optional, since later calls leave it out; here it must report all four
  // rows and the packing stage.
  ASSERT_TRUE(WriteXlsxTable(file.string(), kTitles, rows, Layout(), &progress));
  EXPECT_EQ(progress.rowsWritten.load(), 4u);
  EXPECT_TRUE(progress.packing.load());
  EXPECT_TRUE(UnzipFindsNoError(file));
  // Names lists the folder, so any leftover side file would show up here.
  EXPECT_EQ(Names(), std::vector<std::string>{"高佣金_2016年6月25日.xlsx"});

  const std::vector<std::string> lines = ReadWorkbook(file);
  ASSERT_FALSE(lines.empty());
  // A header plus four rows gives rows=5 and the filter A1:F5; the pane frozen at A2 keeps the
  // header in view.
  EXPECT_EQ(lines[0], "sheet 高佣金 freeze=A2 filter=A1:F5 rows=5 columns=6");
  // The list's widths in Excel's characters: 50 pixels are 6.43, which Excel
  // keeps with its padding as 7.14. Width 0 hides a column, as in the list.
  std::vector<std::string> widths;
  for (const std::string& line : lines)
    if (line.rfind("column ", 0) == 0) widths.push_back(line);
  // The stored width is pixels / 7: 200 pixels are 195/7 = 27.86 characters and are kept as 28.57
  // with the padding.
  EXPECT_EQ(widths, (std::vector<std::string>{"column A width=7.14 hidden=0", "column B width=28.57 hidden=0",
                                              "column C width=0.00 hidden=1", "column D width=1.71 hidden=0",
                                              "column E width=9.29 hidden=0", "column F width=10.00 hidden=0"}));

  // The number format follows each cell's own decimals, not the column's: C2 "129.00" gets 0.00,
  // C4 "0.5" gets 0.0 and C5 "-3" gets 0. Empty cells such as D3 and F5 get no entry at all. Only
  // http and https links without spaces become HYPERLINK formulas. Identifiers are text in the "@"
  // format, so "000123" keeps its zeros.
  const std::map<std::string, std::string> expected = {
      {"A1", "s General bold '序号'"},
      {"B1", "s General bold '名称'"},
      {"C1", "s General bold '价格'"},
      {"D1", "s General bold '月销'"},
      {"E1", "s General bold '地址'"},
      {"F1", "s General bold '编号'"},
      {"A2", "n 0 - 1"},
      {"B2", "s General - '店铺甲'"},
      {"C2", "n 0.00 - 129"},
      {"D2", "n 0 - 4321"},
      {"E2",
       "f General - '=HYPERLINK(\"https://item.taobao.com/item.htm?id=531445926857\")' "
       "'https://item.taobao.com/item.htm?id=531445926857'"},
      {"F2", "s @ - '531445926857'"},
      {"A3", "n 0 - 2"},
      {"B3", "s General - '店铺,乙'"},
      {"C3", "s General - '--'"},
      {"E3",
       "f General - '=HYPERLINK(\"http://detail.tmall.com/item.htm?id=7\")' 'http://detail.tmall.com/item.htm?id=7'"},
      {"F3", "s @ - '000123'"},
      {"A4", "n 0 - 3"},
      {"C4", "n 0.0 - 0.5"},
      {"D4", "s General - '1.2万'"},
      {"E4", "s General - 'ftp://x/y'"},
      {"F4", "s @ - '12345678901234567890'"},
      {"A5", "n 0 - 4"},
      {"B5", "s General - '=1+1'"},  // text, never a formula
      {"C5", "n 0 - -3"},
      {"D5", "s General - '-0'"},
      {"E5", "s General - 'https://a/has space'"},
  };
  // Comparing the whole map also fails on any extra cell, not only on wrong ones.
  EXPECT_EQ(CellLines(lines), expected);
}

TEST_F(XlsxTable, TextExcelCannotTakeIsLeftOutOfTheWorkbookOnly) {
  std::string scratch;
  // Control characters other than tab, line feed and carriage return are removed, while DEL stays.
  EXPECT_EQ(WorkbookText("a\x01"
                         "b\x1F"
                         "c\td\ne\rf\x7F",
                         scratch),
            "abc\td\ne\rf\x7F");
  // A lone surrogate: each byte that cannot begin a character is replaced.
  EXPECT_EQ(WorkbookText("\xED\xA0\x80"
                         "x",
                         scratch),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "x");
  // Each byte that cannot begin a valid character becomes its own replacement character, three
  // bytes each here.
  EXPECT_EQ(WorkbookText("\xC0\xAF\xFF"
                         "y",
                         scratch),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "y");
  EXPECT_EQ(WorkbookText("\xEF\xBF\xBE", scratch), "\xEF\xBF\xBD");          // U+FFFE
  EXPECT_EQ(WorkbookText("\xE4\xB8", scratch), "\xEF\xBF\xBD\xEF\xBF\xBD");  // cut short
  const std::string clean = "店铺 \xF0\x9F\x98\x80 ok";
  // Text that needs no change comes back as the same buffer; scratch is used only when something
  // is removed or replaced.
  EXPECT_EQ(WorkbookText(clean, scratch).data(), clean.data()) << "clean text is not copied";
  // Excel's 32,767 characters, counted as UTF-16 units.
  std::string chinese;
  for (int i = 0; i < 40000; ++i) chinese += "字";
  // Each 字 is one UTF-16 unit and three UTF-8 bytes, so the 40,000 are cut to 32,767 characters,
  // or 98,301 bytes.
  EXPECT_EQ(WorkbookText(chinese, scratch).size(), 32767u * 3);
  std::string emoji(32766, 'a');
  emoji += "\xF0\x9F\x98\x80";  // two units: one too many
  // The 32,766 letters plus the emoji's two units make 32,768, so the emoji is dropped whole
  // rather than split in half.
  EXPECT_EQ(WorkbookText(emoji, scratch), std::string(32766, 'a'));

  // From a list: a title with control characters, one from a reply's "\u"
  // escape of a lone surrogate, one too long for a cell. The rows handed in
  // stay as they were.
  const Text surrogate = UnescapeText(Gbk("\\ud800\\u5e97"));
  Text longTitle;
  for (int i = 0; i < 33000; ++i) longTitle += Gbk("字");
  const std::vector<std::vector<Text>> cells = {
      {Gbk("夏季\x01新款\x1B连衣裙\t雪纺"), "1.00", "1", "", "1"},
      {surrogate, "2.00", "2", "", "2"},
      {longTitle, "3.00", "3", "", "3"},
  };
  const ListRowsRead rows = NumberedRows(cells, 6);
  const fs::path file = folder_ / "t.xlsx";
  ASSERT_TRUE(WriteXlsxTable(file.string(),
                             {Gbk("序号"), Gbk("标题\x02"), Gbk("价格"), Gbk("月销"), Gbk("地址"), Gbk("编号")}, rows,
                             Layout()));
  EXPECT_TRUE(UnzipFindsNoError(file));
  const auto workbook = CellLines(ReadWorkbook(file));
  // The \x02 in the header title is removed as well.
  EXPECT_EQ(workbook.at("B1"), "s General bold '标题'");
  // \x01 and \x1B are gone while the tab stays; the reader prints that tab as \t.
  EXPECT_EQ(workbook.at("B2"), "s General - '夏季新款连衣裙\\t雪纺'");
  // B3 is expected to be exactly the UTF-8 form of the unescaped title, so the surrogate title
  // reaches the cell with nothing removed.
  EXPECT_EQ(workbook.at("B3"), "s General - " + std::string("'") + GbkToUtf8(surrogate) + "'");
  // Cleaning works on what is written, so the rows passed in still hold the control characters and
  // the full long title.
  EXPECT_EQ(rows.Cell(0, 1), cells[0][0]);
  EXPECT_EQ(rows.Cell(2, 1), longTitle);
  const std::vector<std::string> csv = ReadWorkbook(file, "--csv");
  ASSERT_EQ(csv.size(), 4u);
  std::string cut;
  for (int i = 0; i < 32767; ++i) cut += "字";
  // Row 3 reads number 3, the title cut to 32,767 characters, price "3.00" as 3, month 3, an empty
  // link and identifier 3.
  EXPECT_EQ(csv[3], "3," + cut + ",3,3,,3");
}

// Rows past what a sheet holds go on in further sheets, each with the header,
// its frozen pane and its autofilter.
TEST_F(XlsxTable, RowsPastASheetGoOnInTheNextSheet) {
  std::vector<std::vector<Text>> cells;
  for (int i = 1; i <= 7; ++i) cells.push_back({Gbk("店") + IntToText(i), "1.5", "", "", IntToText(530000000000 + i)});
  XlsxTableLayout layout = Layout();
  layout.sheetName = "采集信息";
  // With 3 rows per sheet, the 7 rows split 3, 3 and 1; each count includes the header line,
  // giving rows=4, 4 and 2, and later sheets take " (2)" and " (3)" after the name.
  layout.rowsPerSheet = 3;
  const fs::path file = folder_ / "t.xlsx";
  ASSERT_TRUE(WriteXlsxTable(file.string(), kTitles, NumberedRows(cells, 6), layout));
  const std::vector<std::string> lines = ReadWorkbook(file);
  std::vector<std::string> sheets;
  for (const std::string& line : lines)
    if (line.rfind("sheet ", 0) == 0) sheets.push_back(line);
  EXPECT_EQ(sheets, (std::vector<std::string>{"sheet 采集信息 freeze=A2 filter=A1:F4 rows=4 columns=6",
                                              "sheet 采集信息 (2) freeze=A2 filter=A1:F4 rows=4 columns=6",
                                              "sheet 采集信息 (3) freeze=A2 filter=A1:F2 rows=2 columns=6"}));
  for (int sheet = 0; sheet < 3; ++sheet) {
    const auto sheetCells = CellLines(lines, sheet);
    EXPECT_EQ(sheetCells.at("A1"), "s General bold '序号'");
    // Each sheet starts at row number sheet * 3 + 1, that is 1, 4 and 7.
    EXPECT_EQ(sheetCells.at("A2"), "n 0 - " + std::to_string(sheet * 3 + 1));
    EXPECT_EQ(sheetCells.at("F2"), "s @ - '53000000000" + std::to_string(sheet * 3 + 1) + "'");
  }
}

// At Excel's own limit: 1,048,575 rows under the header, the rest on sheet 2.
TEST_F(XlsxTable, AMillionRowsAndMoreFillTheFirstSheetToExcelsLimit) {
  // One shared cell row is reused for every entry, so over a million rows cost little memory.
  const SharedCellRow shared = MakeCellRow(std::vector<Text>{"531445926857"});
  std::vector<ListRowsRead::Entry> entries;
  // 1,048,577 rows is two more than the 1,048,575 that fit under the header of a full sheet.
  constexpr int kRows = 1048577;
  entries.reserve(kRows);
  for (int i = 1; i <= kRows; ++i) entries.push_back({shared, i});
  const ListRowsRead rows(std::move(entries), 2);
  const fs::path file = folder_ / "big.xlsx";
  XlsxTableLayout layout{"采集信息", {CellKind::WholeNumber, CellKind::Identifier}, {50, 55}};
  ASSERT_TRUE(WriteXlsxTable(file.string(), {Gbk("ID"), Gbk("推广ID")}, rows, layout));
  EXPECT_TRUE(UnzipFindsNoError(file));
  // Sheet 1 ends at row 1,048,575; sheet 2 holds its own header and rows 1,048,576 and 1,048,577,
  // with the number column unquoted as a number.
  EXPECT_EQ(
      ReadWorkbook(file, "--rows"),
      (std::vector<std::string>{"sheet 采集信息 rows=1048576 columns=2", "sheet 采集信息 (2) rows=3 columns=2",
                                "row 'ID' '推广ID'", "row 1048576 '531445926857'", "row 1048577 '531445926857'"}));
}

TEST_F(XlsxTable, AFullDiskLeavesTheOldFileAndNothingElse) {
  const fs::path file = folder_ / "t.xlsx";
  ASSERT_TRUE(WriteWholeFile(file.string(), "old"));
  std::vector<std::vector<Text>> cells;
  for (int i = 0; i < 20000; ++i)
    cells.push_back({Gbk("夏季新款连衣裙") + IntToText(i * 7919), "1.5", IntToText(i), "", IntToText(i)});
  const ListRowsRead rows = NumberedRows(cells, 6);
  bool written = true;
  {
    // The scope ends the simulated full disk before the checks read the folder.
    DiskFullAfter full(64 * 1024);
    written = WriteXlsxTable(file.string(), kTitles, rows, Layout());
  }
  EXPECT_FALSE(written);
  // The failed write must leave the previous file untouched and no partial file beside it.
  EXPECT_EQ(ReadWholeFile(file.string()), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"t.xlsx"});
}

TEST_F(XlsxTable, AFolderThatTakesNoFileFailsWithNothingLeft) {
  const ListRowsRead rows = NumberedRows({{Gbk("店"), "1", "1", "", "1"}}, 6);
  // The folder is left readable but not writable; write access is restored before the checks so
  // the fixture can still clear it.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  bool written = true;
  {
    HeldToPermissions held;
    written = WriteXlsxTable((folder_ / "t.xlsx").string(), kTitles, rows, Layout());
  }
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_FALSE(written);
  EXPECT_TRUE(Names().empty());
  // A path inside a folder that does not exist also fails.
  EXPECT_FALSE(WriteXlsxTable((folder_ / "missing" / "t.xlsx").string(), kTitles, rows, Layout()));
}

TEST(XlsxColumnWidth, FollowsExcelsPixelsPerCharacter) {
  // From 12 pixels up, the width is (pixels - 5) / 7, so 64 pixels give 59/7 = 8.43; below 12 it
  // is pixels / 12, so 6 pixels give 0.5.
  EXPECT_DOUBLE_EQ(ExcelColumnWidth(64), 59.0 / 7);  // Excel's default 8.43
  EXPECT_DOUBLE_EQ(ExcelColumnWidth(12), 1.0);
  EXPECT_DOUBLE_EQ(ExcelColumnWidth(6), 0.5);
  EXPECT_DOUBLE_EQ(ExcelColumnWidth(0), 0);
}

}  // namespace
