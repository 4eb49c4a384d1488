// The result list tools as a user drives them on the real MainWindow: the
// union list's keyword, amount and day filters and the restore, both lists'
// popup menus (open, copy, tick, delete, export, clear) and header sorting.
// The union snapshot is set as a completed search would leave it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "e2e/program_fixture.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "ui/button_control.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt_application.h"
#include "ui/status_bar_control.h"
#include "ui/whole_file.h"
#include "union/union_state.h"

namespace {

namespace fs = std::filesystem;

const char kUnionList[] = "超级列表框_采集信息";
const char kHighList[] = "超级列表框1";

// One union item as a search writes it: the columns that matter here, the
// rest derived from the title so every cell is told apart.
struct Item {
  std::string title, payout, price, commission, rate, address, days;
};

std::vector<std::string> UnionCells(const Item& item, int index) {
  const std::string n = std::to_string(index);
  return {"店主" + n,
          item.title,
          "10" + n,
          "5" + n,
          item.payout,
          "7" + n,
          item.price,
          item.commission,
          item.rate,
          item.address,
          "https://img/" + n + ".jpg",
          item.days};
}

class ResultToolsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetClock([] { return LocalTime{2016, 6, 25, 9, 5, 3}; });
    folder_ = fs::path(::testing::TempDir()) / ("marvane_results_e2e_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    SetClock(nullptr);
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
    ProgramTest::TearDown();
  }

  // The snapshot a completed search leaves, with the restore button enabled
  // as the search enables it.
  void SetSnapshot(const std::vector<Item>& items) {
    std::vector<std::vector<Text>> listRows;
    for (size_t i = 0; i < items.size(); ++i) {
      std::vector<Text> row{IntToGbk(i + 1)};
      for (const std::string& cell : UnionCells(items[i], static_cast<int>(i + 1))) row.push_back(Gbk(cell));
      listRows.push_back(row);
    }
    TakeUnionSnapshot(CurrentUnionState().snapshot, listRows, true);
    ButtonControl(mainWindow(), "按钮_还原数据").SetEnabled(true);
    ClickTab("选择夹2", 1);  // "过滤选项"
  }
  static Text IntToGbk(size_t n) { return std::to_string(n); }

  // The rows the list should show for these snapshot entries (0-based), in
  // this order, numbered from 1.
  std::vector<std::vector<std::string>> Expected(const std::vector<Item>& items, const std::vector<int>& entries) {
    std::vector<std::vector<std::string>> rows;
    for (int entry : entries) {
      std::vector<std::string> row{std::to_string(rows.size() + 1)};
      for (const std::string& cell : UnionCells(items[entry], entry + 1)) row.push_back(cell);
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> Column(const std::string& list, int column) {
    std::vector<std::string> cells;
    for (const auto& row : ListRows(list)) cells.push_back(row[column]);
    return cells;
  }

  void SetEdit(const std::string& name, const std::string& utf8) { EditControl(mainWindow(), name).SetText(Gbk(utf8)); }
  void Check(const std::string& radio) { Click(radio); }
  // Runs the range filter and waits for its worker to leave `expected`.
  bool RangeFilterGives(const std::vector<std::vector<std::string>>& expected) {
    Click("按钮_一键去重复数据");
    return WaitUntil([&] { return ListRows(kUnionList) == expected; });
  }

  QMenu* FindMenu(const std::string& name) {
    QWidget* main = Find("MainWindow");
    return main ? main->findChild<QMenu*>(QString::fromStdString(name)) : nullptr;
  }
  // Chooses a popup entry as the user would after opening the menu.
  void Choose(const std::string& menu, const std::string& entry) {
    QMenu* popup = FindMenu(menu);
    ASSERT_NE(popup, nullptr) << menu;
    QAction* action = popup->findChild<QAction*>(QString::fromStdString(entry));
    ASSERT_NE(action, nullptr) << entry;
    action->trigger();
  }
  void Tick(const std::string& list, const std::vector<int>& rows) {
    ListControl control(mainWindow(), list);
    for (int row : rows) control.SetTicked(row, true);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& call : dialogs().CallsOf(RecordedDialogs::Kind::Message)) {
      EXPECT_EQ(GbkToUtf8(call.caption), "信息：");
      texts.push_back(GbkToUtf8(call.text));
    }
    return texts;
  }
  void ClickHeader(const std::string& list, int column) {
    auto* view = FindAs<ListView>(list);
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  std::string ExportPath() const { return (folder_ / "淘宝店铺地址_2016年6月25日.txt").string(); }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

const std::vector<Item> kItems = {
    {"苹果手机壳 防摔", "150", "12.90", "12.90", "20.5", "https://detail.tmall.com/item.htm?id=1", "38"},
    {"钢化贴膜", "99", "9", "13", "5", "https://detail.tmall.com/item.htm?id=2", "98"},
    {"abc 保温杯", "-5", "100", "-5", "30", "https://detail.tmall.com/item.htm?id=3", "当前主题没有天数"},
    {"", "３８", "", "x12", "", "", "99"},
    {"ABC 雨伞", "200", "45", "１２", "7.5", "https://detail.tmall.com/item.htm?id=5", "37"},
};

TEST_F(ResultToolsTest, KeywordFilterDropsTitlesHoldingAnyKeywordAndRestoreBringsAllBack) {
  SetSnapshot(kItems);
  Click("按钮_还原数据");
  ASSERT_EQ(ListRows(kUnionList), Expected(kItems, {0, 1, 2, 3, 4}));

  // An empty box: nothing happens.
  ListControl(mainWindow(), kUnionList).DeleteRow(0);
  Click("按钮_一键过滤");
  EXPECT_EQ(ListRows(kUnionList).size(), 4u);

  struct Case {
    const char* box;
    std::vector<int> kept;
  } cases[] = {
      {"手机壳\r\n贴膜", {2, 3, 4}},   {"手机壳|贴膜", {2, 3, 4}},
      {"ABC", {0, 1, 2, 3}},           {"贴膜\r\n\r\n雨伞", {3}},  // the empty keyword removes every titled item
      {"a\r\nb|保温杯", {0, 1, 3, 4}},
  };
  for (const Case& c : cases) {
    SetEdit("编辑框_过滤关键词", c.box);
    Click("按钮_一键过滤");
    EXPECT_EQ(ListRows(kUnionList), Expected(kItems, c.kept)) << c.box;
  }
  Click("按钮_还原数据");
  EXPECT_EQ(ListRows(kUnionList), Expected(kItems, {0, 1, 2, 3, 4}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ResultToolsTest, RangeFiltersReadTheCheckedRadioAndItsBounds) {
  SetSnapshot(kItems);
  // Commission "12.90" reads 12, "x12" 0, full-width "１２" 12, "-5" -5.
  SetEdit("编辑框_过滤_佣金过滤", "12");
  SetEdit("编辑框_过滤_佣金过滤1", "12");
  Check("单选框_过滤_佣金过滤");
  EXPECT_TRUE(RangeFilterGives(Expected(kItems, {0, 4})));
  SetEdit("编辑框_过滤_佣金过滤", "13");
  SetEdit("编辑框_过滤_佣金过滤1", "98");
  EXPECT_TRUE(RangeFilterGives(Expected(kItems, {1})));
  SetEdit("编辑框_过滤_佣金过滤", "-5");
  SetEdit("编辑框_过滤_佣金过滤1", "0");
  EXPECT_TRUE(RangeFilterGives(Expected(kItems, {2, 3})));

  Check("单选框_过滤_支出过滤");
  SetEdit("编辑框_过滤_支出过滤", "38");
  SetEdit("编辑框_过滤_支出过滤1", "150");
  EXPECT_TRUE(RangeFilterGives(Expected(kItems, {0, 1, 3})));

  Check("单选框_过滤_佣金加支出过滤");
  SetEdit("编辑框_过滤_佣金过滤", "0");
  SetEdit("编辑框_过滤_佣金过滤1", "12");
  EXPECT_TRUE(RangeFilterGives(Expected(kItems, {0, 3})));

  // Days with the first bounds: 38 and 98 stay, "当前主题没有天数" reads 0.
  Check("单选框_过滤_天数过滤");
  EXPECT_EQ(TextOf("编辑框_过滤_天数过滤"), "38");
  EXPECT_EQ(TextOf("编辑框_过滤_天数过滤1"), "98");
  EXPECT_TRUE(RangeFilterGives(Expected(kItems, {0, 1})));
  // A lower bound above the upper one: nothing.
  SetEdit("编辑框_过滤_天数过滤", "99");
  SetEdit("编辑框_过滤_天数过滤1", "1");
  EXPECT_TRUE(RangeFilterGives({}));

  // A keyword filter and then the amount filter: the second starts again
  // from the whole snapshot.
  SetEdit("编辑框_过滤关键词", "手机壳");
  Click("按钮_一键过滤");
  EXPECT_EQ(ListRows(kUnionList), Expected(kItems, {1, 2, 3, 4}));
  Check("单选框_过滤_佣金过滤");
  SetEdit("编辑框_过滤_佣金过滤", "12");
  SetEdit("编辑框_过滤_佣金过滤1", "13");
  EXPECT_TRUE(RangeFilterGives(Expected(kItems, {0, 1, 4})));

  Click("按钮_还原数据");
  EXPECT_EQ(ListRows(kUnionList), Expected(kItems, {0, 1, 2, 3, 4}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ResultToolsTest, ABoundChangedDuringARangeRunAppliesToTheItemsAfterIt) {
  // Enough items for the worker to need many turns on the window thread.
  std::vector<Item> items(200000, Item{"标题", "0", "1", "50", "1", "https://a/", "1"});
  SetSnapshot(items);
  Check("单选框_过滤_佣金过滤");
  ListControl list(mainWindow(), kUnionList);
  Click("按钮_一键去重复数据");
  ASSERT_TRUE(WaitUntil([&] { return list.RowCount() > 0; }, 20000));
  SetEdit("编辑框_过滤_佣金过滤1", "0");
  // The run goes on to its end with the new bound: no item after the change
  // is kept.
  int settled = -1;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const int now = list.RowCount();
        const bool same = now == settled;
        settled = now;
        if (!same) ServeEvents(300);
        return same;
      },
      30000));
  EXPECT_GT(settled, 0);
  EXPECT_LT(settled, static_cast<int>(items.size()));
  // The kept rows are the first items, numbered without gaps.
  EXPECT_EQ(list.Cell(settled - 1, 0), std::to_string(settled));
  EXPECT_EQ(list.Cell(settled - 1, 1), Gbk("店主" + std::to_string(settled)));
}

TEST_F(ResultToolsTest, EmptySnapshotLeavesTheListEmptyAndOnlineButtonOnlyTalks) {
  ListControl(mainWindow(), kUnionList).AppendNumberedRow({Gbk("甲")});
  ClickTab("选择夹2", 1);
  SetEdit("编辑框_过滤关键词", "x");
  Click("按钮_一键过滤");
  EXPECT_TRUE(ListRows(kUnionList).empty());
  ListControl(mainWindow(), kUnionList).AppendNumberedRow({Gbk("甲")});
  Click("按钮_一键去重复数据");
  EXPECT_TRUE(WaitUntil([&] { return ListRows(kUnionList).empty(); }));

  Click("按钮_在线获取");
  EXPECT_EQ(Messages(), std::vector<std::string>{"这是别人的接口。现在失效了！"});
  EXPECT_TRUE(ListRows(kUnionList).empty());
}

TEST_F(ResultToolsTest, MenusOpenAtThePointerWithTheirEntriesInOrder) {
  auto entries = [&](const std::string& name) {
    std::vector<std::string> captions;
    for (QAction* action : FindMenu(name)->actions())
      captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return captions;
  };
  EXPECT_EQ(entries("右键1"),
            (std::vector<std::string>{"打开看看", "复制选中", "-", "全部选中", "取消全部", "-", "导出", "全部清空1",
                                      "-", "导出表格...", "删除重复商品", "-", "加入选品库", "打开选品库..."}));
  EXPECT_EQ(entries("右键a"), (std::vector<std::string>{"打开看看s", "删除选中s", "-", "全部选中s", "取消选中s", "-",
                                                        "导出全部s", "清空全部s", "-", "导出表格...", "删除重复商品",
                                                        "-", "加入选品库", "打开选品库..."}));
  for (const auto& [list, menu] : {std::pair{kUnionList, "右键1"}, std::pair{kHighList, "右键a"}}) {
    auto* view = FindAs<ListView>(list);
    ASSERT_NE(view, nullptr);
    if (std::string(list) == kHighList) ClickTab("选择夹1", 1);
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QMenu* popup = FindMenu(menu);
    EXPECT_TRUE(WaitUntil([&] { return popup->isVisible(); })) << menu;
    popup->hide();
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
  }
}

TEST_F(ResultToolsTest, OpenLooksOnlyAtTheCurrentRowsWebAddress) {
  SetSnapshot({{"甲", "", "", "", "", "https://detail.tmall.com/item.htm?id=9", ""},
               {"乙", "", "", "", "", "", ""},
               {"丙", "", "", "", "", "file:///etc/passwd", ""}});
  Click("按钮_还原数据");
  ListControl list(mainWindow(), kUnionList);
  Choose("右键1", "打开看看");  // no current row
  for (int row : {1, 2, 0}) {
    list.Select(row);
    Choose("右键1", "打开看看");
  }
  auto opened = dialogs().CallsOf(RecordedDialogs::Kind::Open);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].text, "https://detail.tmall.com/item.htm?id=9");

  ListControl high(mainWindow(), kHighList);
  std::vector<Text> cells(13);
  cells[10] = "http://item.taobao.com/item.htm?id=7";
  high.AppendNumberedRow(cells);
  high.Select(0);
  Choose("右键a", "打开看看s");
  opened = dialogs().CallsOf(RecordedDialogs::Kind::Open);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].text, "http://item.taobao.com/item.htm?id=7");
  EXPECT_TRUE(Messages().empty());

  // A desktop that cannot open it says so, naming the address.
  dialogs().FailOpens(true);
  Choose("右键a", "打开看看s");
  const auto messages = dialogs().CallsOf(RecordedDialogs::Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, MessageIcon::Error);
  EXPECT_NE(GbkToUtf8(messages[0].text).find("http://item.taobao.com/item.htm?id=7"), std::string::npos);
}

TEST_F(ResultToolsTest, RepeatedItemsGoKeepingTheFirstOfEachAndTheRowCountFollows) {
  const auto count = [&] {
    ServeEvents(20);
    return GbkToUtf8(StatusBarControl(mainWindow(), "状态条1").PartText(2));
  };
  EXPECT_EQ(count(), "共 0 条");
  SetSnapshot(kItems);
  Click("按钮_还原数据");
  EXPECT_EQ(count(), "共 5 条");
  // Items 101 and 103 again, and two rows without an id, which repeat nothing.
  ListControl list(mainWindow(), kUnionList);
  for (const char* id : {"101", "", "103", "", "101"}) list.AppendNumberedRow({"s", "t", id});
  EXPECT_EQ(count(), "共 10 条");
  Choose("右键1", "删除重复商品");
  EXPECT_EQ(Messages().back(), "已删除 3 条重复商品");
  EXPECT_EQ(Column(kUnionList, 0), (std::vector<std::string>{"1", "2", "3", "4", "5", "7", "9"}));
  EXPECT_EQ(Column(kUnionList, 3), (std::vector<std::string>{"101", "102", "103", "104", "105", "", ""}));
  EXPECT_EQ(count(), "共 7 条");
  EXPECT_EQ(UnionSnapshotRowCount(CurrentUnionState().snapshot), 5u);
  Choose("右键1", "删除重复商品");
  EXPECT_EQ(Messages().back(), "没有重复商品");

  // The count is the shown tab's list.
  ClickTab("选择夹1", 1);
  EXPECT_EQ(count(), "共 0 条");
  ListControl high(mainWindow(), kHighList);
  for (const char* id : {"9", "8", "9", "9"}) {
    std::vector<Text> cells(13);
    cells[12] = id;
    high.AppendNumberedRow(cells);
  }
  EXPECT_EQ(count(), "共 4 条");
  Choose("右键a", "删除重复商品");
  EXPECT_EQ(Messages().back(), "已删除 2 条重复商品");
  EXPECT_EQ(Column(kHighList, 13), (std::vector<std::string>{"9", "8"}));
  EXPECT_EQ(count(), "共 2 条");
  ClickTab("选择夹1", 0);
  EXPECT_EQ(count(), "共 7 条");
  Choose("右键1", "全部清空1");
  EXPECT_EQ(count(), "共 0 条");
}

TEST_F(ResultToolsTest, ExportDialogsOpenInTheFolderLastChosenForTheirKind) {
  SetSnapshot(kItems);
  Click("按钮_还原数据");
  dialogs().QueueFolder(folder_.string());
  Choose("右键1", "导出");
  Choose("右键1", "导出");         // cancelled: opened where the last one was chosen
  Choose("右键1", "导出表格...");  // another kind: none chosen yet
  const auto folders = dialogs().CallsOf(RecordedDialogs::Kind::Folder);
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_TRUE(folders[0].startFolder.empty());
  EXPECT_EQ(folders[1].startFolder.native(), folder_.string());
  const auto saves = dialogs().CallsOf(RecordedDialogs::Kind::SaveFile);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_TRUE(saves[0].startFolder.empty());
}

TEST_F(ResultToolsTest, CopyTicksClearAndRestore) {
  SetSnapshot(kItems);
  Click("按钮_还原数据");
  Choose("右键1", "复制选中");  // nothing ticked
  EXPECT_TRUE(dialogs().CallsOf(RecordedDialogs::Kind::ClipboardWrite).empty());
  EXPECT_TRUE(Messages().empty());

  Tick(kUnionList, {1, 4});
  Choose("右键1", "复制选中");
  EXPECT_EQ(GbkToUtf8(dialogs().Clipboard()),
            "https://detail.tmall.com/item.htm?id=2\r\nhttps://detail.tmall.com/item.htm?id=5\r\n");
  EXPECT_EQ(Messages(), std::vector<std::string>{"已复制"});

  ListControl list(mainWindow(), kUnionList);
  Choose("右键1", "全部选中");
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(list.IsTicked(row));
  Choose("右键1", "取消全部");
  for (int row = 0; row < 5; ++row) EXPECT_FALSE(list.IsTicked(row));

  Choose("右键1", "全部清空1");
  EXPECT_TRUE(ListRows(kUnionList).empty());
  Choose("右键1", "复制选中");
  Choose("右键1", "导出");
  EXPECT_TRUE(dialogs().CallsOf(RecordedDialogs::Kind::Folder).empty());
  Click("按钮_还原数据");
  EXPECT_EQ(ListRows(kUnionList), Expected(kItems, {0, 1, 2, 3, 4}));
}

TEST_F(ResultToolsTest, DeleteTickedRemovesAdjacentTickedRowsAndKeepsNumbers) {
  ClickTab("选择夹1", 1);
  ListControl high(mainWindow(), kHighList);
  for (int i = 1; i <= 6; ++i) high.AppendNumberedRow({Gbk("店" + std::to_string(i))});
  Choose("右键a", "删除选中s");
  EXPECT_EQ(high.RowCount(), 6);
  Tick(kHighList, {1, 2, 3, 5});
  Choose("右键a", "删除选中s");
  EXPECT_EQ(Column(kHighList, 0), (std::vector<std::string>{"1", "5"}));
  EXPECT_EQ(Column(kHighList, 1), (std::vector<std::string>{"店1", "店5"}));
  Choose("右键a", "全部选中s");
  EXPECT_TRUE(high.IsTicked(0) && high.IsTicked(1));
  Choose("右键a", "取消选中s");
  EXPECT_FALSE(high.IsTicked(0) || high.IsTicked(1));
  Choose("右键a", "清空全部s");
  EXPECT_EQ(high.RowCount(), 0);
}

TEST_F(ResultToolsTest, ExportWritesEveryRowsAddressWholeAndReportsFailure) {
  SetSnapshot({{"甲", "", "", "", "", "https://a/1", ""},
               {"乙", "", "", "", "", "", ""},
               {"丙", "", "", "", "", "https://a/3", ""}});
  Click("按钮_还原数据");
  Choose("右键1", "导出");  // cancelled
  EXPECT_FALSE(fs::exists(ExportPath()));

  dialogs().QueueFolder(Gbk(folder_.string()));
  Choose("右键1", "导出");
  EXPECT_EQ(ReadWholeFile(ExportPath()), "https://a/1\r\n\r\nhttps://a/3\r\n");
  auto folders = dialogs().CallsOf(RecordedDialogs::Kind::Folder);
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(GbkToUtf8(folders[1].text), "请选择保存位置！");

  // The same day again, from the high-commission list: one file, the second
  // content, every row whether ticked or not.
  ListControl high(mainWindow(), kHighList);
  for (const char* address : {"https://b/1", "https://b/2"}) {
    std::vector<Text> cells(13);
    cells[10] = address;
    high.AppendNumberedRow(cells);
  }
  high.SetTicked(1, true);
  dialogs().QueueFolder(Gbk(folder_.string()));
  Choose("右键a", "导出全部s");
  const Bytes second = "https://b/1\r\nhttps://b/2\r\n";
  EXPECT_EQ(ReadWholeFile(ExportPath()), second);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"淘宝店铺地址_2016年6月25日.txt"});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"保存成功！", "保存成功！"}));

  // A folder that vanished.
  dialogs().QueueFolder(Gbk((folder_ / "gone").string()));
  Choose("右键1", "导出");
  // A disk that fills up (a file-size limit stands in for it, which holds
  // for root too) or, for other users, a read-only folder: the earlier file
  // stays byte for byte and no temporary file is left.
  struct rlimit before {};
  getrlimit(RLIMIT_FSIZE, &before);
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = before;
  tiny.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  dialogs().QueueFolder(Gbk(folder_.string()));
  Choose("右键1", "导出");
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  if (geteuid() != 0) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    dialogs().QueueFolder(Gbk(folder_.string()));
    Choose("右键1", "导出");
    fs::permissions(folder_, fs::perms::owner_all);
  }
  EXPECT_EQ(ReadWholeFile(ExportPath()), second);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"淘宝店铺地址_2016年6月25日.txt"});
  std::vector<std::string> expected{"保存成功！", "保存成功！", "保存失败！", "保存失败！"};
  if (geteuid() != 0) expected.push_back("保存失败！");
  EXPECT_EQ(Messages(), expected);
}

TEST_F(ResultToolsTest, HeaderClicksSortRowsAndActionsFollowTheShownOrder) {
  // Prices as the numbers they are, decimals included; the empty cell after
  // every number, and before them when descending.
  const std::vector<Item> items = {
      {"中国结", "", "12.90", "", "5", "https://a/1", ""}, {"八宝粥", "", "9", "", "", "https://a/2", ""},
      {"阿胶", "", "12.50", "", "30", "https://a/3", ""},  {"", "", "", "", "5", "https://a/4", ""},
      {"八角", "", "100", "", "4", "https://a/5", ""},     {"中秋", "", "-3", "", "5", "https://a/6", ""},
  };
  SetSnapshot(items);
  Click("按钮_还原数据");
  auto* view = FindAs<ListView>(kUnionList);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->horizontalHeader()->isSortIndicatorShown());

  ClickHeader(kUnionList, 7);  // 单价
  EXPECT_EQ(Column(kUnionList, 7), (std::vector<std::string>{"-3", "9", "12.50", "12.90", "100", ""}));
  // The numbers travel with their rows.
  EXPECT_EQ(Column(kUnionList, 0), (std::vector<std::string>{"6", "2", "3", "1", "5", "4"}));
  EXPECT_TRUE(view->horizontalHeader()->isSortIndicatorShown());
  EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), 7);
  EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
  ClickHeader(kUnionList, 7);
  EXPECT_EQ(Column(kUnionList, 7), (std::vector<std::string>{"", "100", "12.90", "12.50", "9", "-3"}));
  EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

  // Commission rate: 4, then the three 5s in the order the price sort left
  // them, then 30, then the empty cell.
  ClickHeader(kUnionList, 9);
  EXPECT_EQ(Column(kUnionList, 0), (std::vector<std::string>{"5", "4", "1", "6", "3", "2"}));

  // Titles in pinyin order (阿 a, 八 ba, 中 zhong), the empty title first;
  // code point order would put 中 first.
  ClickHeader(kUnionList, 2);
  EXPECT_EQ(Column(kUnionList, 2), (std::vector<std::string>{"", "阿胶", "八宝粥", "八角", "中国结", "中秋"}));
  ClickHeader(kUnionList, 2);
  EXPECT_EQ(Column(kUnionList, 2), (std::vector<std::string>{"中秋", "中国结", "八角", "八宝粥", "阿胶", ""}));

  // Copy and export take the shown order; the snapshot does not move.
  Tick(kUnionList, {0, 4});
  Choose("右键1", "复制选中");
  EXPECT_EQ(dialogs().Clipboard(), "https://a/6\r\nhttps://a/3\r\n");
  dialogs().QueueFolder(Gbk(folder_.string()));
  Choose("右键1", "导出");
  EXPECT_EQ(ReadWholeFile(ExportPath()),
            "https://a/6\r\nhttps://a/1\r\nhttps://a/5\r\nhttps://a/2\r\nhttps://a/3\r\nhttps://a/4\r\n");
  // The selection moves with its row: the picture and "打开看看" read it.
  ListControl list(mainWindow(), kUnionList);
  list.Select(1);
  ClickHeader(kUnionList, 0);
  EXPECT_EQ(list.CurrentRow(), 0);
  EXPECT_EQ(list.Cell(list.CurrentRow(), 10), "https://a/1");

  // A restore rebuilds in snapshot order and the arrow goes.
  Click("按钮_还原数据");
  EXPECT_EQ(ListRows(kUnionList), Expected(items, {0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(view->horizontalHeader()->isSortIndicatorShown());
  EXPECT_EQ(UnionSnapshotRows(CurrentUnionState().snapshot)[0][1], Gbk("中国结"));
}

// "导出表格..." with a CSV file chosen: the whole table as shown (sorted
// here), titles first, as CSV in UTF-8 with a byte-order mark. The dialog
// offers a dated workbook name.
TEST_F(ResultToolsTest, TableExportWritesEveryColumnAsShownInCsv) {
  ClickTab("选择夹1", 1);
  ListControl high(mainWindow(), kHighList);
  const std::vector<std::vector<Text>> cells = {{Gbk("店,铺\"甲\""), "20", Gbk("a\r\nb")}, {Gbk("乙"), "3", ""}};
  for (const auto& row : cells) high.AppendNumberedRow(row);
  ClickHeader(kHighList, 2);  // price, as numbers: 3 before 20

  const std::string path = (folder_ / "高佣金_2016年6月25日.csv").string();
  dialogs().QueueSaveFile(path);
  Choose("右键a", "导出表格...");
  const auto asked = dialogs().CallsOf(RecordedDialogs::Kind::SaveFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, Gbk("高佣金_2016年6月25日.xlsx"));
  EXPECT_EQ(Messages().back(), "保存成功！");

  std::string expected = "\xEF\xBB\xBF";
  std::vector<std::string> titles;
  for (const Text& title : high.ColumnTitles()) titles.push_back(GbkToUtf8(title));
  for (size_t i = 0; i < titles.size(); ++i) expected += (i ? "," : "") + titles[i];
  expected += "\r\n2,乙,3" + std::string(titles.size() - 3, ',') + "\r\n";
  expected += "1,\"店,铺\"\"甲\"\"\",20,\"a\r\nb\"" + std::string(titles.size() - 4, ',') + "\r\n";
  EXPECT_EQ(ReadWholeFile(path), expected);

  // Cancelled: nothing written, nothing said.
  const size_t said = Messages().size();
  Choose("右键1", "导出表格...");
  EXPECT_EQ(dialogs().CallsOf(RecordedDialogs::Kind::SaveFile).back().caption, Gbk("采集信息_2016年6月25日.xlsx"));
  EXPECT_EQ(Messages().size(), said);
}

TEST_F(ResultToolsTest, HighCommissionListSortsItsNumberColumnsAsNumbers) {
  ClickTab("选择夹1", 1);
  ListControl high(mainWindow(), kHighList);
  for (const char* price : {"20", "3", "100", "3.5"}) {
    std::vector<Text> cells(13);
    cells[1] = price;
    high.AppendNumberedRow(cells);
  }
  ClickHeader(kHighList, 2);  // 商品价格
  EXPECT_EQ(Column(kHighList, 2), (std::vector<std::string>{"3", "3.5", "20", "100"}));
  ClickHeader(kHighList, 1);  // 店铺名: text, all empty, order kept
  EXPECT_EQ(Column(kHighList, 2), (std::vector<std::string>{"3", "3.5", "20", "100"}));
  ClickHeader(kHighList, 0);
  ClickHeader(kHighList, 0);
  EXPECT_EQ(Column(kHighList, 0), (std::vector<std::string>{"4", "3", "2", "1"}));
}

}  // namespace
