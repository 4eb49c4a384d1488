// Every export into a folder whose name has no GBK form (Korean and an
// emoji here): the chooser's answer is the file system's own path, the file
// lands in that very folder under its dated name with the exact bytes, and
// the export reports success. Also the keyword file dropped from such a
// folder, and the "保存成功是否查看？" open and the suggestion export's
// "file exists?" check, which must look at the real path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/window_inventory.h"
#include "e2e/program_fixture.h"
#include "results/export_file_test_support.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/status_bar_control.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// No GBK form: Hangul and an emoji (and a blank).
const char kFolderName[] = "출력 📁";

class ExportPathsTest : public ProgramTest {
 public:
  // For the table of exports below.
  using ProgramTest::dialogs;
  using ProgramTest::mainWindow;

 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetClock([] { return LocalTime{2016, 6, 25, 9, 5, 3}; });
    scratch_ = fs::path(::testing::TempDir()) / ("marvane_export_paths_" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    folder_ = scratch_ / kFolderName;
    ASSERT_TRUE(fs::create_directories(folder_));
  }
  void TearDown() override {
    ProgramTest::TearDown();
    SetClock(nullptr);
    fs::remove_all(scratch_);
  }

 public:
  // The path as the file system spells it (UTF-8 here).
  std::string InFolder(const std::string& name) const { return (folder_ / name).string(); }

  Window OpenTool() {
    Click("按钮_超级关键词");
    return FindOpenWindow(WindowKind::KeywordTool);
  }
  void TriggerMenu(Window window, const std::string& menu, const std::string& entry) {
    auto* widget = WidgetAs<QWidget>(window.ref());
    ASSERT_NE(widget, nullptr);
    auto* popup = widget->findChild<QMenu*>(QString::fromStdString(menu));
    ASSERT_NE(popup, nullptr) << menu;
    for (QAction* action : popup->actions()) {
      if (action->objectName() == QString::fromStdString(entry)) return action->trigger();
    }
    ADD_FAILURE() << "no entry " << entry << " in " << menu;
  }
  // Message boxes as "caption|text".
  std::vector<std::string> Messages() {
    std::vector<std::string> shown;
    for (const auto& call : dialogs().CallsOf(RecordedDialogs::Kind::Message))
      shown.push_back(GbkToUtf8(call.caption) + "|" + GbkToUtf8(call.text));
    return shown;
  }
  std::vector<std::string> Questions() {
    std::vector<std::string> asked;
    for (const auto& call : dialogs().CallsOf(RecordedDialogs::Kind::Question))
      asked.push_back(GbkToUtf8(call.caption) + "|" + GbkToUtf8(call.text));
    return asked;
  }
  // The message between "【" and "】" of the keyword tool's status line.
  std::string ToolStatus() const {
    const std::string line =
        GbkToUtf8(StatusBarControl(FindOpenWindow(WindowKind::KeywordTool), "状态条1").PartText(1));
    const size_t open = line.find("【");
    const size_t close = line.rfind("】");
    if (open == std::string::npos || close == std::string::npos || close < open) return line;
    return line.substr(open + 3, close - open - 3);
  }
  static std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }
  size_t ColumnCount(const std::string& list) const { return ListControl(mainWindow(), list).ColumnTitles().size(); }
  // A list's column titles as the table shows them, joined as a CSV record.
  std::string TitleRecord(const std::string& list) const {
    std::string record;
    const std::vector<Text> titles = ListControl(mainWindow(), list).ColumnTitles();
    for (size_t i = 0; i < titles.size(); ++i) record += (i ? "," : "") + GbkToUtf8(titles[i]);
    return record + "\r\n";
  }

 protected:
  fs::path scratch_;
  fs::path folder_;
};

const char kUnionList[] = "超级列表框_采集信息";
const char kHighList[] = "超级列表框1";
const char kCustomList[] = "超级列表框_自定义关键词";

// Two result rows: the union list holds 12 cells after the number (address
// in column 10), the high-commission list 13 (address in column 11).
void FillUnionList(Window main) {
  ListControl list(main, kUnionList);
  for (const char* address : {"https://detail.tmall.com/item.htm?id=1", "https://item.taobao.com/item.htm?id=2"}) {
    std::vector<Text> cells(12);
    cells[1] = Gbk("连衣裙");
    cells[9] = address;
    list.AppendNumberedRow(cells);
  }
}
void FillHighList(Window main) {
  ListControl list(main, kHighList);
  for (const char* address : {"https://item.taobao.com/item.htm?id=7", "https://detail.tmall.com/item.htm?id=8"}) {
    std::vector<Text> cells(13);
    cells[1] = Gbk("手机壳");
    cells[10] = address;
    list.AppendNumberedRow(cells);
  }
}

struct ExportCase {
  const char* name;  // the test's name
  // Fills the list (opening the keyword tool window where the list lives).
  std::function<void(ExportPathsTest&)> fill;
  // Chooses the menu entry.
  std::function<void(ExportPathsTest&)> run;
  bool saveFileChooser;  // a save-file chooser (a whole path) rather than the folder chooser
  const char* fileName;
  // The exact content the file must hold.
  std::function<std::string(ExportPathsTest&)> content;
  std::vector<std::string> messages;  // "caption|text"
  const char* toolStatus;             // the keyword tool's status, or ""
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

// A CSV record of cells that need no quoting, padded to `columns` fields.
std::string CsvRecord(std::vector<std::string> cells, size_t columns) {
  cells.resize(columns);
  std::string record;
  for (size_t i = 0; i < cells.size(); ++i) record += (i ? "," : "") + cells[i];
  return record + "\r\n";
}

const ExportCase kExports[] = {
    {"UnionAddresses",
     [](ExportPathsTest& t) { FillUnionList(t.mainWindow()); },
     [](ExportPathsTest& t) { t.TriggerMenu(t.mainWindow(), "右键1", "导出"); },
     false,
     "淘宝店铺地址_2016年6月25日.txt",
     [](ExportPathsTest&) {
       return std::string("https://detail.tmall.com/item.htm?id=1\r\nhttps://item.taobao.com/item.htm?id=2\r\n");
     },
     {"信息：|保存成功！"},
     ""},
    {"HighCommissionAddresses",
     [](ExportPathsTest& t) { FillHighList(t.mainWindow()); },
     [](ExportPathsTest& t) { t.TriggerMenu(t.mainWindow(), "右键a", "导出全部s"); },
     false,
     "淘宝店铺地址_2016年6月25日.txt",
     [](ExportPathsTest&) {
       return std::string("https://item.taobao.com/item.htm?id=7\r\nhttps://detail.tmall.com/item.htm?id=8\r\n");
     },
     {"信息：|保存成功！"},
     ""},
    {"UnionTable",
     [](ExportPathsTest& t) { FillUnionList(t.mainWindow()); },
     [](ExportPathsTest& t) { t.TriggerMenu(t.mainWindow(), "右键1", "导出表格..."); },
     true,
     "采集信息_2016年6月25日.csv",
     [](ExportPathsTest& t) {
       const size_t columns = t.ColumnCount(kUnionList);
       return "\xEF\xBB\xBF" + t.TitleRecord(kUnionList) +
              CsvRecord({"1", "", "连衣裙", "", "", "", "", "", "", "", "https://detail.tmall.com/item.htm?id=1"},
                        columns) +
              CsvRecord({"2", "", "连衣裙", "", "", "", "", "", "", "", "https://item.taobao.com/item.htm?id=2"},
                        columns);
     },
     {"信息：|保存成功！"},
     ""},
    {"HighCommissionTable",
     [](ExportPathsTest& t) { FillHighList(t.mainWindow()); },
     [](ExportPathsTest& t) { t.TriggerMenu(t.mainWindow(), "右键a", "导出表格..."); },
     true,
     "高佣金_2016年6月25日.csv",
     [](ExportPathsTest& t) {
       const size_t columns = t.ColumnCount(kHighList);
       return "\xEF\xBB\xBF" + t.TitleRecord(kHighList) +
              CsvRecord({"1", "", "手机壳", "", "", "", "", "", "", "", "", "https://item.taobao.com/item.htm?id=7"},
                        columns) +
              CsvRecord({"2", "", "手机壳", "", "", "", "", "", "", "", "", "https://detail.tmall.com/item.htm?id=8"},
                        columns);
     },
     {"信息：|保存成功！"},
     ""},
    {"RankingKeywords",
     [](ExportPathsTest& t) {
       ListControl(t.OpenTool(), "超级列表框_排行榜关键词").AppendNumberedRows({{Gbk("连衣裙")}, {Gbk("手 机")}});
     },
     [](ExportPathsTest& t) { t.TriggerMenu(t.OpenTool(), "右键", "导出全部a"); },
     false,
     "排行榜关键词2016年6月25日.txt",
     [](ExportPathsTest&) { return Gbk("连衣裙\r\n手 机\r\n"); },
     {"信息：|完毕！"},
     ""},
    {"SuggestionKeywords",
     [](ExportPathsTest& t) {
       ListControl(t.OpenTool(), "超级列表框_智能关键词").AppendNumberedRows({{Gbk("牛逼女")}, {Gbk("牛逼男")}});
     },
     [](ExportPathsTest& t) { t.TriggerMenu(t.OpenTool(), "右键1", "导出数据"); },
     false,
     "智能关键词_2016年6月25日.txt",
     [](ExportPathsTest&) { return Gbk("牛逼女\r\n牛逼男\r\n"); },
     {},
     "写出成功！"},
    {"CategoryKeywords",
     [](ExportPathsTest& t) {
       ListControl(t.OpenTool(), "超级列表框_分类关键词")
           .AppendNumberedRows({{Text(), Gbk("长裙")}, {Text(), Gbk("短裙")}});
     },
     [](ExportPathsTest& t) { t.TriggerMenu(t.OpenTool(), "右键2", "导出全部"); },
     false,
     "分类关键词2016年6月25日.txt",
     [](ExportPathsTest&) { return Gbk("长裙\r\n短裙\r\n"); },
     {"信息：|完毕！"},
     ""},
};

class EveryExport : public ExportPathsTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(EveryExport, WritesIntoAFolderWithoutAGbkName) {
  const ExportCase& c = GetParam();
  c.fill(*this);
  const std::string path = InFolder(c.fileName);
  if (c.saveFileChooser) {
    dialogs().QueueSaveFile(path);
  } else {
    dialogs().QueueFolder(folder_.string());
  }
  c.run(*this);
  const auto kind = c.saveFileChooser ? RecordedDialogs::Kind::SaveFile : RecordedDialogs::Kind::Folder;
  EXPECT_EQ(dialogs().CallsOf(kind).size(), 1u);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{c.fileName});
  EXPECT_EQ(ReadFile(path), c.content(*this));
  EXPECT_EQ(Messages(), c.messages);
  if (*c.toolStatus) {
    EXPECT_EQ(ToolStatus(), c.toolStatus);
  }
}

INSTANTIATE_TEST_SUITE_P(ExportPaths, EveryExport, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<ExportCase>& info) { return info.param.name; });

// The workbook type of "导出表格..." lands there too, whole, and reads back.
TEST_F(ExportPathsTest, TheWorkbookLandsInAFolderWithoutAGbkName) {
  FillHighList(mainWindow());
  const std::string path = InFolder("高佣金_2016年6月25日.xlsx");
  dialogs().QueueSaveFile(path);
  TriggerMenu(mainWindow(), "右键a", "导出表格...");
  EXPECT_EQ(Messages(), std::vector<std::string>{"信息：|保存成功！"});
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"高佣金_2016年6月25日.xlsx"});
  EXPECT_TRUE(export_test::UnzipFindsNoError(path));
  EXPECT_EQ(export_test::ReadWorkbook(path, "--sheets"), std::vector<std::string>{"sheet 高佣金 rows=3 columns=14"});
}

// "导入所有关键词": the file is written and "保存成功是否查看？" → Yes opens
// that very file.
TEST_F(ExportPathsTest, CustomKeywordExportWritesAndOpensTheRealFile) {
  ListControl(mainWindow(), kCustomList).AppendNumberedRows({{Gbk("连衣裙"), "1"}, {Gbk("男鞋 夏季"), "1"}});
  dialogs().QueueFolder(folder_.string());
  dialogs().QueueAnswer(true);
  TriggerMenu(mainWindow(), "右键", "导入所有关键词");
  const std::string path = InFolder("保存的关键词_2016年6月25日.txt");
  EXPECT_EQ(ReadFile(path), Gbk("连衣裙\r\n男鞋 夏季\r\n"));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"保存的关键词_2016年6月25日.txt"});
  EXPECT_EQ(Questions(), std::vector<std::string>{"成功|保存成功是否查看？"});
  EXPECT_TRUE(Messages().empty());
  const auto opened = dialogs().CallsOf(RecordedDialogs::Kind::Open);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].text, path);
}

// "导出数据" finds that day's file in such a folder and asks first: No
// leaves it untouched, Yes replaces it.
TEST_F(ExportPathsTest, SuggestionExportFindsTheExistingFileInTheRealFolder) {
  ListControl(OpenTool(), "超级列表框_智能关键词").AppendNumberedRows({{Gbk("牛逼女")}});
  const std::string path = InFolder("智能关键词_2016年6月25日.txt");
  std::ofstream(path, std::ios::binary) << "old\r\n";
  StatusBarControl(FindOpenWindow(WindowKind::KeywordTool), "状态条1").SetPartText(1, "");

  dialogs().QueueFolder(folder_.string());
  dialogs().QueueAnswer(false);
  TriggerMenu(OpenTool(), "右键1", "导出数据");
  EXPECT_EQ(Questions(), std::vector<std::string>{"信息：|发现有同类，是否替换覆盖？"});
  EXPECT_EQ(ReadFile(path), "old\r\n");
  EXPECT_EQ(ToolStatus(), "");

  dialogs().QueueFolder(folder_.string());
  dialogs().QueueAnswer(true);
  TriggerMenu(OpenTool(), "右键1", "导出数据");
  EXPECT_EQ(Questions().size(), 2u);
  EXPECT_EQ(ReadFile(path), Gbk("牛逼女\r\n"));
  EXPECT_EQ(ToolStatus(), "写出成功！");
}

// A keyword file dropped from such a folder (its own name without a GBK
// form too) is read and listed.
TEST_F(ExportPathsTest, DroppedKeywordFileFromSuchAFolderIsRead) {
  const std::string path = InFolder("키워드 🔑.txt");
  std::ofstream(path, std::ios::binary) << Gbk("连衣裙\r\n\r\n手机壳\r\n");
  DropFiles(kCustomList, {path});
  EXPECT_TRUE(WaitUntil([&] { return ListRows(kCustomList).size() == 2; }));
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "连衣裙", "10"}, {"2", "手机壳", "10"}}));
}

}  // namespace
