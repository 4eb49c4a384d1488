// The search worker handle shared by the two search tabs, as a user meets
// it: starting a search on one tab while the other runs, pausing, stopping
// from either tab, and what each tab's buttons and the progress bar show
// afterwards. Whatever happens, every search stays within reach of a button,
// and each tab's button can start a new search after any stop.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <tuple>

#include "e2e/program_fixture.h"
#include "sample_platform/item_catalog.h"
#include "sample_platform/vocabulary.h"
#include "text/codepage.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/worker.h"

namespace {

const char kNotebook[] = "选择夹1";
const char kUnionStart[] = "按钮_开始搜索";
const char kUnionList[] = "超级列表框_采集信息";
const char kHighSearch[] = "按钮_搜索a";
const char kHighStop[] = "按钮_结束搜索a";
const char kHighList[] = "超级列表框1";
const char kSearchPath[] = "/items/search.json";
const char kChannelPath[] = "/items/channel/qqhd.json";

// A keyword for which the high-commission channel fills at least `pages`
// pages of 40.
std::string HighCommissionKeyword(int pages) {
  for (int i = 0; i < 2000; ++i) {
    const std::string keyword = "kw" + std::to_string(i);
    std::vector<SampleItem> items = BuildSampleCatalog(FindSampleChannel("qqhd"), keyword);
    FilterAndSortSampleItems(items, {}, 0);
    if (items.size() >= static_cast<size_t>(pages) * 40) return keyword;
  }
  return {};
}

class SearchHandleTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    QWidget* top = WidgetAs<QWidget>(mainWindow().ref());
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  }

  // A person's click: delivered to the main window at the control's place,
  // so it reaches the control only if it is shown there and enabled.
  void ClickThroughWindow(const std::string& name) {
    QWidget* widget = Find(name);
    ASSERT_NE(widget, nullptr);
    QWidget* top = widget->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, widget->rect().center()));
  }
  // Shows a page of the main notebook by clicking its tab through the window.
  void ShowPage(int page) {
    auto* notebook = FindAs<QTabWidget>(kNotebook);
    ASSERT_NE(notebook, nullptr);
    QTabBar* bar = notebook->tabBar();
    QWidget* top = bar->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(top, bar->tabRect(page).center()));
    ASSERT_EQ(notebook->currentIndex(), page);
  }
  void ShowUnionPage() { ShowPage(0); }
  void ShowHighCommissionPage() { ShowPage(1); }

  void SetText(const std::string& name, const std::string& utf8) {
    EditControl(mainWindow(), name).SetText(Utf8ToGbk(utf8));
  }
  // Starts a union search of `pages` pages and returns its worker.
  WorkerHandle StartUnion(const std::string& pages) {
    ShowUnionPage();
    SetText("编辑框_搜索内容", "连衣裙");
    SetText("编辑框_搜索页数", pages);
    ClickThroughWindow(kUnionStart);
    EXPECT_EQ(TextOf(kUnionStart), "停止搜索");
    return SearchWorkerHandle();
  }
  // Starts a high-commission search that would run for many pages.
  WorkerHandle StartHighCommission() {
    ShowHighCommissionPage();
    SetText("编辑框_搜索内容a", HighCommissionKeyword(12));
    ClickThroughWindow(kHighSearch);
    EXPECT_EQ(TextOf(kHighSearch), "暂停搜索");
    return SearchWorkerHandle();
  }
  // Both services answer slowly, so that a search runs for seconds.
  void SlowServices() {
    platform().SetFault(kSearchPath, {.kind = SampleFaultKind::Delay, .delayMs = 300});
    platform().SetFault(kChannelPath, {.kind = SampleFaultKind::Delay, .delayMs = 300});
  }
  size_t RequestsTo(const std::string& path) {
    size_t n = 0;
    for (const auto& r : platform().Requests()) n += r.request.target.rfind(path, 0) == 0;
    return n;
  }
  // The status line without its clock part.
  std::string StatusText() {
    const std::string s = StatusMessage();
    const size_t open = s.find("【");
    return open == std::string::npos ? s : s.substr(open);
  }
  // After a stop: nothing more arrives from any search.
  void ExpectQuiet(int ms = 800) {
    const std::string log = Log();
    const size_t unionRows = ListRows(kUnionList).size();
    const size_t highRows = ListRows(kHighList).size();
    const size_t requests = platform().RequestCount();
    ServeEvents(ms);
    EXPECT_TRUE(Log() == log) << "the log grew";
    EXPECT_EQ(ListRows(kUnionList).size(), unionRows);
    EXPECT_EQ(ListRows(kHighList).size(), highRows);
    EXPECT_EQ(platform().RequestCount(), requests);
  }
  QProgressBar* Bar() { return FindAs<QProgressBar>("进度条1"); }
};

// The high-commission stop ends a union search that holds the shared handle
// and releases the handle. The union button must not stick on "停止搜索":
// its next click (or "搜索它") reports the stop, and the one after starts a
// new search.
TEST_F(SearchHandleTest, UnionButtonWorksAgainAfterTheHighCommissionStopEndedItsSearch) {
  enum class Way { Button, SearchIt };
  for (const Way way : {Way::Button, Way::SearchIt}) {
    SCOPED_TRACE(way == Way::Button ? "button" : "搜索它");
    SlowServices();
    const WorkerHandle unionWorker = StartUnion("50");
    ASSERT_TRUE(WaitUntil([&] { return RequestsTo(kSearchPath) >= 1; }));

    ShowHighCommissionPage();
    ClickThroughWindow(kHighStop);
    ASSERT_TRUE(WaitUntil([&] { return unionWorker.Finished(); }, 1000)) << "the cross-tab stop missed the union run";
    EXPECT_EQ(TextOf(kHighSearch), "开始搜索");

    ShowUnionPage();
    EXPECT_EQ(TextOf(kUnionStart), "停止搜索");
    const auto press = [&] {
      if (way == Way::Button) return ClickThroughWindow(kUnionStart);
      ListControl custom(mainWindow(), "超级列表框_自定义关键词");
      if (custom.RowCount() == 0) custom.AppendNumberedRow({Gbk("手机壳")});
      custom.Select(0);
      auto* popup = WidgetAs<QWidget>(mainWindow().ref())->findChild<QMenu*>("右键");
      ASSERT_NE(popup, nullptr);
      for (QAction* action : popup->actions())
        if (action->objectName() == QStringLiteral("搜索它")) action->trigger();
    };
    press();
    EXPECT_EQ(StatusText(), "【搜索已终止！】");
    EXPECT_EQ(TextOf(kUnionStart), "开始搜索");

    // A new search starts, and stops again on the next press.
    platform().ClearRequests();
    press();
    EXPECT_EQ(TextOf(kUnionStart), "停止搜索");
    const WorkerHandle again = SearchWorkerHandle();
    ASSERT_TRUE(WaitUntil([&] { return RequestsTo(kSearchPath) >= 1; })) << "no new search started";
    press();
    EXPECT_EQ(TextOf(kUnionStart), "开始搜索");
    ASSERT_TRUE(WaitUntil([&] { return again.Finished(); }, 1000));
    platform().ClearFaults();
    ListControl(mainWindow(), kUnionList).DeleteAllRows();
  }
}

// A search whose tab's handle was taken over by a search of the other tab
// stays within reach: its own tab's stop ends it, and the shared handle's
// cross-tab stop still ends the newer search.
TEST_F(SearchHandleTest, EachTabsStopEndsItsOwnSearchAndTheOneInTheSharedHandle) {
  SlowServices();
  // Union first; the high-commission search takes the handle.
  WorkerHandle unionWorker = StartUnion("50");
  WorkerHandle highWorker = StartHighCommission();
  ASSERT_TRUE(WaitUntil([&] { return RequestsTo(kChannelPath) >= 1 && RequestsTo(kSearchPath) >= 1; }));
  ShowUnionPage();
  ClickThroughWindow(kUnionStart);
  EXPECT_EQ(StatusText(), "【搜索已终止！】");
  EXPECT_EQ(TextOf(kUnionStart), "开始搜索");
  EXPECT_TRUE(WaitUntil([&] { return highWorker.Finished(); }, 1000)) << "the cross-tab stop missed";
  EXPECT_TRUE(WaitUntil([&] { return unionWorker.Finished(); }, 1000)) << "the union run was left running";
  ExpectQuiet();
  ShowHighCommissionPage();
  ClickThroughWindow(kHighStop);
  EXPECT_EQ(TextOf(kHighSearch), "开始搜索");

  // High-commission first; the union search takes the handle.
  highWorker = StartHighCommission();
  unionWorker = StartUnion("50");
  ASSERT_TRUE(WaitUntil([&] { return RequestsTo(kChannelPath) >= 2 && RequestsTo(kSearchPath) >= 2; }));
  ShowHighCommissionPage();
  ClickThroughWindow(kHighStop);
  EXPECT_EQ(TextOf(kHighSearch), "开始搜索");
  EXPECT_TRUE(WaitUntil([&] { return unionWorker.Finished(); }, 1000)) << "the cross-tab stop missed";
  EXPECT_TRUE(WaitUntil([&] { return highWorker.Finished(); }, 1000)) << "the high-commission run was left running";
  ExpectQuiet();
  // Both tabs start again.
  ShowUnionPage();
  ClickThroughWindow(kUnionStart);
  EXPECT_EQ(TextOf(kUnionStart), "开始搜索");
  platform().ClearFaults();
  StartUnion("1");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(kUnionStart) == "开始搜索"; }, 10000));
}

// A paused search can only be resumed through the shared handle. When a new
// search takes the handle over, nothing could resume the paused one any more,
// so it is ended rather than left waiting with its thread.
TEST_F(SearchHandleTest, APausedSearchWhoseHandleIsTakenOverIsEnded) {
  SlowServices();
  const WorkerHandle highWorker = StartHighCommission();
  ASSERT_TRUE(WaitUntil([&] { return RequestsTo(kChannelPath) >= 1; }));
  ClickThroughWindow(kHighSearch);
  EXPECT_EQ(TextOf(kHighSearch), "恢复搜索");
  ServeEvents(400);  // a fetch on the wire completes; its page waits
  const std::string log = Log();
  const size_t highRows = ListRows(kHighList).size();
  const size_t channelRequests = RequestsTo(kChannelPath);

  const WorkerHandle unionWorker = StartUnion("50");
  EXPECT_TRUE(WaitUntil([&] { return highWorker.Finished(); }, 1000)) << "the paused search was left waiting";
  EXPECT_FALSE(unionWorker.Finished());
  ServeEvents(400);
  EXPECT_TRUE(Log() == log) << "the paused search logged on";
  EXPECT_EQ(ListRows(kHighList).size(), highRows);
  EXPECT_EQ(RequestsTo(kChannelPath), channelRequests);

  // The union search runs on, and the high-commission tab's stop still
  // reaches it through the shared handle.
  EXPECT_TRUE(WaitUntil([&] { return RequestsTo(kSearchPath) >= 2; }, 3000));
  ShowHighCommissionPage();
  ClickThroughWindow(kHighStop);
  EXPECT_EQ(TextOf(kHighSearch), "开始搜索");
  EXPECT_TRUE(WaitUntil([&] { return unionWorker.Finished(); }, 1000));
  ExpectQuiet();
}

// A page count that runs no page leaves the bar empty and idle (a range of 0
// to 0 would be Qt's busy animation), and a later search counts from 0 again.
TEST_F(SearchHandleTest, ProgressBarIsEmptyAfterARunWithoutPagesAndCountsTheNextRun) {
  QProgressBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  for (const char* pages : {"0", "abc", "-2"}) {
    SCOPED_TRACE(pages);
    ShowUnionPage();
    SetText("编辑框_搜索页数", pages);
    ClickThroughWindow(kUnionStart);
    ASSERT_TRUE(WaitUntil([&] { return SearchWorkerHandle().Finished(); }));
    ServeEvents(20);
    EXPECT_EQ(TextOf(kUnionStart), "开始搜索");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_NE(bar->maximum(), bar->minimum()) << "busy animation";
    EXPECT_LE(bar->value(), bar->minimum()) << "not empty";
  }

  std::vector<std::tuple<int, int, int>> shown;  // value, minimum, maximum at each change
  const QMetaObject::Connection watch = QObject::connect(
      bar, &QProgressBar::valueChanged, [&](int value) { shown.emplace_back(value, bar->minimum(), bar->maximum()); });
  SetText("编辑框_搜索内容", "连衣裙");
  SetText("编辑框_搜索页数", "3");
  ClickThroughWindow(kUnionStart);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(kUnionStart) == "开始搜索" && SearchWorkerHandle().Finished(); }, 15000));
  EXPECT_EQ(StatusText(), "【处理完毕...】");
  const std::vector<std::tuple<int, int, int>> expected = {{1, 0, 3}, {2, 0, 3}, {3, 0, 3}, {0, 0, 3}};
  EXPECT_EQ(shown, expected);
  QObject::disconnect(watch);
}

}  // namespace
