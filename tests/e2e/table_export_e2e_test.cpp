// "导出表格..." as a marketer uses it: a right click on the list, the menu
// entry, the save dialog's answer; the workbook read back by openpyxl (a
// reader that is not ours), the CSV type chosen instead, and a long export
// that shows its progress in the status line while the window keeps serving
// its events.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "e2e/real_input_test.h"
#include "results/csv_table.h"
#include "results/export_file_test_support.h"
#include "text/text_ops.h"
#include "ui/list_control.h"
#include "ui/whole_file.h"
#include "ui/window_gap_meter.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHighList[] = "超级列表框1";
constexpr char kUnionList[] = "超级列表框_采集信息";

class TableExportTest : public RealInputTest {
 protected:
  void SetUp() override {
    RealInputTest::SetUp();
    folder_ = fs::path(::testing::TempDir()) / ("marvane_table_export_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    RealInputTest::TearDown();
    fs::remove_all(folder_);
  }

  // Right-clicks the first row of `list` and clicks "导出表格..." in the
  // menu `menuName` that opens.
  void ExportByMenu(const char* list, const char* menuName) {
    real_input::ClickCell(In<ListView>(MainWidget(), list), 0, 1, Qt::RightButton);
    auto* menu = In<QMenu>(MainWidget(), menuName);
    ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
    ASSERT_TRUE(real_input::ClickMenuEntry(menu, Q("导出表格...")));
  }
  std::string LastMessage() {
    const auto calls = dialogs().CallsOf(RecordedDialogs::Kind::Message);
    return calls.empty() ? std::string() : GbkToUtf8(calls.back().text);
  }

  fs::path folder_;
};

// The high-commission list, sorted by price, a column widened by the user:
// the workbook holds the rows as shown, typed by column, with the list's
// widths and its hidden picture column.
TEST_F(TableExportTest, TheWorkbookHoldsTheListAsShownTypedByColumn) {
  ClickTab("选择夹1", 1);
  ListControl list(mainWindow(), kHighList);
  const std::vector<std::vector<Text>> cells = {
      {Gbk("甲店"), "129.00", "12.90", "10.5", "3", "8.0", "4321", "55.5", "12", Gbk("连衣裙"),
       "https://item.taobao.com/item.htm?id=531445926857", "https://img/1.jpg", "531445926857"},
      {Gbk("乙店"), "9.90", "--", "", "", "", "", "", "", Gbk("手机壳"), "https://detail.tmall.com/item.htm?id=7", "",
       "000000000007"},
  };
  for (const auto& row : cells) list.AppendNumberedRow(row);
  real_input::ClickHeaderSection(In<QTableView>(MainWidget(), kHighList), 2);  // price: 9.90 first
  ListControl::ColumnLayout layout = list.Columns();
  layout.widths[1] = 260;
  list.SetColumns(layout);

  const fs::path file = folder_ / "高佣金_2016年6月25日.xlsx";
  dialogs().QueueSaveFile(file.string());
  ExportByMenu(kHighList, "右键a");
  const auto asked = dialogs().CallsOf(RecordedDialogs::Kind::SaveFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, Gbk("高佣金_2016年6月25日.xlsx"));
  EXPECT_EQ(asked[0].offeredTypes, (std::vector<Text>{Gbk("Excel 工作簿 (*.xlsx)"), Gbk("CSV 文件 (*.csv)")}));
  EXPECT_EQ(LastMessage(), "保存成功！");
  EXPECT_TRUE(export_test::UnzipFindsNoError(file));

  const std::vector<std::string> lines = export_test::ReadWorkbook(file);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "sheet 高佣金 freeze=A2 filter=A1:N3 rows=3 columns=14");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "column B width=37.14 hidden=0"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "column M width=0.00 hidden=1"), lines.end());
  const auto workbook = export_test::CellLines(lines);
  EXPECT_EQ(workbook.at("A1"), "s General bold '序号'");
  EXPECT_EQ(workbook.at("N1"), "s General bold '宝贝ID'");
  // Row 2 is 乙 (sorted by price), row 3 甲.
  EXPECT_EQ(workbook.at("A2"), "n 0 - 2");
  EXPECT_EQ(workbook.at("B2"), "s General - '乙店'");
  EXPECT_EQ(workbook.at("C2"), "n 0.00 - 9.9");
  EXPECT_EQ(workbook.at("D2"), "s General - '--'");
  EXPECT_EQ(workbook.count("E2"), 0u);
  EXPECT_EQ(workbook.at("N2"), "s @ - '000000000007'");
  EXPECT_EQ(workbook.at("A3"), "n 0 - 1");
  EXPECT_EQ(workbook.at("C3"), "n 0.00 - 129");
  EXPECT_EQ(workbook.at("D3"), "n 0.00 - 12.9");
  EXPECT_EQ(workbook.at("E3"), "n 0.0 - 10.5");
  EXPECT_EQ(workbook.at("F3"), "n 0 - 3");
  EXPECT_EQ(workbook.at("H3"), "n 0 - 4321");
  EXPECT_EQ(workbook.at("K3"), "s General - '连衣裙'");
  EXPECT_EQ(workbook.at("L3"),
            "f General - '=HYPERLINK(\"https://item.taobao.com/item.htm?id=531445926857\")' "
            "'https://item.taobao.com/item.htm?id=531445926857'");
  EXPECT_EQ(workbook.at("M3"), "s General - 'https://img/1.jpg'");
  EXPECT_EQ(workbook.at("N3"), "s @ - '531445926857'");

  // Converted back to CSV by that reader: the id keeps all its digits.
  const std::vector<std::string> csv = export_test::ReadWorkbook(file, "--csv");
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_NE(csv[2].find(",531445926857"), std::string::npos) << csv[2];
}

// "CSV 文件" chosen and a name typed without a suffix: the file gets ".csv"
// and today's CSV bytes.
TEST_F(TableExportTest, TheCsvTypeChosenGivesTheCsvBytesUnderItsSuffix) {
  ListControl list(mainWindow(), kUnionList);
  list.AppendNumberedRows({{Gbk("店,主"), Gbk("标题"), "531445926857"}, {Gbk("乙"), "", "2"}});
  dialogs().QueueSaveFile((folder_ / "我的表格").string(), 1);
  ExportByMenu(kUnionList, "右键1");
  EXPECT_EQ(LastMessage(), "保存成功！");
  EXPECT_EQ(ReadWholeFile((folder_ / "我的表格.csv").string()), CsvTableBytes(list.ColumnTitles(), list.Rows()));
  EXPECT_EQ(dialogs().CallsOf(RecordedDialogs::Kind::SaveFile)[0].caption, Gbk("采集信息_2016年6月25日.xlsx"));
}

// An export of over a second: the status line shows how far it has got
// while it runs and says when it is done; the window thread keeps serving
// its events (timers, painting) throughout.
TEST_F(TableExportTest, ALongExportShowsItsProgressWhileTheWindowKeepsServing) {
  constexpr int kRows = 150000;
  ListControl list(mainWindow(), kUnionList);
  for (int first = 0; first < kRows; first += 10000) {
    std::vector<std::vector<Text>> rows;
    for (int i = first; i < first + 10000; ++i) {
      const Text id = IntToText(520000000000 + i);
      rows.push_back({Gbk("小店铺旗舰店"), Gbk("夏季新款连衣裙") + IntToText(i % 97), id, IntToText(i % 5000),
                      IntToText(i % 9000) + ".90", IntToText(i % 4321), "129.00", "9.90", "10.00",
                      "https://detail.tmall.com/item.htm?id=" + id, "http://img.alicdn.com/" + id + ".jpg", "7"});
    }
    list.AppendNumberedRows(rows);
  }
  ServeEvents(50);
  std::vector<std::string> seen;  // the status lines shown, in order, each once
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const std::string line = StatusMessage();
    if (seen.empty() || seen.back() != line) seen.push_back(line);
  });
  watch.start(20);
  const fs::path file = folder_ / "big.xlsx";
  dialogs().QueueSaveFile(file.string());
  real_input::ClickCell(In<ListView>(MainWidget(), kUnionList), 0, 1, Qt::RightButton);
  auto* menu = In<QMenu>(MainWidget(), "右键1");
  ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
  WindowGapMeter meter;
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(real_input::ClickMenuEntry(menu, Q("导出表格...")));
  ASSERT_TRUE(WaitUntil([&] { return !LastMessage().empty(); }, 120000));
  const qint64 ms = clock.elapsed();
  meter.Stop();
  watch.stop();
  EXPECT_EQ(LastMessage(), "保存成功！");
  ASSERT_GT(ms, 1000) << "the export was too quick to show progress";
  // Rows written so far, or (when the rows went quickly and compressing
  // takes the rest of the time) the compressing stage: either is progress.
  const auto progress = std::find_if(seen.begin(), seen.end(), [](const std::string& line) {
    return (line.find("【正在导出表格：已写入 ") != std::string::npos &&
            line.find(" / 150000 行（") != std::string::npos) ||
           line.find("【正在导出表格：150000 行已写入，正在压缩保存...】") != std::string::npos;
  });
  EXPECT_NE(progress, seen.end()) << ::testing::PrintToString(seen);
  EXPECT_NE(StatusMessage().find("【导出表格完毕：共 150000 行】"), std::string::npos) << StatusMessage();
  EXPECT_LT(meter.longestGap(), kWindowGapBoundMs);
  EXPECT_EQ(export_test::ReadWorkbook(file, "--sheets").front(), "sheet 采集信息 rows=150001 columns=13");
}

}  // namespace
