// Every remote call the program makes, against every way a server can fail:
// each cell starts the call as a person does, waits for its end and checks
// what the screen shows then (the result, the message, the log, the caption,
// the enabled states) against the table below. The fetchers' time-outs are
// shortened through their test seam, so a server that never answers costs a
// second and a half instead of 15 to 120 seconds; a 10 ms timer on the window
// thread checks that no cell ever holds it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/window_inventory.h"
#include "e2e/program_fixture.h"
#include "e2e/real_input.h"
#include "net/fetch_timeouts.h"
#include "net/remote_hosts.h"
#include "sample_platform/item_catalog.h"
#include "sample_platform/vocabulary.h"
#include "text/codepage.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/picture_box.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/status_bar_control.h"
#include "ui/window_gap_meter.h"
#include "ui/worker.h"

namespace {

// Every fetch gives up after this long; the real values are 15 s (the
// affiliate platform and pictures), 30 s (categories, suggestions, category
// pages) and 120 s (ranking lists). A ThreadSanitizer build serves and
// fetches many times slower, so a reply without fault needs longer there.
#if defined(__SANITIZE_THREAD__)
#define MARVANE_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MARVANE_SLOW_BUILD 1
#endif
#endif
#ifdef MARVANE_SLOW_BUILD
constexpr long kTimeoutLimitMs = 4000;
constexpr int kEndWaitMs = 30000;
#else
constexpr long kTimeoutLimitMs = 1500;
constexpr int kEndWaitMs = 10000;
#endif

enum class Call {
  UnionPages,
  ThemeCategories,
  HighCommissionPages,
  Pictures,
  RankingLists,
  TodayKeywords,
  WeekKeywords,
  Suggestions,
  CategoryTree,
  CategoryPages,
};

enum class Fault {
  DelayPastTimeout,
  Reset,
  ResetMidBody,
  SlowDrip,           // a few bytes every 100 ms: past the time-out before the reply's head is in
  DripWithinTimeout,  // small pieces, but the whole reply inside the time-out
  ServerError,
  Truncated,
  Garbage,
  Huge,
  NotImage,
};

// What the call shows once it has ended, compared with what it shows after a
// reply without fault.
enum class Outcome {
  Full,     // all of it: the same rows, items or picture
  Partial,  // some of it, in order, and nothing else
  Nothing,  // no rows, no items, the picture box cleared
};

struct Cell {
  Call call;
  Fault fault;
  Outcome outcome;
  const char* message;  // the one message box the cell shows; "" for none
};

const char* CallName(Call call);
const char* FaultName(Fault fault);

void PrintTo(const Cell& cell, std::ostream* out) { *out << CallName(cell.call) << " x " << FaultName(cell.fault); }

const char* CallName(Call call) {
  static const char* const names[] = {"UnionPages",   "ThemeCategories", "HighCommissionPages", "Pictures",
                                      "RankingLists", "TodayKeywords",   "WeekKeywords",        "Suggestions",
                                      "CategoryTree", "CategoryPages"};
  return names[static_cast<int>(call)];
}

const char* FaultName(Fault fault) {
  static const char* const names[] = {"DelayPastTimeout", "Reset",     "ResetMidBody", "SlowDrip", "DripWithinTimeout",
                                      "ServerError",      "Truncated", "Garbage",      "Huge",     "NotImage"};
  return names[static_cast<int>(fault)];
}

SampleFault FaultOf(Fault fault) {
  switch (fault) {
    case Fault::DelayPastTimeout:
      return {.kind = SampleFaultKind::Delay, .delayMs = static_cast<int>(kTimeoutLimitMs) + 1500};
    case Fault::Reset:
      return {.kind = SampleFaultKind::Reset};
    case Fault::ResetMidBody:
      return {.kind = SampleFaultKind::ResetMidBody};
    case Fault::SlowDrip:
      // The time-out bounds the whole exchange, not each read, so a drip
      // cannot hold a fetch: it ends as a delay does.
      // Two bytes every 100 ms: the reply's head (over 100 bytes) is not in
      // when the time-out comes, in any build.
      return {.kind = SampleFaultKind::SlowDrip, .dripBytes = 2};
    case Fault::DripWithinTimeout:
      // Each piece its own write; the reply is put together whole.
      return {.kind = SampleFaultKind::SlowDrip, .dripBytes = 1024, .dripIntervalMs = 10};
    case Fault::ServerError:
      return {.kind = SampleFaultKind::ServerError};
    case Fault::Truncated:
      return {.kind = SampleFaultKind::Truncated};
    case Fault::Garbage:
      return {.kind = SampleFaultKind::Garbage};
    case Fault::Huge:
      return {.kind = SampleFaultKind::Huge};
    case Fault::NotImage:
      return {.kind = SampleFaultKind::NotImage};
  }
  return {};
}

// Faults after which no reply at all reaches the caller.
bool NothingArrives(Fault fault) {
  return fault == Fault::DelayPastTimeout || fault == Fault::Reset || fault == Fault::SlowDrip;
}

constexpr Outcome F = Outcome::Full;
constexpr Outcome P = Outcome::Partial;
constexpr Outcome N = Outcome::Nothing;
const char kInvalidPage[] = "此处失效！请更新！";

// clang-format off
const Cell kCells[] = {
    // The union search ends silently on any reply shorter than the platform's
    // empty answer: caption "停止搜索", no snapshot.
    {Call::UnionPages, Fault::DelayPastTimeout, N, ""},
    {Call::UnionPages, Fault::Reset, N, ""},
    {Call::UnionPages, Fault::ResetMidBody, N, ""},
    {Call::UnionPages, Fault::SlowDrip, N, ""},
    {Call::UnionPages, Fault::DripWithinTimeout, F, ""},
    {Call::UnionPages, Fault::ServerError, N, ""},
    {Call::UnionPages, Fault::Truncated, N, ""},
    {Call::UnionPages, Fault::Garbage, N, ""},
    {Call::UnionPages, Fault::Huge, F, ""},
    {Call::UnionPages, Fault::NotImage, N, ""},
    // The category list keeps "默认" alone, chosen, and the start button is
    // enabled. A body that broke off is read as far as it came, but the
    // categories come after the items: half a reply holds none.
    {Call::ThemeCategories, Fault::DelayPastTimeout, N, ""},
    {Call::ThemeCategories, Fault::Reset, N, ""},
    {Call::ThemeCategories, Fault::ResetMidBody, N, ""},
    {Call::ThemeCategories, Fault::SlowDrip, N, ""},
    {Call::ThemeCategories, Fault::DripWithinTimeout, F, ""},
    {Call::ThemeCategories, Fault::ServerError, N, ""},
    {Call::ThemeCategories, Fault::Truncated, N, ""},
    {Call::ThemeCategories, Fault::Garbage, N, ""},
    {Call::ThemeCategories, Fault::Huge, F, ""},
    {Call::ThemeCategories, Fault::NotImage, N, ""},
    // The high-commission run ends as on a page without shops: its end line,
    // the backup, caption "开始搜索", search box and restore button enabled.
    {Call::HighCommissionPages, Fault::DelayPastTimeout, N, ""},
    {Call::HighCommissionPages, Fault::Reset, N, ""},
    {Call::HighCommissionPages, Fault::ResetMidBody, N, ""},
    {Call::HighCommissionPages, Fault::SlowDrip, N, ""},
    {Call::HighCommissionPages, Fault::DripWithinTimeout, F, ""},
    {Call::HighCommissionPages, Fault::ServerError, N, ""},
    {Call::HighCommissionPages, Fault::Truncated, N, ""},
    {Call::HighCommissionPages, Fault::Garbage, N, ""},
    {Call::HighCommissionPages, Fault::Huge, F, ""},
    {Call::HighCommissionPages, Fault::NotImage, N, ""},
    // An empty reply or bytes that are no picture clear the box.
    {Call::Pictures, Fault::DelayPastTimeout, N, ""},
    {Call::Pictures, Fault::Reset, N, ""},
    {Call::Pictures, Fault::ResetMidBody, N, ""},
    {Call::Pictures, Fault::SlowDrip, N, ""},
    {Call::Pictures, Fault::DripWithinTimeout, F, ""},
    {Call::Pictures, Fault::ServerError, N, ""},
    {Call::Pictures, Fault::Truncated, N, ""},
    {Call::Pictures, Fault::Garbage, N, ""},
    {Call::Pictures, Fault::Huge, F, ""},
    {Call::Pictures, Fault::NotImage, N, ""},
    // Ranking lists: an empty page shows "此处失效！请更新！" and ends the run;
    // a page without rows adds none and the run goes on; a page that broke
    // off gives its rows as far as they came. The end status always shows.
    {Call::RankingLists, Fault::DelayPastTimeout, N, kInvalidPage},
    {Call::RankingLists, Fault::Reset, N, kInvalidPage},
    {Call::RankingLists, Fault::ResetMidBody, P, ""},
    {Call::RankingLists, Fault::SlowDrip, N, kInvalidPage},
    {Call::RankingLists, Fault::DripWithinTimeout, F, ""},
    {Call::RankingLists, Fault::ServerError, N, ""},
    {Call::RankingLists, Fault::Truncated, P, ""},
    {Call::RankingLists, Fault::Garbage, N, ""},
    {Call::RankingLists, Fault::Huge, F, ""},
    {Call::RankingLists, Fault::NotImage, N, ""},
    // The shortcuts empty the custom keyword list and fill it with what the
    // page gives; no message.
    {Call::TodayKeywords, Fault::DelayPastTimeout, N, ""},
    {Call::TodayKeywords, Fault::Reset, N, ""},
    {Call::TodayKeywords, Fault::ResetMidBody, P, ""},
    {Call::TodayKeywords, Fault::SlowDrip, N, ""},
    {Call::TodayKeywords, Fault::DripWithinTimeout, F, ""},
    {Call::TodayKeywords, Fault::ServerError, N, ""},
    {Call::TodayKeywords, Fault::Truncated, P, ""},
    {Call::TodayKeywords, Fault::Garbage, N, ""},
    {Call::TodayKeywords, Fault::Huge, F, ""},
    {Call::TodayKeywords, Fault::NotImage, N, ""},
    {Call::WeekKeywords, Fault::DelayPastTimeout, N, ""},
    {Call::WeekKeywords, Fault::Reset, N, ""},
    {Call::WeekKeywords, Fault::ResetMidBody, P, ""},
    {Call::WeekKeywords, Fault::SlowDrip, N, ""},
    {Call::WeekKeywords, Fault::DripWithinTimeout, F, ""},
    {Call::WeekKeywords, Fault::ServerError, N, ""},
    {Call::WeekKeywords, Fault::Truncated, P, ""},
    {Call::WeekKeywords, Fault::Garbage, N, ""},
    {Call::WeekKeywords, Fault::Huge, F, ""},
    {Call::WeekKeywords, Fault::NotImage, N, ""},
    // Suggestions: both status texts, no rows on a failure, no message.
    {Call::Suggestions, Fault::DelayPastTimeout, N, ""},
    {Call::Suggestions, Fault::Reset, N, ""},
    {Call::Suggestions, Fault::ResetMidBody, P, ""},
    {Call::Suggestions, Fault::SlowDrip, N, ""},
    {Call::Suggestions, Fault::DripWithinTimeout, F, ""},
    {Call::Suggestions, Fault::ServerError, N, ""},
    {Call::Suggestions, Fault::Truncated, P, ""},
    {Call::Suggestions, Fault::Garbage, N, ""},
    {Call::Suggestions, Fault::Huge, F, ""},
    {Call::Suggestions, Fault::NotImage, N, ""},
    // The category tree is emptied on a failure; the tree stands at the head
    // of its page, so half a page holds all of it.
    {Call::CategoryTree, Fault::DelayPastTimeout, N, ""},
    {Call::CategoryTree, Fault::Reset, N, ""},
    {Call::CategoryTree, Fault::ResetMidBody, F, ""},
    {Call::CategoryTree, Fault::SlowDrip, N, ""},
    {Call::CategoryTree, Fault::DripWithinTimeout, F, ""},
    {Call::CategoryTree, Fault::ServerError, N, ""},
    {Call::CategoryTree, Fault::Truncated, F, ""},
    {Call::CategoryTree, Fault::Garbage, N, ""},
    {Call::CategoryTree, Fault::Huge, F, ""},
    {Call::CategoryTree, Fault::NotImage, N, ""},
    // A category page that fails adds no rows; the caption stays "停止采集"
    // until the user clicks.
    {Call::CategoryPages, Fault::DelayPastTimeout, N, ""},
    {Call::CategoryPages, Fault::Reset, N, ""},
    {Call::CategoryPages, Fault::ResetMidBody, P, ""},
    {Call::CategoryPages, Fault::SlowDrip, N, ""},
    {Call::CategoryPages, Fault::DripWithinTimeout, F, ""},
    {Call::CategoryPages, Fault::ServerError, N, ""},
    {Call::CategoryPages, Fault::Truncated, P, ""},
    {Call::CategoryPages, Fault::Garbage, N, ""},
    {Call::CategoryPages, Fault::Huge, F, ""},
    {Call::CategoryPages, Fault::NotImage, N, ""},
};
// clang-format on

const char kUnionList[] = "超级列表框_采集信息";
const char kUnionStart[] = "按钮_开始搜索";
const char kHighList[] = "超级列表框1";
const char kCustomList[] = "超级列表框_自定义关键词";
const char kAffiliateSearchPath[] = "/items/search.json";
const char kChannelPaths[] = "/items/channel/*";
const char kHighCommissionPath[] = "/items/channel/qqhd.json";
const char kPicturePaths[] = "/bao/uploaded/*";
const char kRankingPath[] = "/index.php";
const char kSuggestionPath[] = "/sug";

const char* FaultedPath(Call call) {
  switch (call) {
    case Call::UnionPages:
      return kAffiliateSearchPath;
    case Call::ThemeCategories:
      return kChannelPaths;
    case Call::HighCommissionPages:
      return kHighCommissionPath;
    case Call::Pictures:
      return kPicturePaths;
    case Call::Suggestions:
      return kSuggestionPath;
    default:
      return kRankingPath;
  }
}

// A keyword whose high-commission result fills two pages, the second one
// partly: a run is two pages of rows and a third without shops.
const std::string& TwoPageKeyword() {
  static const std::string keyword = [] {
    for (int i = 0; i < 2000; ++i) {
      const std::string candidate = "kw" + std::to_string(i);
      std::vector<SampleItem> items = BuildSampleCatalog(FindSampleChannel("qqhd"), candidate);
      FilterAndSortSampleItems(items, {}, 0);
      if (items.size() > 40 && items.size() < 80) return candidate;
    }
    return std::string();
  }();
  return keyword;
}

// Log lines without their timestamps.
std::vector<std::string> LogMessages(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t open = line.find("：★");
    if (open != std::string::npos) line = line.substr(open + std::string("：★").size());
    if (line.size() >= 3 && line.compare(line.size() - 3, 3, "★") == 0) line.resize(line.size() - 3);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// True when `part` is `whole` with some entries left out, in order.
bool InOrderWithin(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  size_t at = 0;
  for (const std::string& entry : part) {
    while (at < whole.size() && whole[at] != entry) ++at;
    if (at == whole.size()) return false;
    ++at;
  }
  return true;
}

class RemoteFaultsTest : public ProgramTest, public ::testing::WithParamInterface<Cell> {
 protected:
  void SetUp() override {
    SetFetchTimeoutLimitForTests(kTimeoutLimitMs);
    ProgramTest::SetUp();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    SetFetchTimeoutLimitForTests(0);
  }

  QWidget* MainWidget() const { return WidgetAs<QWidget>(mainWindow().ref()); }
  static QWidget* ToolWidget() { return WidgetAs<QWidget>(FindOpenWindow(WindowKind::KeywordTool).ref()); }
  template <class W = QWidget>
  static W* In(QWidget* window, const char* name) {
    W* found = window ? window->findChild<W*>(QString::fromUtf8(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  template <class W = QWidget>
  W* InMain(const char* name) const {
    return In<W>(MainWidget(), name);
  }
  template <class W = QWidget>
  static W* InTool(const char* name) {
    return In<W>(ToolWidget(), name);
  }
  bool Enabled(const char* name) const { return InMain(name)->isEnabled(); }
  static std::string ToolStatus() {
    return GbkToUtf8(StatusBarControl(FindOpenWindow(WindowKind::KeywordTool), "状态条1").PartText(1));
  }
  // A status line without its clock part.
  static std::string WithoutClock(const std::string& status) {
    const size_t open = status.find("【");
    return open == std::string::npos ? status : status.substr(open);
  }
  size_t RequestsTo(const char* path) {
    std::string prefix = path;
    const bool anyUnder = !prefix.empty() && prefix.back() == '*';
    if (anyUnder) prefix.pop_back();
    size_t n = 0;
    for (const auto& r : platform().Requests()) {
      const std::string p = r.request.Path();
      n += anyUnder ? p.rfind(prefix, 0) == 0 : p == prefix;
    }
    return n;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& call : dialogs().CallsOf(RecordedDialogs::Kind::Message)) texts.push_back(GbkToUtf8(call.text));
    return texts;
  }
  // The rows of a list from column `from` on, each joined into one text.
  static std::vector<std::string> JoinedRows(const Window& window, const char* list, size_t from) {
    std::vector<std::string> rows;
    for (const auto& row : ListControl(window, list).Rows()) {
      std::string joined;
      for (size_t c = from; c < row.size(); ++c) joined += GbkToUtf8(row[c]) + "|";
      rows.push_back(joined);
    }
    return rows;
  }
  static Window Tool() { return FindOpenWindow(WindowKind::KeywordTool); }

  QWidget* OpenTool() {
    real_input::Click(InMain("按钮_超级关键词"));
    QWidget* tool = ToolWidget();
    EXPECT_NE(tool, nullptr);
    return tool;
  }
  void ShowHighCommissionTab() { real_input::ClickTab(InMain<QTabWidget>("选择夹1"), 1); }
  void AddPictureRows() {
    ListControl list(mainWindow(), kUnionList);
    for (const char* path : {"/bao/uploaded/i1/1/TB1first.jpg", "/bao/uploaded/i2/2/TB1second.jpg"}) {
      std::vector<Text> cells(11);
      cells[10] = std::string("http://") + kPictureHost + path;
      list.AppendNumberedRow(cells);
    }
  }
  PictureBox* Box() const { return InMain<PictureBox>("图片框1"); }

  // What comes before the faulted request: windows opened, a tree loaded, a
  // first picture shown, the old rows a shortcut replaces.
  void Prepare(Call call) {
    switch (call) {
      case Call::UnionPages:
        real_input::Retype(InMain("编辑框_搜索内容"), QStringLiteral("连衣裙"));
        real_input::Retype(InMain("编辑框_搜索页数"), QStringLiteral("1"));
        break;
      case Call::ThemeCategories:
        break;
      case Call::HighCommissionPages:
        ShowHighCommissionTab();
        real_input::Retype(InMain("编辑框_搜索内容a"), QString::fromStdString(TwoPageKeyword()));
        break;
      case Call::Pictures:
        AddPictureRows();
        real_input::ClickCell(InMain<ListView>(kUnionList), 0, 1);
        ASSERT_TRUE(WaitUntil([&] { return !Box()->image().isNull(); }, kEndWaitMs));
        break;
      case Call::RankingLists:
        OpenTool();
        break;
      case Call::TodayKeywords:
      case Call::WeekKeywords:
        ListControl(mainWindow(), kCustomList).AppendNumberedRow({Gbk("旧的"), Text("1")});
        break;
      case Call::Suggestions:
        OpenTool();
        real_input::ClickTab(InTool<QTabWidget>("选择夹1"), 1);
        break;
      case Call::CategoryTree: {
        // A tree on screen, which the faulted refresh replaces.
        OpenTool();
        real_input::ClickTab(InTool<QTabWidget>("选择夹1"), 2);
        auto* tree = InTool<QTreeWidget>("树型框1");
        ASSERT_TRUE(WaitUntil([&] { return tree->topLevelItemCount() > 0 && LiveWorkerCount() == 0; }, kEndWaitMs));
        break;
      }
      case Call::CategoryPages: {
        OpenTool();
        real_input::ClickTab(InTool<QTabWidget>("选择夹1"), 2);
        auto* tree = InTool<QTreeWidget>("树型框1");
        ASSERT_TRUE(WaitUntil([&] { return tree->topLevelItemCount() > 0 && LiveWorkerCount() == 0; }, kEndWaitMs));
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        break;
      }
    }
  }

  // The person's action that makes the call.
  void Start(Call call) {
    switch (call) {
      case Call::UnionPages:
        real_input::Click(InMain(kUnionStart));
        break;
      case Call::ThemeCategories:
        real_input::Click(InMain("单选框_根据主题"));
        break;
      case Call::HighCommissionPages:
        real_input::Click(InMain("按钮_搜索a"));
        break;
      case Call::Pictures:
        real_input::ClickCell(InMain<ListView>(kUnionList), 1, 1);
        break;
      case Call::RankingLists:
        real_input::Click(InTool("按钮_开始获取"));
        break;
      case Call::TodayKeywords:
      case Call::WeekKeywords: {
        auto* list = InMain<ListView>(kCustomList);
        real_input::ClickCell(list, 0, 1, Qt::RightButton);
        auto* menu = InMain<QMenu>("右键");
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
        ASSERT_TRUE(real_input::ClickMenuEntry(
            menu, call == Call::TodayKeywords ? QStringLiteral("今日关键词") : QStringLiteral("一周内关键词")));
        break;
      }
      case Call::Suggestions:
        real_input::Click(InTool("按钮_输完点我"));
        break;
      case Call::CategoryTree:
        // A click on any tab of the tool loads the tree again.
        real_input::ClickTab(InTool<QTabWidget>("选择夹1"), 1);
        break;
      case Call::CategoryPages:
        real_input::Click(InTool("按钮_分类采集"));
        break;
    }
  }

  // What the call shows: rows, items or the picture, one text each.
  std::vector<std::string> Shown(Call call) {
    switch (call) {
      case Call::UnionPages:
        return JoinedRows(mainWindow(), kUnionList, 1);
      case Call::ThemeCategories: {
        std::vector<std::string> items;
        auto* categories = InMain<QComboBox>("组合框_商品类目");
        for (int i = 1; i < categories->count(); ++i) items.push_back(categories->itemText(i).toStdString());
        return items;
      }
      case Call::HighCommissionPages:
        return JoinedRows(mainWindow(), kHighList, 1);
      case Call::Pictures: {
        const QImage image = Box()->image();
        if (image.isNull()) return {};
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        return {std::to_string(image.width()) + "x" + std::to_string(image.height()) + " " +
                std::to_string(qHash(bits))};
      }
      case Call::RankingLists:
        return JoinedRows(Tool(), "超级列表框_排行榜关键词", 1);
      case Call::TodayKeywords:
      case Call::WeekKeywords:
        return JoinedRows(mainWindow(), kCustomList, 1);
      case Call::Suggestions:
        return JoinedRows(Tool(), "超级列表框_智能关键词", 1);
      case Call::CategoryTree: {
        std::vector<std::string> lines;
        auto* tree = InTool<QTreeWidget>("树型框1");
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
          const QTreeWidgetItem* heading = tree->topLevelItem(g);
          lines.push_back(heading->text(0).toStdString());
          for (int i = 0; i < heading->childCount(); ++i)
            lines.push_back("  " + heading->child(i)->text(0).toStdString());
        }
        return lines;
      }
      case Call::CategoryPages:
        return JoinedRows(Tool(), "超级列表框_分类关键词", 1);
    }
    return {};
  }

  // Makes the call and waits for its end: its request was answered (or
  // given up) and no worker runs any more.
  bool RunCall(Call call, int timeoutMs) {
    const char* path = FaultedPath(call);
    Start(call);
    const bool ended = WaitUntil([&] { return RequestsTo(path) > 0 && LiveWorkerCount() == 0; }, timeoutMs);
    ServeEvents(30);
    return ended;
  }

  // What the call shows after a reply without fault, made once per process
  // in a program started afresh for it.
  const std::vector<std::string>& Reference(Call call) {
    static std::map<Call, std::vector<std::string>> references;
    auto found = references.find(call);
    if (found != references.end()) return found->second;
    Prepare(call);
    platform().ClearRequests();
    EXPECT_TRUE(RunCall(call, kEndWaitMs)) << "the call without fault did not end";
    std::vector<std::string>& reference = references[call];
    reference = Shown(call);
    ProgramTest::TearDown();
    ProgramTest::SetUp();
    return reference;
  }

  // The captions, status lines, log lines and enabled states each call
  // leaves after its end, with the result `outcome`.
  void CheckAfterEnd(Call call, Outcome outcome, Fault fault) {
    switch (call) {
      case Call::UnionPages: {
        auto* progress = InMain<QProgressBar>("进度条1");
        EXPECT_EQ(progress->value(), 0);
        if (outcome == Outcome::Full) {
          EXPECT_EQ(TextOf(kUnionStart), "开始搜索");
          EXPECT_EQ(WithoutClock(StatusMessage()), "【处理完毕...】");
          EXPECT_TRUE(Enabled("按钮_还原数据"));
        } else {
          // The run ends and says why: a reply that came but is shorter than
          // the empty answer found nothing; no reply, or an error status, is
          // a page that could not be fetched.
          EXPECT_EQ(TextOf(kUnionStart), "开始搜索");
          const bool answered = fault == Fault::Garbage || fault == Fault::NotImage;
          EXPECT_EQ(WithoutClock(StatusMessage()), answered ? "【您的要求太刻薄，没找到任何符合的信息！...】"
                                                            : "【第 1 页获取失败，搜索到此结束...】");
          EXPECT_FALSE(Enabled("按钮_还原数据"));
        }
        break;
      }
      case Call::ThemeCategories: {
        auto* categories = InMain<QComboBox>("组合框_商品类目");
        ASSERT_GE(categories->count(), 1);
        EXPECT_EQ(categories->itemText(0).toStdString(), "默认");
        EXPECT_EQ(categories->currentIndex(), 0);
        EXPECT_TRUE(categories->isEnabled());
        EXPECT_TRUE(Enabled(kUnionStart));
        EXPECT_EQ(TextOf(kUnionStart), "开始搜索");
        break;
      }
      case Call::HighCommissionPages: {
        EXPECT_EQ(TextOf("按钮_搜索a"), "开始搜索");
        EXPECT_TRUE(Enabled("编辑框_搜索内容a"));
        EXPECT_TRUE(Enabled("按钮_数据复位a"));
        // The run's last page is the one without shops: page 3 after the
        // two pages of rows, page 1 when that failed.
        const std::string lastPage = outcome == Outcome::Full ? "3" : "1";
        const std::vector<std::string> log = LogMessages(Log());
        ASSERT_GE(log.size(), 5u);
        const std::vector<std::string> end(log.end() - 5, log.end());
        EXPECT_EQ(end,
                  (std::vector<std::string>{"开始处理第 " + lastPage + " 页", "开始处理店铺名",
                                            "没了，根据条件只能找到这点", "内部备份数据开始！", "内部备份数据完毕！"}));
        break;
      }
      case Call::Pictures:
        break;
      case Call::RankingLists:
        EXPECT_EQ(WithoutClock(ToolStatus()), "【【今日关键注上升榜】处理完毕】");
        EXPECT_TRUE(InTool("按钮_开始获取")->isEnabled());
        // The run goes on after a page without rows; an empty page ends it.
        EXPECT_EQ(RequestsTo(kRankingPath), NothingArrives(fault) ? 1u : 5u);
        break;
      case Call::TodayKeywords:
      case Call::WeekKeywords:
        break;
      case Call::Suggestions:
        EXPECT_EQ(WithoutClock(ToolStatus()), "【智能关键词获取完毕】");
        EXPECT_TRUE(InTool("按钮_输完点我")->isEnabled());
        break;
      case Call::CategoryTree:
        break;
      case Call::CategoryPages:
        // The collection reaches its end whatever its page brought.
        EXPECT_EQ(InTool<QAbstractButton>("按钮_分类采集")->text().toStdString(), "开始采集");
        EXPECT_TRUE(WithoutClock(ToolStatus()).ends_with("】分类关键词采集完毕】")) << ToolStatus();
        // The page as it came is on the clipboard, nothing when nothing came.
        EXPECT_EQ(dialogs().CallsOf(RecordedDialogs::Kind::ClipboardWrite).size(), 1u);
        if (NothingArrives(fault)) EXPECT_EQ(dialogs().Clipboard(), "");
        break;
    }
  }
};

TEST_P(RemoteFaultsTest, EndsWithTheOutcomeOfItsCell) {
  const Cell& cell = GetParam();
  std::vector<std::string> reference;
  if (cell.outcome != Outcome::Nothing) {
    reference = Reference(cell.call);
    ASSERT_FALSE(reference.empty()) << "a reply without fault shows nothing";
  }
  Prepare(cell.call);
  platform().ClearRequests();
  platform().SetFault(FaultedPath(cell.call), FaultOf(cell.fault));

  WindowGapMeter meter;
  QElapsedTimer clock;
  clock.start();
  const bool ended = RunCall(cell.call, kEndWaitMs);
  meter.Stop();
  ASSERT_TRUE(ended) << "no end within " << kEndWaitMs << " ms";
  if (cell.fault == Fault::DelayPastTimeout || cell.fault == Fault::SlowDrip) {
    // One fetch, given up at the time-out.
    EXPECT_GE(clock.elapsed(), kTimeoutLimitMs - 50);
    EXPECT_LT(clock.elapsed(), kTimeoutLimitMs + 2500);
  }
  const long long held = meter.longestGap();
  EXPECT_TRUE(mainWindow().IsOpen());

  const std::vector<std::string> shown = Shown(cell.call);
  switch (cell.outcome) {
    case Outcome::Full:
      EXPECT_EQ(shown, reference);
      break;
    case Outcome::Partial:
      EXPECT_FALSE(shown.empty());
      EXPECT_LT(shown.size(), reference.size());
      EXPECT_TRUE(InOrderWithin(shown, reference));
      break;
    case Outcome::Nothing:
      EXPECT_TRUE(shown.empty()) << shown.size() << " shown, the first: " << shown.front();
      break;
  }
  const std::vector<std::string> messages = Messages();
  if (*cell.message)
    EXPECT_EQ(messages, std::vector<std::string>{cell.message});
  else
    EXPECT_TRUE(messages.empty()) << messages.front();
  CheckAfterEnd(cell.call, cell.outcome, cell.fault);

  // The machine is shared and virtual: the host can take the processor away
  // from it for a while, which the meter cannot tell from a held window
  // thread. A hold the program causes comes back every time, so a long one
  // is measured once more with the same call and fault in a program started
  // afresh, and only a second one fails the cell.
  if (held >= kWindowGapBoundMs) {
    std::printf("[ measure  ] window thread held %lld ms; once more\n", held);
    ProgramTest::TearDown();
    ProgramTest::SetUp();
    Prepare(cell.call);
    platform().SetFault(FaultedPath(cell.call), FaultOf(cell.fault));
    WindowGapMeter again;
    ASSERT_TRUE(RunCall(cell.call, kEndWaitMs));
    again.Stop();
    EXPECT_LT(again.longestGap(), kWindowGapBoundMs) << "held " << held << " ms, then " << again.longestGap() << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCallAndFault, RemoteFaultsTest, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                           return std::string(CallName(info.param.call)) + "_" + FaultName(info.param.fault);
                         });

}  // namespace
