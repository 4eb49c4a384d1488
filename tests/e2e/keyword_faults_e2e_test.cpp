// The keyword tools under misuse and slow replies, driven as a person does it:
// clicks, double clicks and keys go through the window (its QWindow), so they
// take the same road as real input. Slow replies come from the sample
// platform's delay fault; a 10 ms timer tells how long the window thread was
// held at a stretch.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "app/window_inventory.h"
#include "e2e/program_fixture.h"
#include "sample_platform/category_tables.h"
#include "sample_platform/query_string.h"
#include "sample_platform/ranking_pages.h"
#include "text/codepage.h"
#include "ui/label_control.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/status_bar_control.h"
#include "ui/window_gap_meter.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

const char kCustomList[] = "超级列表框_自定义关键词";
const char kRankingPath[] = "/index.php";  // ranking lists, category trees and category keyword pages
const char kSuggestionPath[] = "/sug";
// topId of each entry of 组合框_分类选择.
const char* const kTableTopIds[] = {"TR_FS", "TR_SM", "TR_HZP", "TR_MY", "TR_SP", "TR_WT", "TR_JJ", "TR_ZH"};

// "\uXXXX" escapes of a page decoded to UTF-8, independently of the program.
std::string DecodeEscapes(const std::string& s) {
  QString out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 5 < s.size() && s[i + 1] == 'u') {
      out += QChar(static_cast<char16_t>(std::stoi(s.substr(i + 2, 4), nullptr, 16)));
      i += 5;
    } else {
      out += QChar(s[i]);
    }
  }
  return out.toStdString();
}

// The first ten keywords of a ranking list as the shortcuts list them: blanks
// removed, page count "1".
Rows FirstTenShortcutRows(const std::string& query) {
  const std::string page = SampleRankingPage(SampleQuery(query));
  static const std::regex keyword(R"re("col2":\{"text":"([^"]*)")re");
  Rows rows;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), keyword); it != std::sregex_iterator(); ++it) {
    if (rows.size() == 10) break;
    std::string k = DecodeEscapes((*it)[1]);
    std::erase(k, ' ');
    rows.push_back({std::to_string(rows.size() + 1), k, "1"});
  }
  return rows;
}

// The tree as the program should show a table: headings, and under each its
// sub-categories as "name|leaf id" (indented).
std::vector<std::string> ExpectedTree(const std::string& topId) {
  std::vector<std::string> lines;
  for (const SampleCategoryGroup& group : FindSampleCategoryTable(topId)->groups) {
    lines.push_back(group.name);
    for (const SampleCategoryLeaf& leaf : group.leaves) lines.push_back(std::string("  ") + leaf.name + "|" + leaf.id);
  }
  return lines;
}

std::vector<std::string> ShownTree(const QTreeWidget* tree) {
  std::vector<std::string> lines;
  for (int g = 0; g < tree->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* heading = tree->topLevelItem(g);
    lines.push_back(heading->text(0).toStdString());
    for (int i = 0; i < heading->childCount(); ++i) lines.push_back("  " + heading->child(i)->text(0).toStdString());
  }
  return lines;
}

// Real input: through the widget's window, at the widget's point mapped into
// the window.
QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }
QPoint InWindow(QWidget* widget, QPoint point) { return widget->mapTo(widget->window(), point); }
void RealClick(QWidget* widget, QPoint point) {
  QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, InWindow(widget, point));
}
void RealClick(QWidget* widget) { RealClick(widget, widget->rect().center()); }
void RealDoubleClick(QWidget* widget, QPoint point) {
  QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, InWindow(widget, point));
}
void RealKey(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  focus->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(WindowOf(focus), key, modifiers);
}
void RealTabClick(QTabWidget* tabs, int page) { RealClick(tabs->tabBar(), tabs->tabBar()->tabRect(page).center()); }
// What a screen reader or another assistive tool does to "press" a tab.
void AssistivePressTab(QTabWidget* tabs, int page) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
  ASSERT_NE(bar, nullptr);
  QAccessibleInterface* tab = bar->child(page);
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->actionInterface(), nullptr);
  tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class KeywordFaultsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    folder_ = fs::temp_directory_path() / ("marvane_keyword_faults_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    fs::remove_all(folder_);
  }

  QWidget* ToolWidget() const { return WidgetAs<QWidget>(FindOpenWindow(WindowKind::KeywordTool).ref()); }
  QWidget* OpenTool() {
    Click("按钮_超级关键词");
    QWidget* tool = ToolWidget();
    EXPECT_NE(tool, nullptr);
    if (tool) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(tool));
    }
    return tool;
  }
  template <class W = QWidget>
  W* InTool(const std::string& name) const {
    QWidget* tool = ToolWidget();
    W* found = tool ? tool->findChild<W*>(QString::fromStdString(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QTabWidget* ToolTabs() const { return InTool<QTabWidget>("选择夹1"); }
  QTreeWidget* Tree() const { return InTool<QTreeWidget>("树型框1"); }
  Rows RowsOf(const Window& window, const std::string& name) const {
    Rows rows;
    for (const auto& row : ListControl(window, name).Rows()) {
      std::vector<std::string> cells;
      for (const Text& cell : row) cells.push_back(GbkToUtf8(cell));
      rows.push_back(std::move(cells));
    }
    return rows;
  }
  Rows ToolRows(const std::string& name) const { return RowsOf(FindOpenWindow(WindowKind::KeywordTool), name); }
  int CustomCount() const { return ListControl(mainWindow(), kCustomList).RowCount(); }
  std::string ToolStatusLine() const {
    return GbkToUtf8(StatusBarControl(FindOpenWindow(WindowKind::KeywordTool), "状态条1").PartText(1));
  }
  std::vector<std::string> Targets(const std::string& service) {
    std::vector<std::string> targets;
    for (const auto& r : platform().Requests())
      if (r.service == service) targets.push_back(r.request.target);
    return targets;
  }
  size_t RankingRequests() { return Targets("top.taobao.com").size(); }
  void DelayReplies(const std::string& path, int ms) {
    platform().SetFault(path, {.kind = SampleFaultKind::Delay, .delayMs = ms});
  }
  void TriggerMainMenu(const std::string& entry) {
    auto* menu = WidgetAs<QWidget>(mainWindow().ref())->findChild<QMenu*>(QStringLiteral("右键"));
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (action->objectName() == QString::fromStdString(entry)) return action->trigger();
    }
    ADD_FAILURE() << "no entry " << entry;
  }
  void DropFile(const std::string& path) { DropFiles(kCustomList, {path}); }
  std::string BigKeywordFile(size_t lines) {
    std::string content;
    content.reserve(lines * 14);
    for (size_t i = 0; i < lines; ++i) content += "kw" + std::to_string(i) + "\r\n";
    const fs::path path = folder_ / "big.txt";
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  fs::path folder_;
};

// A reply that takes 5 s never holds the window: the category tree (a tab
// click) and the two ranking shortcuts of the custom keyword list fetch on a
// worker. What shows stays as it was: the shortcuts empty the list at once
// and fill it when the page is in; the tree changes only when the reply is in.
TEST_F(KeywordFaultsTest, SlowRepliesNeverHoldTheWindowThread) {
  const Rows today = FirstTenShortcutRows("rank=focus&type=up&s=0");
  const Rows week = FirstTenShortcutRows("rank=focus&type=hot&s=0");
  const struct {
    const char* name;
    std::function<void()> act;
    std::function<bool()> unchangedBeforeReply;
    std::function<bool()> shown;
  } cases[] = {
      {"category tree", [&] { RealTabClick(ToolTabs(), 2); }, [&] { return Tree()->topLevelItemCount() == 0; },
       [&] { return ShownTree(Tree()) == ExpectedTree("TR_FS"); }},
      {"今日关键词", [&] { TriggerMainMenu("今日关键词"); }, [&] { return CustomCount() == 0; },
       [&] { return ListRows(kCustomList) == today; }},
      {"一周内关键词", [&] { TriggerMainMenu("一周内关键词"); }, [&] { return CustomCount() == 0; },
       [&] { return ListRows(kCustomList) == week; }},
  };
  OpenTool();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListControl(mainWindow(), kCustomList).AppendNumberedRow({Gbk("旧的"), Text("1")});
    DelayReplies(kRankingPath, 5000);
    platform().ClearRequests();
    WindowGapMeter meter;
    QElapsedTimer clock;
    clock.start();
    c.act();
    EXPECT_TRUE(c.unchangedBeforeReply());
    ASSERT_TRUE(WaitUntil([&] { return RankingRequests() == 1; }));
    ServeEvents(1000);
    EXPECT_TRUE(c.unchangedBeforeReply()) << "shown before the reply came";
    ASSERT_TRUE(WaitUntil(c.shown, 15000));
    meter.Stop();
    const qint64 held = meter.longestGap();
    std::printf("[ measure  ] %s: shown after %lld ms, window thread held at most %lld ms (longest gap %lld ms)\n",
                c.name, static_cast<long long>(clock.elapsed()), static_cast<long long>(held),
                static_cast<long long>(meter.longestWallGap()));
    EXPECT_GE(clock.elapsed(), 4900);
    EXPECT_LT(held, kWindowGapBoundMs);
  }
}

// The newest of two shortcut requests wins; a file dropped while a shortcut
// waits for its page wins over it too.
TEST_F(KeywordFaultsTest, TheNewestShortcutRequestWins) {
  platform().SetFault(kRankingPath, {.kind = SampleFaultKind::Delay, .delayMs = 1200, .times = 1});
  TriggerMainMenu("今日关键词");
  ASSERT_TRUE(WaitUntil([&] { return RankingRequests() == 1; }));
  TriggerMainMenu("一周内关键词");
  const Rows week = FirstTenShortcutRows("rank=focus&type=hot&s=0");
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kCustomList) == week; }));
  ServeEvents(1800);  // the older reply is in by now
  EXPECT_EQ(ListRows(kCustomList), week);

  DelayReplies(kRankingPath, 1200);
  TriggerMainMenu("今日关键词");
  ASSERT_TRUE(WaitUntil([&] { return RankingRequests() == 3; }));
  const fs::path file = folder_ / "two.txt";
  std::ofstream(file, std::ios::binary) << "a\r\nb\r\n";
  DropFile(file.string());
  ASSERT_TRUE(WaitUntil([&] { return CustomCount() == 2; }));
  ServeEvents(1800);
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "a", "10"}, {"2", "b", "10"}}));
}

// Ten tab switches by keyboard within a second while every tree reply takes
// 600 ms, each with another table chosen: one tree is built, that of the
// newest switch.
TEST_F(KeywordFaultsTest, TenQuickTabSwitchesShowOnlyTheNewestTree) {
  OpenTool();
  DelayReplies(kRankingPath, 600);
  platform().ClearRequests();
  int builds = 0;
  QObject::connect(Tree()->model(), &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex& parent, int first, int) { builds += !parent.isValid() && first == 0; });
  WindowGapMeter meter;
  QTabBar* bar = ToolTabs()->tabBar();
  auto* table = InTool<QComboBox>("组合框_分类选择");
  int lastTable = 0;
  for (int i = 0; i < 10; ++i) {
    lastTable = (i + 3) % 8;
    table->setCurrentIndex(lastTable);  // read at the switch; choosing by itself is not what is tested here
    RealKey(bar, Qt::Key_Tab, Qt::ControlModifier);
    ServeEvents(90);
  }
  EXPECT_EQ(ToolTabs()->currentIndex(), 10 % 3);
  ASSERT_TRUE(WaitUntil([&] { return Tree()->topLevelItemCount() > 0; }, 5000));
  ServeEvents(1500);  // every older reply is in by now
  EXPECT_EQ(ShownTree(Tree()), ExpectedTree(kTableTopIds[lastTable]));
  EXPECT_EQ(builds, 1);
  const std::vector<std::string> targets = Targets("top.taobao.com");
  ASSERT_FALSE(targets.empty());
  EXPECT_NE(targets.back().find(std::string("topId=") + kTableTopIds[lastTable] + "&"), std::string::npos);
  meter.Stop();
  const qint64 held = meter.longestGap();
  std::printf("[ measure  ] ten switches: window thread held at most %lld ms (longest gap %lld ms)\n",
              static_cast<long long>(held), static_cast<long long>(meter.longestWallGap()));
  EXPECT_LT(held, kWindowGapBoundMs);
}

// Turning the page by keys or by an assistive tool loads the category tree as
// a click on a tab does: once per change, and a click on the shown tab still
// counts as a click.
TEST_F(KeywordFaultsTest, PagesTurnedByKeysOrAnAssistiveToolLoadTheTree) {
  OpenTool();
  platform().ClearRequests();
  QTabWidget* tabs = ToolTabs();
  const std::string treeTarget = "/index.php?topId=TR_FS&leafId=50010850&rank=sale&type=up&s=0";
  const struct {
    const char* how;
    std::function<void()> act;
    int page;
  } steps[] = {
      {"Right on the tab bar", [&] { RealKey(tabs->tabBar(), Qt::Key_Right); }, 1},
      {"Ctrl+Tab", [&] { RealKey(tabs->tabBar(), Qt::Key_Tab, Qt::ControlModifier); }, 2},
      {"Left on the tab bar", [&] { RealKey(tabs->tabBar(), Qt::Key_Left); }, 1},
      {"Ctrl+Shift+Tab", [&] { RealKey(tabs->tabBar(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, 0},
      {"assistive press", [&] { AssistivePressTab(tabs, 2); }, 2},
      {"mouse click", [&] { RealTabClick(tabs, 1); }, 1},
      {"mouse click on the shown tab", [&] { RealTabClick(tabs, 1); }, 1},
  };
  size_t expected = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.how);
    step.act();
    EXPECT_EQ(tabs->currentIndex(), step.page);
    ++expected;
    EXPECT_TRUE(WaitUntil([&] { return RankingRequests() >= expected; }, 3000));
    ServeEvents(150);
    EXPECT_EQ(RankingRequests(), expected);
  }
  EXPECT_EQ(Targets("top.taobao.com"), std::vector<std::string>(expected, treeTarget));
  ASSERT_TRUE(WaitUntil([&] { return ShownTree(Tree()) == ExpectedTree("TR_FS"); }));
}

// MainWindow's settings notebook uses the same page event: keys relabel the
// result frame as clicks do, and the page the super-search box turns to is
// no page the user turned to.
TEST_F(KeywordFaultsTest, TheSettingsNotebookFollowsKeysToo) {
  auto* tabs = FindAs<QTabWidget>("选择夹2");
  LabelControl frame(mainWindow(), "分组框4");
  RealKey(tabs->tabBar(), Qt::Key_Right);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(GbkToUtf8(frame.Caption()), "过滤信息");
  EXPECT_EQ(frame.CaptionColour(), 16711680u);
  RealKey(tabs->tabBar(), Qt::Key_Left);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(GbkToUtf8(frame.Caption()), "采集信息");
  EXPECT_EQ(frame.CaptionColour(), 255u);
  AssistivePressTab(tabs, 1);
  EXPECT_EQ(GbkToUtf8(frame.Caption()), "过滤信息");
  RealClick(Find("单选框_所有宝贝"));
  RealClick(Find("选择框_是否使用超级搜索模式"));
  ASSERT_EQ(tabs->currentIndex(), 2);
  RealClick(Find("选择框_是否使用超级搜索模式"));
  ASSERT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(GbkToUtf8(frame.Caption()), "过滤信息");
}

// A double click on the empty part of a tool list, below its rows, adds the
// current row's keyword to the custom keyword list once more.
TEST_F(KeywordFaultsTest, DoubleClickBelowTheRowsAddsTheCurrentKeyword) {
  OpenTool();
  const struct {
    const char* list;
    int page;
    std::vector<std::vector<Text>> rows;
    std::string keyword;  // of row 1
  } cases[] = {
      {"超级列表框_排行榜关键词", 0, {{Gbk("连衣裙"), "1"}, {Gbk("手机壳"), "2"}}, "手机壳"},
      {"超级列表框_智能关键词", 1, {{Gbk("牛逼女")}, {Gbk("牛逼男")}}, "牛逼男"},
      {"超级列表框_分类关键词", 2, {{Text(), Gbk("长裙"), "9.9"}, {Text(), Gbk("短裙"), "5"}}, "短裙"},
  };
  Rows expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    RealTabClick(ToolTabs(), c.page);
    auto* list = InTool<ListView>(c.list);
    ListControl(FindOpenWindow(WindowKind::KeywordTool), c.list).AppendNumberedRows(c.rows);
    const QRect last = list->visualRect(list->model()->index(1, 0));
    RealClick(list->viewport(), last.center());
    ASSERT_EQ(list->CurrentRow(), 1);
    const QPoint below(last.center().x(), last.bottom() + 20);
    ASSERT_LT(below.y(), list->viewport()->height());
    ASSERT_EQ(list->RowAt(below), -1);
    RealDoubleClick(list->viewport(), below);
    expected.push_back({std::to_string(expected.size() + 1), c.keyword, ""});
    EXPECT_EQ(ListRows(kCustomList), expected);
    EXPECT_EQ(list->CurrentRow(), 1);
  }
}

// A big dropped file still being listed, then whatever empties or replaces
// the list: the drop's rows never come back.
TEST_F(KeywordFaultsTest, ClearingOrReplacingTheListEndsALoadingDrop) {
  const struct {
    const char* entry;
    Rows after;
  } cases[] = {
      {"全部清空", {}},
      {"今日关键词", FirstTenShortcutRows("rank=focus&type=up&s=0")},
      {"一周内关键词", FirstTenShortcutRows("rank=focus&type=hot&s=0")},
  };
  const std::string file = BigKeywordFile(60000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    ListControl(mainWindow(), kCustomList).AppendNumberedRow({Gbk("旧的"), Text("1")});
    int most = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { most = std::max(most, CustomCount()); });
    sampler.start(5);
    DropFile(file);
    TriggerMainMenu(c.entry);
    ServeEvents(2500);
    sampler.stop();
    EXPECT_EQ(ListRows(kCustomList), c.after);
    EXPECT_LE(most, 10);
  }
}

// A close request during each of the tool's runs: the window goes, the run
// ends (no further request), and nothing of it reaches the window opened
// next; the program runs on.
TEST_F(KeywordFaultsTest, ClosingTheToolWindowDuringEachRunEndsIt) {
  const struct {
    const char* run;
    const char* path;     // delayed
    const char* service;  // where the run's first request goes
    std::function<void()> start;
  } cases[] = {
      {"ranking", kRankingPath, "top.taobao.com", [&] { RealClick(InTool("按钮_开始获取")); }},
      {"suggestions", kSuggestionPath, "suggest.taobao.com",
       [&] {
         RealTabClick(ToolTabs(), 1);
         RealClick(InTool("按钮_输完点我"));
       }},
      {"category collection", kRankingPath, "top.taobao.com",
       [&] {
         platform().ClearFaults();
         RealTabClick(ToolTabs(), 2);
         ASSERT_TRUE(WaitUntil([&] { return Tree()->topLevelItemCount() > 0; }));
         Tree()->setCurrentItem(Tree()->topLevelItem(0)->child(0));
         InTool<QLineEdit>("编辑框_采集页数")->setText("5");
         DelayReplies(kRankingPath, 800);
         platform().ClearRequests();
         RealClick(InTool("按钮_分类采集"));
       }},
      {"category tree", kRankingPath, "top.taobao.com", [&] { RealTabClick(ToolTabs(), 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    OpenTool();
    DelayReplies(c.path, 800);
    platform().ClearRequests();
    c.start();
    ASSERT_TRUE(WaitUntil([&] { return !Targets(c.service).empty(); }));
    const size_t requests = platform().Requests().size();
    ASSERT_TRUE(ToolWidget()->close());
    ASSERT_TRUE(WaitUntil([&] { return ToolWidget() == nullptr; }));
    // The window opened next starts clean and stays so.
    OpenTool();
    ServeEvents(2000);
    EXPECT_EQ(platform().Requests().size(), requests);
    EXPECT_EQ(ToolStatusLine(), "");
    for (const char* list : {"超级列表框_排行榜关键词", "超级列表框_智能关键词", "超级列表框_分类关键词"})
      EXPECT_TRUE(ToolRows(list).empty()) << list;
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(dialogs().Clipboard(), "");
    EXPECT_TRUE(dialogs().CallsOf(RecordedDialogs::Kind::Message).empty());
    EXPECT_TRUE(mainWindow().IsOpen());
    ASSERT_TRUE(ToolWidget()->close());
    ASSERT_TRUE(WaitUntil([&] { return ToolWidget() == nullptr; }));
    platform().ClearFaults();
  }
}

}  // namespace
