// The keyword tools as a user drives them: the keyword tool window's three
// tabs against the sample platform, MainWindow's custom keyword list with
// its buttons, menu and file drops, and the keyword exports.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/window_inventory.h"
#include "e2e/program_fixture.h"
#include "keywords/keyword_state.h"
#include "sample_platform/category_tables.h"
#include "sample_platform/query_string.h"
#include "sample_platform/ranking_pages.h"
#include "sample_platform/suggestion_replies.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "ui/button_control.h"
#include "ui/combo_control.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/status_bar_control.h"
#include "ui/window_gap_meter.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Object name of MainWindow's custom keyword list, which ListRows, ListControl, AddCustomRows and
// DropFiles all address, so every custom-list check reads the same widget.
const char kCustomList[] = "超级列表框_自定义关键词";

// "\uXXXX" escapes of a page decoded to UTF-8, independently of the program.
std::string DecodeEscapes(const std::string& s) {
  QString out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 5 < s.size() + 0 && s[i + 1] == 'u') {
      out += QChar(static_cast<char16_t>(std::stoi(s.substr(i + 2, 4), nullptr, 16)));
      // Skips the 'u' and the four hex digits; the loop's ++i then steps past the last one, so six
      // input characters are consumed in all.
      i += 5;
    } else {
      out += QChar(s[i]);
    }
  }
  return out.toStdString();
}

// The keywords (col2 texts) of a ranking-site page as the platform serves it.
std::vector<std::string> PageKeywords(const std::string& query) {
  const std::string page = SampleRankingPage(SampleQuery(query));
  // Captures the text between the quotes after "col2":{"text":. Escapes are kept here and decoded
  // per match below, so the result lines up one to one with the list's keyword column.
  static const std::regex keyword(R"re("col2":\{"text":"([^"]*)")re");
  std::vector<std::string> keywords;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), keyword); it != std::sregex_iterator(); ++it) {
    keywords.push_back(DecodeEscapes((*it)[1]));
  }
  return keywords;
}

// The rank changes (col5 texts) of a ranking-site page as the list shows
// them: numbers as written, a quoted escape text decoded without its quotes.
std::vector<std::string> PageRankChanges(const std::string& query) {
  const std::string page = SampleRankingPage(SampleQuery(query));
  static const std::regex change(R"re("col5":\{"text":(.*?),"upOrDown")re");
  std::vector<std::string> changes;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), change); it != std::sregex_iterator(); ++it) {
    const std::string written = (*it)[1];
    // A value counts as quoted only when it has at least two characters and starts and ends with
    // '"'. The quotes are stripped before decoding, because the list shows the text without them.
    const bool quoted = written.size() >= 2 && written.front() == '"' && written.back() == '"';
    changes.push_back(quoted ? DecodeEscapes(written.substr(1, written.size() - 2)) : written);
  }
  return changes;
}

std::string WithoutBlanks(std::string s) {
  // Removes ASCII spaces only; this mirrors what the first-ten shortcut stores in the custom list.
  std::erase(s, ' ');
  return s;
}

class KeywordsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A fixed clock keeps the dated export file names and the request targets the same on every
    // run.
    SetClock([] { return LocalTime{2016, 6, 25, 9, 5, 3}; });
    // Named after the process id, so parallel test processes get separate folders. Anything left
    // from an earlier run with the same id is removed before the folder is recreated.
    folder_ = fs::temp_directory_path() / ("marvane_keywords_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The clock hook is cleared only after the base teardown, so the program still sees the fixed
    // clock while it shuts down.
    ProgramTest::TearDown();
    SetClock(nullptr);
    fs::remove_all(folder_);
  }

  // Opens the keyword tool window as the user does, by its button.
  Window OpenTool() {
    Click("按钮_超级关键词");
    Window tool = FindOpenWindow(WindowKind::KeywordTool);
    EXPECT_TRUE(tool.IsVisible());
    return tool;
  }
  Window Tool() const { return FindOpenWindow(WindowKind::KeywordTool); }
  // A control of the tool window (names like 选择夹1 repeat across windows).
  template <class W = QWidget>
  W* InTool(const std::string& name) const {
    // Looks the tool window up again on each call, so a control lookup follows a window that was
    // closed and reopened. It returns null, after recording a failure, when the window or control
    // is missing.
    QWidget* window = WidgetAs<QWidget>(Tool().ref());
    W* found = window ? window->findChild<W*>(QString::fromStdString(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void ClickInTool(const std::string& name) {
    QWidget* widget = InTool(name);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  }
  void ClickToolTab(int page) {
    // Clicks the centre of the tab's rectangle on the tab bar, so the switch goes through the same
    // mouse path a user takes instead of a direct setCurrentIndex.
    QTabBar* bar = InTool<QTabWidget>("选择夹1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
  }
  // The user picks an entry of a tool drop-down list.
  void ChooseInTool(const std::string& name, int index) {
    auto* combo = InTool<QComboBox>(name);
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt raises only on user
    // interaction. The signal is emitted by hand so the program reacts as it would to a real pick.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  static Rows Utf8Rows(const std::vector<std::vector<Text>>& rows) {
    Rows out;
    for (const auto& row : rows) {
      std::vector<std::string> cells;
      // List cells are held as GBK Text; each one is converted so the tests compare plain UTF-8
      // strings.
      for (const Text& cell : row) cells.push_back(GbkToUtf8(cell));
      out.push_back(std::move(cells));
    }
    return out;
  }
  Rows ToolRows(const std::string& name) const { return Utf8Rows(ListControl(Tool(), name).Rows()); }
  // The message of the tool window's status line: between the "【" after
  // the clock text and the last "】".
  std::string ToolStatus() const {
    // Part 1 of the tool window's status bar holds the clock text followed by the bracketed
    // message.
    const std::string line = GbkToUtf8(StatusBarControl(Tool(), "状态条1").PartText(1));
    const size_t open = line.find("【");
    const size_t close = line.rfind("】");
    // With no bracket pair in the right order, the whole line is returned unchanged, so an empty
    // or plain status compares as itself.
    if (open == std::string::npos || close == std::string::npos || close < open) return line;
    // "【" is three bytes in UTF-8, hence the +3 and -3. For example, with "【" at byte 8 and "】" at
    // byte 14, the message is substr(11, 3).
    return line.substr(open + 3, close - open - 3);
  }
  std::vector<std::string> Targets(const std::string& service) {
    std::vector<std::string> targets;
    // Keeps the platform's recorded requests in the order they were sent, filtered by service, so
    // tests can compare whole request sequences.
    for (const auto& r : platform().Requests())
      if (r.service == service) targets.push_back(r.request.target);
    return targets;
  }
  void TriggerMenu(QWidget* window, const std::string& menu, const std::string& entry) {
    auto* popup = window->findChild<QMenu*>(QString::fromStdString(menu));
    ASSERT_NE(popup, nullptr) << menu;
    for (QAction* action : popup->actions()) {
      // The first action whose object name matches is triggered and the search ends. The failure
      // below is reached only when no action matches.
      if (action->objectName() == QString::fromStdString(entry)) return action->trigger();
    }
    ADD_FAILURE() << "no entry " << entry << " in " << menu;
  }
  // MainWindow's context menu is the QMenu named "右键"; the tool window has several context menus,
  // so TriggerToolMenu takes the menu name too.
  void TriggerMainMenu(const std::string& entry) { TriggerMenu(WidgetAs<QWidget>(mainWindow().ref()), "右键", entry); }
  void TriggerToolMenu(const std::string& menu, const std::string& entry) {
    TriggerMenu(WidgetAs<QWidget>(Tool().ref()), menu, entry);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& call : dialogs().CallsOf(RecordedDialogs::Kind::Message)) texts.push_back(GbkToUtf8(call.text));
    return texts;
  }
  void DropFiles(const std::vector<std::string>& paths) { ProgramTest::DropFiles(kCustomList, paths); }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // Binary mode keeps "\r\n" and raw encoded bytes exactly as given, which the drop tests rely
    // on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void AddCustomRows(const std::vector<std::string>& keywords) {
    std::vector<std::vector<Text>> rows;
    // Each keyword gets a page count of "1"; AppendNumberedRows supplies the leading number
    // column.
    for (const std::string& k : keywords) rows.push_back({Gbk(k), Text("1")});
    ListControl(mainWindow(), kCustomList).AppendNumberedRows(rows);
  }
  // Queues one answer for the next folder chooser. The path is converted to GBK because the
  // program's dialogs exchange GBK text.
  void QueueFolder() { dialogs().QueueFolder(Utf8ToGbk(folder_.string())); }

  fs::path folder_;
};

TEST_F(KeywordsTest, TheToolWindowOpensOnceWithItsTabsAndDefaults) {
  Window tool = OpenTool();
  // A second click on the same button must not create another window; the loop below counts
  // top-level widgets with the tool window's object name.
  Click("按钮_超级关键词");
  int open = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) open += window->objectName() == "KeywordToolWindow";
  EXPECT_EQ(open, 1);
  EXPECT_EQ(GbkToUtf8(tool.Title()), "超级关键词");
  // Client sizes without decorations; the placement test adds the frame to these same numbers.
  EXPECT_EQ(tool.Width(), 488);
  EXPECT_EQ(tool.Height(), 464);
  auto* pages = InTool<QTabWidget>("选择夹1");
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(0), "淘宝排行榜关键词");
  EXPECT_EQ(pages->tabText(1), "淘宝智能关键词");
  EXPECT_EQ(pages->tabText(2), "淘宝分类关键词");
  EXPECT_EQ(InTool<QComboBox>("组合框_关键词")->currentIndex(), 0);
  EXPECT_EQ(InTool<QLineEdit>("编辑框_智能关键词")->text(), "牛逼");
  EXPECT_EQ(InTool<QLineEdit>("编辑框_采集页数")->text(), "1");
  EXPECT_EQ(InTool<QLineEdit>("编辑框_前几名")->text(), "5");
  EXPECT_EQ(InTool<QAbstractButton>("按钮_分类采集")->text(), "开始采集");
  EXPECT_EQ(InTool<QComboBox>("组合框_分类选择")->count(), 8);
  EXPECT_EQ(InTool<QComboBox>("组合框_数据来源")->count(), 6);
}

// The tool window opens beside MainWindow, on the free area of its screen:
// to its right where it fits, else to its left, else centred over it.
TEST_F(KeywordsTest, TheToolWindowOpensBesideMainWindow) {
  QWidget* main = WidgetAs<QWidget>(mainWindow().ref());
  ASSERT_TRUE(main && main->isVisible() && main->screen());
  const QRect free = main->screen()->availableGeometry();
  // A small MainWindow, so that the offscreen screen has room on one side
  // only: below its default size, which is otherwise its smallest.
  main->setMinimumSize(200, 300);
  mainWindow().Resize(200, 300);
  ASSERT_EQ(main->size(), QSize(200, 300));
  // What the window manager adds around a window, the same for both.
  const QSize decoration = main->frameGeometry().size() - main->geometry().size();
  const int mainWidth = 200 + decoration.width();
  const int toolWidth = 488 + decoration.width();
  const int toolHeight = 464 + decoration.height();
  // Room beside MainWindow on one side, never on both.
  ASSERT_GE(free.width(), mainWidth + toolWidth);
  ASSERT_LT(free.width(), mainWidth + 2 * toolWidth);
  ASSERT_GE(free.height(), toolHeight + 40);

  // Centres MainWindow's frame horizontally, which leaves less than a tool width on either side
  // and forces the centred case.
  const int centredX = free.left() + (free.width() - mainWidth) / 2;
  const struct {
    const char* where;
    QPoint mainAt;  // MainWindow's frame
    QPoint toolAt;  // the tool window's frame
  } cases[] = {
      {"right", {free.left(), free.top() + 20}, {free.left() + mainWidth, free.top() + 20}},
      {"left",
       {free.left() + free.width() - mainWidth, free.top() + 20},
       {free.left() + free.width() - mainWidth - toolWidth, free.top() + 20}},
      {"centred",
       {centredX, free.top() + 100},
       {centredX + (mainWidth - toolWidth) / 2, free.top() + 100 + (300 + decoration.height() - toolHeight) / 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    main->move(c.mainAt);
    ASSERT_EQ(main->frameGeometry().topLeft(), c.mainAt);
    OpenTool();
    QWidget* tool = WidgetAs<QWidget>(Tool().ref());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->frameGeometry().topLeft(), c.toolAt);
    EXPECT_TRUE(free.contains(tool->frameGeometry()));
    Tool().Destroy();
    // Each case waits for the window to close, so the next OpenTool creates and places a fresh
    // window rather than reusing the old one.
    ASSERT_TRUE(WaitUntil([&] { return !Tool().IsOpen(); }));
  }
}

TEST_F(KeywordsTest, RankingHarvestReadsFivePagesDecodedAndAddsBelowUnlessCleared) {
  OpenTool();
  platform().ClearRequests();
  std::vector<std::string> seen;
  ClickInTool("按钮_开始获取");
  ASSERT_TRUE(WaitUntil([&] {
    const std::string now = ToolStatus();
    // Records each distinct status in order while polling, so intermediate messages such as the
    // "please wait" text can be checked afterwards.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    return now == "【今日关键注上升榜】处理完毕";
  }));
  EXPECT_EQ(seen.front(), "");  // nothing before the click
  EXPECT_NE(std::find(seen.begin(), seen.end(), "正在处理【今日关键注上升榜】请稍后..."), seen.end());

  std::vector<std::string> expected, changes;
  std::vector<std::string> targets;
  // Offsets 0, 20, 40, 60 and 80 give the five pages of 20 rows each. Their keywords and changes
  // are concatenated in page order, matching the 100 list rows.
  for (int offset = 0; offset <= 80; offset += 20) {
    const std::string query = "rank=focus&type=up&s=" + std::to_string(offset);
    for (std::string& k : PageKeywords(query)) expected.push_back(k);
    for (std::string& c : PageRankChanges(query)) changes.push_back(c);
    // The spm part of the target is fixed per list type; the up list and the hot list use
    // different values, as the later tests show.
    targets.push_back("/index.php?spm=a1z5i.2.8.1.J1sHjp&rank=focus&type=up&from=&s=" + std::to_string(offset));
  }
  // The platform writes a newcomer's rank change as a quoted escape text.
  ASSERT_NE(std::find(changes.begin(), changes.end(), "新进"), changes.end());
  EXPECT_EQ(Targets("top.taobao.com"), targets);
  Rows rows = ToolRows("超级列表框_排行榜关键词");
  ASSERT_EQ(rows.size(), 100u);
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u);
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_EQ(rows[i][1], expected[i]);
    EXPECT_EQ(rows[i][1].find("\\u"), std::string::npos);
    EXPECT_FALSE(rows[i][2].empty());
    EXPECT_EQ(rows[i][3], changes[i]);
    // The last column is a percentage text, so only the '%' sign is checked; its value depends on
    // the page.
    EXPECT_NE(rows[i][4].find('%'), std::string::npos);
  }

  // Not ticked: a second run adds below, numbered on.
  ClickInTool("按钮_开始获取");
  ASSERT_TRUE(WaitUntil([&] {
    // Both conditions are checked because the status already reads "done" from the first run
    // before the second run has added its rows.
    return ToolStatus() == "【今日关键注上升榜】处理完毕" && ToolRows("超级列表框_排行榜关键词").size() == 200;
  }));
  rows = ToolRows("超级列表框_排行榜关键词");
  EXPECT_EQ(rows[100][0], "101");
  // The second run fetches the same pages, so row 101 repeats the first keyword but continues the
  // numbering.
  EXPECT_EQ(rows[100][1], expected[0]);

  // Ticked: the list is emptied first.
  ClickInTool("选择框_排行榜关键词");
  ClickInTool("按钮_开始获取");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return ToolRows("超级列表框_排行榜关键词").size() == 100 && ToolStatus().find("处理完毕") != std::string::npos;
      },
      8000));
  EXPECT_EQ(ToolRows("超级列表框_排行榜关键词")[99][0], "100");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(KeywordsTest, SwitchingTheSourceMidRunSwitchesTheRemainingPages) {
  OpenTool();
  platform().ClearRequests();
  // A 150 ms delay on every page request leaves time to change the source after the first request
  // and before the run ends.
  platform().SetFault("/index.php", {.kind = SampleFaultKind::Delay, .delayMs = 150});
  ClickInTool("按钮_开始获取");
  ASSERT_TRUE(WaitUntil([&] { return Targets("top.taobao.com").size() >= 1; }));
  // Index 1 switches to the weekly hot list; the first page has already been requested from the up
  // list.
  ChooseInTool("组合框_关键词", 1);
  ASSERT_TRUE(WaitUntil([&] { return ToolStatus().find("处理完毕") != std::string::npos; }, 8000));
  EXPECT_EQ(ToolStatus(), "【一周关注热门榜】处理完毕");
  const auto targets = Targets("top.taobao.com");
  ASSERT_EQ(targets.size(), 5u);
  EXPECT_NE(targets[0].find("type=up&from=&s=0"), std::string::npos);
  // The last of the five requests uses the hot list's type and spm, so the remaining pages follow
  // the new choice while the first stays on the old one.
  EXPECT_EQ(targets[4], "/index.php?spm=a1z5i.2.8.1.WSiEP9&rank=focus&type=hot&from=&s=80");
  // The rows of each page come from the list asked for at that page.
  const Rows rows = ToolRows("超级列表框_排行榜关键词");
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[99][1], PageKeywords("rank=focus&type=hot&s=80").back());
}

TEST_F(KeywordsTest, AnEmptyReplyShowsTheMessageAndStillTheEndStatus) {
  OpenTool();
  // Each ranking request is reset, so every page reply comes back empty.
  platform().SetFault("/index.php", {.kind = SampleFaultKind::Reset});
  ClickInTool("按钮_开始获取");
  ASSERT_TRUE(WaitUntil([&] { return ToolStatus() == "【今日关键注上升榜】处理完毕"; }, 8000));
  // The failure message is shown exactly once, the run still ends with the normal done status, and
  // no rows are added.
  EXPECT_EQ(Messages(), std::vector<std::string>{"此处失效！请更新！"});
  EXPECT_EQ(GbkToUtf8(dialogs().CallsOf(RecordedDialogs::Kind::Message)[0].caption), "信息：");
  EXPECT_TRUE(ToolRows("超级列表框_排行榜关键词").empty());
}

TEST_F(KeywordsTest, FirstTenShortcutsReplaceTheCustomList) {
  // A prior row proves the shortcut replaces the list instead of appending to it.
  AddCustomRows({"旧的"});
  platform().ClearRequests();
  TriggerMainMenu("今日关键词");
  const std::vector<std::string> page = PageKeywords("rank=focus&type=up&s=0");
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kCustomList).size() == 10; }));
  Rows rows = ListRows(kCustomList);
  ASSERT_EQ(rows.size(), 10u);
  bool blankSeen = false;
  for (size_t i = 0; i < 10; ++i) {
    // Each row is numbered from 1, the keyword has its blanks removed, and the page count is "1".
    EXPECT_EQ(rows[i], (std::vector<std::string>{std::to_string(i + 1), WithoutBlanks(page[i]), "1"}));
    // Records whether any of the ten sample keywords had a blank, so the WithoutBlanks comparison
    // actually exercises blank removal.
    blankSeen |= page[i].find(' ') != std::string::npos;
  }
  EXPECT_TRUE(blankSeen) << "the sample's first ten hold a keyword with a blank";
  TriggerMainMenu("一周内关键词");
  const std::string weekFirst = WithoutBlanks(PageKeywords("rank=focus&type=hot&s=0")[0]);
  ASSERT_TRUE(WaitUntil([&] {
    const Rows now = ListRows(kCustomList);
    // Waits for the first row to change, since the size is already 10 from the previous shortcut.
    return now.size() == 10 && now[0][1] == weekFirst;
  }));
  EXPECT_EQ(Targets("top.taobao.com"),
            (std::vector<std::string>{"/index.php?spm=a1z5i.2.8.1.J1sHjp&rank=focus&type=up&from=&s=0",
                                      "/index.php?spm=a1z5i.2.8.1.Wago2f&rank=focus&type=hot&from=&s=0"}));
}

TEST_F(KeywordsTest, SuggestionsForAKeywordWithABlankAnAmpersandAndChinese) {
  OpenTool();
  ClickToolTab(1);
  // No keyword: the warning, nothing sent.
  EditControl(Tool(), "编辑框_智能关键词").SetText("");
  platform().ClearRequests();
  ClickInTool("按钮_输完点我");
  ASSERT_EQ(Messages(), std::vector<std::string>{"同学，没内容你叫我搜索什么！！"});
  EXPECT_EQ(dialogs().CallsOf(RecordedDialogs::Kind::Message)[0].icon, MessageIcon::Warning);

  EditControl(Tool(), "编辑框_智能关键词").SetText(Gbk("连衣 裙&女"));
  ClickInTool("按钮_输完点我");
  ASSERT_TRUE(WaitUntil([&] { return ToolStatus() == "智能关键词获取完毕"; }));
  // The keyword is sent as UTF-8 percent-encoding: the blank becomes %20 and the ampersand %26, so
  // neither splits the query.
  EXPECT_EQ(Targets("suggest.taobao.com"),
            std::vector<std::string>{"/sug?code=utf-8&q=%E8%BF%9E%E8%A1%A3%20%E8%A3%99%26%E5%A5%B3&_=1466843732683"});
  const std::string reply = SampleSuggestionReply(SampleQuery("q=%E8%BF%9E%E8%A1%A3%20%E8%A3%99%26%E5%A5%B3"));
  // Takes the first string of each ["…","…"] pair in the reply, which is the completion text the
  // list shows in order.
  static const std::regex completion(R"re(\["([^"]*)",")re");
  std::vector<std::string> expected;
  for (auto it = std::sregex_iterator(reply.begin(), reply.end(), completion); it != std::sregex_iterator(); ++it)
    expected.push_back((*it)[1]);
  ASSERT_EQ(expected.size(), 10u);
  Rows rows = ToolRows("超级列表框_智能关键词");
  ASSERT_EQ(rows.size(), 10u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(rows[i], (std::vector<std::string>{std::to_string(i + 1), expected[i]}));

  // Not ticked: the same suggestions again, numbered on; ticked: emptied first.
  ClickInTool("按钮_输完点我");
  ASSERT_TRUE(WaitUntil([&] { return ToolRows("超级列表框_智能关键词").size() == 20; }));
  EXPECT_EQ(ToolRows("超级列表框_智能关键词")[10], (std::vector<std::string>{"11", expected[0]}));
  ClickInTool("选择框_智能");
  ClickInTool("按钮_输完点我");
  ASSERT_TRUE(WaitUntil([&] {
    // Three requests in total (two unticked runs and one ticked). The ticked run leaves only its
    // own 10 rows.
    return Targets("suggest.taobao.com").size() == 3 && ToolRows("超级列表框_智能关键词").size() == 10 &&
           ToolStatus() == "智能关键词获取完毕";
  }));
}

// The category tab: the tree of the chosen table, the selection statuses
// and a three-page collection.
class CategoryTest : public KeywordsTest {
 protected:
  void SetUp() override {
    KeywordsTest::SetUp();
    // Every category test starts on the category tab with the default table's tree loaded and the
    // request log holding only the tree fetch.
    OpenTool();
    platform().ClearRequests();
    ClickToolTab(2);
    // The tree comes from a worker, once the reply is in.
    ASSERT_TRUE(WaitUntil([&] { return Tree()->topLevelItemCount() > 0; }));
  }
  QTreeWidget* Tree() { return InTool<QTreeWidget>("树型框1"); }
  void SelectItem(QTreeWidgetItem* item) { Tree()->setCurrentItem(item); }
  QTreeWidgetItem* LeafItem(int group, int leaf) { return Tree()->topLevelItem(group)->child(leaf); }
  std::string CollectCaption() { return InTool<QAbstractButton>("按钮_分类采集")->text().toStdString(); }
  std::vector<std::string> KeywordPageTargets() {
    std::vector<std::string> pages;
    for (const std::string& t : Targets("top.taobao.com"))
      if (t.find("&s=0") == std::string::npos || t.find("leafId=50010850") == std::string::npos) pages.push_back(t);
    return pages;
  }
};

TEST_F(CategoryTest, TheTreeShowsTheTablesGroupsAndLeaves) {
  EXPECT_EQ(Targets("top.taobao.com"),
            std::vector<std::string>{"/index.php?topId=TR_FS&leafId=50010850&rank=sale&type=up&s=0"});
  const SampleCategoryTable& table = *FindSampleCategoryTable("TR_FS");
  ASSERT_EQ(Tree()->topLevelItemCount(), static_cast<int>(table.groups.size()));
  for (size_t g = 0; g < table.groups.size(); ++g) {
    QTreeWidgetItem* heading = Tree()->topLevelItem(static_cast<int>(g));
    EXPECT_EQ(heading->text(0).toStdString(), table.groups[g].name);
    ASSERT_EQ(heading->childCount(), static_cast<int>(table.groups[g].leaves.size()));
    for (size_t i = 0; i < table.groups[g].leaves.size(); ++i) {
      EXPECT_EQ(heading->child(static_cast<int>(i))->text(0).toStdString(),
                std::string(table.groups[g].leaves[i].name) + "|" + table.groups[g].leaves[i].id);
    }
  }

  // 化妆品 with 搜索热门排行: the data source takes effect with the table.
  platform().ClearRequests();
  // Setting the index directly, without activated, changes the data source without any fetch. The
  // check on the next line relies on this.
  InTool<QComboBox>("组合框_数据来源")->setCurrentIndex(3);
  EXPECT_TRUE(Targets("top.taobao.com").empty());  // choosing a data source fetches nothing
  // Choosing a table re-reads the data source: index 3 turns into rank=search&type=hot in the
  // request for table index 2.
  ChooseInTool("组合框_分类选择", 2);
  const std::string cosmetics = FindSampleCategoryTable("TR_HZP")->groups[0].name;
  ASSERT_TRUE(WaitUntil([&] { return Tree()->topLevelItem(0)->text(0).toStdString() == cosmetics; }));
  EXPECT_EQ(Targets("top.taobao.com"),
            std::vector<std::string>{"/index.php?topId=TR_HZP&leafId=121454013&rank=search&type=hot&s=0"});
  EXPECT_EQ(Tree()->topLevelItem(0)->text(0).toStdString(), FindSampleCategoryTable("TR_HZP")->groups[0].name);
}

TEST_F(CategoryTest, SelectionStatusesAndAThreePageCollection) {
  // No sub-category chosen yet.
  ClickInTool("按钮_分类采集");
  // The message may arrive after the click returns, hence the wait.
  ASSERT_TRUE(WaitUntil([&] { return !Messages().empty(); }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"你还没有选择子类，左边那个框的！！"});
  ClickInTool("按钮_分类采集");  // back to "开始采集"
  ASSERT_EQ(CollectCaption(), "开始采集");

  const SampleCategoryTable& table = *FindSampleCategoryTable("TR_FS");
  const SampleCategoryLeaf& leaf = table.groups[0].leaves[1];
  SelectItem(LeafItem(0, 1));
  // Selecting a leaf names it and its id in the status and enables collection.
  EXPECT_EQ(ToolStatus(), std::string("当前选择为【") + leaf.name + "-" + leaf.id + "】可以点击采集了");
  // A heading is no choice: the status asks for a leaf, the leaf stays.
  SelectItem(Tree()->topLevelItem(1));
  EXPECT_EQ(ToolStatus(), std::string("请选择【") + table.groups[1].name + "】类下的项目，后面有数字的！！！");
  // Selecting a heading leaves the previously chosen leaf id stored in the keyword state.
  EXPECT_EQ(GbkToUtf8(CurrentKeywordState().selectedLeaf[1]), leaf.id);

  // The data source is read again when the collection starts.
  InTool<QComboBox>("组合框_数据来源")->setCurrentIndex(1);
  EditControl(Tool(), "编辑框_采集页数").SetText("3");
  ClickInTool("选择框_分类的");
  // An old row with the clear box ticked: the rows checked below start at number 1 with the first
  // page's keyword, which proves it was removed.
  ListControl(Tool(), "超级列表框_分类关键词").AppendNumberedRow({Text(), Text("old")});
  platform().ClearRequests();
  ClickInTool("按钮_分类采集");
  EXPECT_EQ(CollectCaption(), "停止采集");
  ASSERT_TRUE(WaitUntil([&] { return Targets("top.taobao.com").size() == 3; }));
  std::vector<std::string> expectedTargets, expectedKeywords, expectedChanges;
  std::string lastPage;
  for (int offset : {0, 20, 40}) {
    const std::string query =
        std::string("topId=TR_FS&leafId=") + leaf.id + "&rank=sale&type=hot&s=" + std::to_string(offset);
    expectedTargets.push_back("/index.php?" + query);
    std::vector<std::string> keywords = PageKeywords(query);
    expectedKeywords.insert(expectedKeywords.end(), keywords.begin(), keywords.end());
    std::vector<std::string> changes = PageRankChanges(query);
    expectedChanges.insert(expectedChanges.end(), changes.begin(), changes.end());
    // Only the last page survives the loop; the collection puts the raw text of the last page it
    // read on the clipboard.
    lastPage = SampleRankingPage(SampleQuery(query));
  }
  ASSERT_NE(std::find(expectedChanges.begin(), expectedChanges.end(), "新进"), expectedChanges.end());
  EXPECT_EQ(Targets("top.taobao.com"), expectedTargets);
  ASSERT_TRUE(WaitUntil([&] { return dialogs().Clipboard() == lastPage; }));
  ASSERT_TRUE(WaitUntil([&] { return ToolRows("超级列表框_分类关键词").size() == expectedKeywords.size(); }));
  const Rows rows = ToolRows("超级列表框_分类关键词");
  // More than one page's 20 rows, so rows from later pages are numbered on from earlier ones.
  ASSERT_GT(rows.size(), 20u);
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u);
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    // Column 1 is empty, column 2 holds the keyword and column 5 the rank change; columns 3 and 4
    // vary with the page.
    EXPECT_EQ(rows[i][1], "");
    EXPECT_EQ(rows[i][2], expectedKeywords[i]);
    EXPECT_FALSE(rows[i][3].empty());
    EXPECT_EQ(rows[i][5], expectedChanges[i]);
  }
  // At its end the collection says so and offers the next one.
  ASSERT_TRUE(WaitUntil([&] { return CollectCaption() == "开始采集"; }));
  EXPECT_EQ(ToolStatus(), std::string("【") + leaf.name + "】分类关键词采集完毕");
  EXPECT_TRUE(CurrentKeywordState().categoryWorker.IsEmpty());
}

TEST_F(CategoryTest, StopEndsTheRunningCollection) {
  SelectItem(LeafItem(0, 0));
  EditControl(Tool(), "编辑框_采集页数").SetText("5");
  platform().ClearRequests();
  // Five pages with a 300 ms delay each leave the run mid-way when Stop is pressed after the
  // second request.
  platform().SetFault("/index.php", {.kind = SampleFaultKind::Delay, .delayMs = 300});
  ClickInTool("按钮_分类采集");
  ASSERT_TRUE(WaitUntil([&] { return Targets("top.taobao.com").size() == 2; }));
  ClickInTool("按钮_分类采集");
  EXPECT_EQ(CollectCaption(), "开始采集");
  const size_t rows = ToolRows("超级列表框_分类关键词").size();
  // 1200 ms covers several more delayed pages; no new request and no new row shows the stop took
  // effect.
  QTest::qWait(1200);
  EXPECT_EQ(Targets("top.taobao.com").size(), 2u);
  EXPECT_EQ(ToolRows("超级列表框_分类关键词").size(), rows);
  EXPECT_TRUE(CurrentKeywordState().categoryWorker.IsEmpty());
  // A stopped collection is not a complete one.
  EXPECT_EQ(ToolStatus().find("采集完毕"), std::string::npos);
}

TEST_F(CategoryTest, ClosingTheWindowEndsTheCollection) {
  SelectItem(LeafItem(0, 0));
  EditControl(Tool(), "编辑框_采集页数").SetText("5");
  platform().ClearRequests();
  platform().SetFault("/index.php", {.kind = SampleFaultKind::Delay, .delayMs = 300});
  ClickInTool("按钮_分类采集");
  ASSERT_TRUE(WaitUntil([&] { return Targets("top.taobao.com").size() == 1; }));
  // The handle is copied before closing, because closing the window can clear the state's worker
  // field.
  WorkerHandle worker = CurrentKeywordState().categoryWorker;
  Tool().Destroy();
  ASSERT_TRUE(WaitUntil([&] { return worker.Finished(); }));
  // After the worker finishes, no further request may be sent and the clipboard stays empty, since
  // the collection never reached its end.
  QTest::qWait(700);
  EXPECT_EQ(Targets("top.taobao.com").size(), 1u);
  EXPECT_EQ(dialogs().Clipboard(), "");
}

TEST_F(CategoryTest, PageCountAndTopCountAreKeptInRange) {
  const struct {
    const char* box;
    const char* typed;
    const char* kept;
  } cases[] = {
      {"编辑框_采集页数", "9", "5"},   {"编辑框_采集页数", "0", "1"},   {"编辑框_采集页数", "3", "3"},
      {"编辑框_采集页数", "-2", "-2"}, {"编辑框_前几名", "150", "100"}, {"编辑框_前几名", "0", "1"},
      {"编辑框_前几名", "42", "42"},
  };
  for (const auto& c : cases) {
    auto* box = InTool<QLineEdit>(c.box);
    box->setText(c.typed);
    EXPECT_EQ(box->text().toStdString(), c.kept) << c.box << " " << c.typed;
  }
}

TEST_F(KeywordsTest, CustomKeywordWindowAddsKeywordsWithTheirPageCount) {
  // Clicking the add button opens a modal window and blocks, so the timer runs the user's steps
  // from inside that window's event loop.
  QTimer::singleShot(50, [this] {
    Window custom = FindOpenWindow(WindowKind::CustomKeyword);
    EXPECT_TRUE(custom.IsVisible());
    auto* window = WidgetAs<QWidget>(custom.ref());
    auto click = [&](const char* name) {
      auto* button = window->findChild<QAbstractButton*>(QString::fromUtf8(name));
      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    };
    auto* keyword = window->findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    auto* pages = window->findChild<QLineEdit*>(QStringLiteral("编辑框2"));
    // The page-count box is where the user can see it.
    EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(pages->geometry()));
    // Adding with an empty keyword only shows a message; the rows checked at the end include the
    // default page count 1 for the first keyword and 7 for the second.
    click("按钮__增加");  // empty keyword
    keyword->setText(QStringLiteral("连衣裙"));
    click("按钮__增加");
    keyword->setText(QStringLiteral("手机壳"));
    pages->setText(QStringLiteral("7"));
    click("按钮__增加");
    // The last button ends the dialog; the wait after the modal click confirms the window is gone.
    click("按钮__增加1");
  });
  Click("按钮_增加");  // modal: returns once the window is closed
  EXPECT_TRUE(WaitUntil([] { return !FindOpenWindow(WindowKind::CustomKeyword).IsOpen(); }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"输入点内容吧！"});
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "连衣裙", "1"}, {"2", "手机壳", "7"}}));
}

TEST_F(KeywordsTest, DeleteSelectedAndClearAll) {
  // With nothing selected, deleting shows one message with a failure caption and changes nothing.
  Click("按钮_删除选中");
  ASSERT_EQ(Messages(), std::vector<std::string>{"没选中任何一项！"});
  EXPECT_EQ(GbkToUtf8(dialogs().CallsOf(RecordedDialogs::Kind::Message)[0].caption), "删除失败！");
  AddCustomRows({"a", "b", "c"});
  ListControl(mainWindow(), kCustomList).Select(1);
  Click("按钮_删除选中");
  AddCustomRows({"d"});
  // IDs are the row count at the time: 1, 3, then 3 again.
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "a", "1"}, {"3", "c", "1"}, {"3", "d", "1"}}));
  TriggerMainMenu("全部清空");
  EXPECT_TRUE(ListRows(kCustomList).empty());
}

TEST_F(KeywordsTest, DroppedKeywordFiles) {
  AddCustomRows({"旧的"});
  // A blank line between the keywords is dropped, every row gets a page count of "10", and the old
  // row is replaced.
  const std::string crlf = WriteFile("crlf.txt", Gbk("连衣裙\r\n\r\n手机壳\r\n"));
  DropFiles({crlf});
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kCustomList).size() == 2; }));
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "连衣裙", "10"}, {"2", "手机壳", "10"}}));

  // What changes nothing: several files, a folder, an empty or missing file.
  const std::string empty = WriteFile("empty.txt", "");
  for (const std::vector<std::string>& drop : std::vector<std::vector<std::string>>{
           {crlf, crlf}, {folder_.string()}, {empty}, {(folder_ / "missing.txt").string()}}) {
    DropFiles(drop);
  }
  // The ignored drops are checked after a pause, because a drop that was acted on would change the
  // list some time later.
  QTest::qWait(300);
  EXPECT_EQ(ListRows(kCustomList).size(), 2u);

  DropFiles({WriteFile("lf.txt", Gbk("连衣裙\n\n手机壳\n"))});
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kCustomList).size() == 1; }));
  // Without "\r\n" the content is not split, so the whole text, line feeds included, becomes a
  // single keyword.
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "连衣裙\n\n手机壳\n", "10"}}));

  // UTF-16: the text ends at the first zero byte, one short row at most.
  DropFiles({WriteFile("utf16.txt", std::string("\xFF\xFE\xDE\x8F\x63\x88\x0D\x00\x0A\x00", 10))});
  // Waits on the length of the single remaining cell; the file was written as raw bytes, so the
  // program's handling of the zero byte alone decides this length.
  ASSERT_TRUE(WaitUntil([&] { return ListControl(mainWindow(), kCustomList).Cell(0, 1).size() == 7; }));
  EXPECT_EQ(ListRows(kCustomList).size(), 1u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(KeywordsTest, ExportThenDropBackGivesTheSameKeywords) {
  AddCustomRows({"连衣裙", "男鞋 夏季", "手机壳"});
  QueueFolder();
  dialogs().QueueAnswer(true);
  // The menu entry named 导入所有关键词 writes the list out: the folder chooser, then a file named from
  // the fixed clock's date, then a question whose Yes answer opens the file.
  TriggerMainMenu("导入所有关键词");
  const fs::path file = folder_ / "保存的关键词_2016年6月25日.txt";
  // One keyword per line, each ending in "\r\n"; the blank inside 男鞋 夏季 is kept, unlike in the
  // first-ten shortcut.
  EXPECT_EQ(ReadFile(file), Gbk("连衣裙\r\n男鞋 夏季\r\n手机壳\r\n"));
  const auto folders = dialogs().CallsOf(RecordedDialogs::Kind::Folder);
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(GbkToUtf8(folders[0].text), "请选择保持位置");
  const auto questions = dialogs().CallsOf(RecordedDialogs::Kind::Question);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(GbkToUtf8(questions[0].text), "保存成功是否查看？");
  EXPECT_EQ(GbkToUtf8(questions[0].caption), "成功");
  const auto opened = dialogs().CallsOf(RecordedDialogs::Kind::Open);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].text, file.string());

  TriggerMainMenu("全部清空");
  DropFiles({file.string()});
  ASSERT_TRUE(WaitUntil([&] { return ListRows(kCustomList).size() == 3; }));
  // Dropping the exported file back yields the same keywords in the same order, all with the
  // drop's page count "10".
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "连衣裙", "10"}, {"2", "男鞋 夏季", "10"}, {"3", "手机壳", "10"}}));
}

TEST_F(KeywordsTest, CustomExportFailuresAndAnEmptyList) {
  TriggerMainMenu("导入所有关键词");
  // With an empty list the export stops with a message before asking for a folder.
  EXPECT_EQ(Messages(), std::vector<std::string>{"我没看到里面有内容。。。"});
  AddCustomRows({"a"});
  // A folder that does not exist makes the write fail, which shows an error message with an error
  // icon.
  dialogs().QueueFolder(Utf8ToGbk((folder_ / "no such folder").string()));
  TriggerMainMenu("导入所有关键词");
  const auto messages = dialogs().CallsOf(RecordedDialogs::Kind::Message);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(GbkToUtf8(messages[1].text), "发生错误！");
  EXPECT_EQ(GbkToUtf8(messages[1].caption), "请重试！");
  EXPECT_EQ(messages[1].icon, MessageIcon::Error);
  // Cancelled chooser: nothing more.
  TriggerMainMenu("导入所有关键词");
  EXPECT_EQ(dialogs().CallsOf(RecordedDialogs::Kind::Message).size(), 2u);
}

TEST_F(KeywordsTest, ToolListExportsAndTheOverwriteQuestion) {
  OpenTool();
  ListControl ranking(Tool(), "超级列表框_排行榜关键词");
  ListControl suggestions(Tool(), "超级列表框_智能关键词");
  ListControl category(Tool(), "超级列表框_分类关键词");

  // Exporting an empty ranking list opens no dialog at all, not even the folder chooser.
  TriggerToolMenu("右键", "导出全部a");  // empty: silent
  EXPECT_TRUE(dialogs().Calls().empty());
  ranking.AppendNumberedRows({{Gbk("连衣裙"), "1"}, {Gbk("手 机"), "2"}});
  category.AppendNumberedRows({{Text(), Gbk("长裙")}, {Text(), Gbk("短裙")}});
  QueueFolder();
  TriggerToolMenu("右键", "导出全部a");
  QueueFolder();
  TriggerToolMenu("右键2", "导出全部");
  // The ranking export writes column 1 and the category export column 2, each line ending in
  // "\r\n" with inner blanks kept.
  EXPECT_EQ(ReadFile(folder_ / "排行榜关键词2016年6月25日.txt"), Gbk("连衣裙\r\n手 机\r\n"));
  EXPECT_EQ(ReadFile(folder_ / "分类关键词2016年6月25日.txt"), Gbk("长裙\r\n短裙\r\n"));
  dialogs().QueueFolder(Utf8ToGbk((folder_ / "missing").string()));
  TriggerToolMenu("右键", "导出全部a");
  // Two successful exports and then the missing folder, each reported by its own message.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"完毕！", "完毕！", "错误！"}));
  for (const auto& folder : dialogs().CallsOf(RecordedDialogs::Kind::Folder)) {
    EXPECT_EQ(GbkToUtf8(folder.text), "请选择保存位置");
  }

  // Suggestions: an empty list writes an empty file; a second export asks
  // first, and No leaves the file as it was.
  const fs::path file = folder_ / "智能关键词_2016年6月25日.txt";
  QueueFolder();
  TriggerToolMenu("右键1", "导出数据");
  EXPECT_TRUE(fs::exists(file));
  // An empty suggestions list still creates the file, with no bytes in it.
  EXPECT_EQ(ReadFile(file), "");
  EXPECT_EQ(ToolStatus(), "写出成功！");
  suggestions.AppendNumberedRows({{Gbk("牛逼女")}, {Gbk("牛逼男")}});
  WriteFile("智能关键词_2016年6月25日.txt", "old content\r\n");
  QueueFolder();
  dialogs().QueueAnswer(false);
  // The status is cleared by hand, so an unchanged empty status shows that answering No wrote
  // nothing.
  StatusBarControl(Tool(), "状态条1").SetPartText(1, "");
  TriggerToolMenu("右键1", "导出数据");
  EXPECT_EQ(ReadFile(file), "old content\r\n");
  EXPECT_EQ(ToolStatus(), "");
  const auto questions = dialogs().CallsOf(RecordedDialogs::Kind::Question);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(GbkToUtf8(questions[0].text), "发现有同类，是否替换覆盖？");
  QueueFolder();
  dialogs().QueueAnswer(true);
  TriggerToolMenu("右键1", "导出数据");
  EXPECT_EQ(ReadFile(file), Gbk("牛逼女\r\n牛逼男\r\n"));
  EXPECT_EQ(ToolStatus(), "写出成功！");
  dialogs().QueueFolder(Utf8ToGbk((folder_ / "missing").string()));
  TriggerToolMenu("右键1", "导出数据");
  // A missing folder is reported in the status line, not with a message box.
  EXPECT_EQ(ToolStatus(), "写出失败，请重试！");

  TriggerToolMenu("右键", "清空");
  TriggerToolMenu("右键1", "全部删除");
  // 清空s on the category menu does nothing, so the two category rows remain while the other two
  // lists are emptied.
  TriggerToolMenu("右键2", "清空s");  // no action
  EXPECT_EQ(ranking.RowCount(), 0);
  EXPECT_EQ(suggestions.RowCount(), 0);
  EXPECT_EQ(category.RowCount(), 2);
}

TEST_F(KeywordsTest, DoubleClicksAddTheCurrentKeywordWithoutAPageCount) {
  OpenTool();
  ListControl(Tool(), "超级列表框_排行榜关键词").AppendNumberedRows({{Gbk("连衣裙"), "1"}, {Gbk("手机壳"), "2"}});
  ListControl(Tool(), "超级列表框_分类关键词").AppendNumberedRows({{Text(), Gbk("长裙"), "9.9"}});
  auto doubleClick = [&](const std::string& name, int row) {
    // Shows the list's tab first, because visualRect gives no usable position for a list on a
    // hidden page.
    ClickToolTab(name == "超级列表框_分类关键词" ? 2 : 0);
    auto* list = InTool<ListView>(name);
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    // The single click makes the row current before the double-click adds it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  };
  doubleClick("超级列表框_排行榜关键词", 1);
  doubleClick("超级列表框_分类关键词", 0);
  // The ranking list gives its column 1 and the category list its column 2; the custom row's page
  // count is left empty.
  EXPECT_EQ(ListRows(kCustomList), (Rows{{"1", "手机壳", ""}, {"2", "长裙", ""}}));
}

TEST_F(KeywordsTest, SearchItStartsAUnionSearchOfTenPages) {
  // With no current row, the menu entry leaves the search button unchanged.
  TriggerMainMenu("搜索它");  // no current row: nothing
  EXPECT_EQ(TextOf("按钮_开始搜索"), "开始搜索");
  AddCustomRows({"连衣裙", "手机壳"});
  // The selected row's page count is set to 3, yet the search uses 10 pages, as the page box shows
  // below.
  ListControl(mainWindow(), kCustomList).SetCell(1, 2, "3");
  ListControl(mainWindow(), kCustomList).Select(1);
  platform().ClearRequests();
  TriggerMainMenu("搜索它");
  EXPECT_EQ(TextOf("编辑框_搜索内容"), "手机壳");
  EXPECT_EQ(TextOf("编辑框_搜索页数"), "10");
  EXPECT_EQ(TextOf("按钮_开始搜索"), "停止搜索");
  ASSERT_TRUE(WaitUntil([&] { return TextOf("按钮_开始搜索") == "开始搜索"; }, 20000));
  EXPECT_GT(ListRows("超级列表框_采集信息").size(), 0u);
  const auto targets = Targets("pub.alimama.com");
  ASSERT_FALSE(targets.empty());
  // The search query carries the keyword as UTF-8 percent-encoding.
  EXPECT_NE(targets[0].find("q=%E6%89%8B%E6%9C%BA%E5%A3%B3"), std::string::npos) << targets[0];
}

// Listing a large dropped file: the window thread keeps serving events. The
// timer below ticks every 10 ms; the longest gap between ticks is how long
// the window was held at a stretch.
TEST_F(KeywordsTest, LargeDroppedFilesKeepTheWindowResponsive) {
  const struct {
    const char* name;
    size_t lines;
    size_t lineBytes;
    int maxGapMs;
  } cases[] = {{"100,000 keywords", 100000, 12, 300}, {"50 MB", 200000, 260, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string content;
    // Each line is lineBytes plus "\r\n"; for the second case 200,000 × 262 bytes is about 50 MB.
    content.reserve(c.lines * (c.lineBytes + 2));
    for (size_t i = 0; i < c.lines; ++i) {
      std::string line = "kw" + std::to_string(i);
      // Pads "kw" and the index with 'x' to a fixed width, so every line has the same size while
      // staying unique.
      line.resize(c.lineBytes, 'x');
      content += line + "\r\n";
    }
    const std::string path = WriteFile("large.txt", content);
    QElapsedTimer clock;
    clock.start();
    // Starts measuring gaps between timer ticks before the drop, so time spent reading the file is
    // included.
    WindowGapMeter meter;
    DropFiles({path});
    // A sanitizer build lists many times slower; the bounds widen with it.
    const int slowdown = static_cast<int>(kWindowGapBoundMs / 50);
    ASSERT_TRUE(
        WaitUntil([&] { return ListControl(mainWindow(), kCustomList).RowCount() == static_cast<int>(c.lines); },
                  30000 * std::min(slowdown, 4)));
    const qint64 total = clock.elapsed();
    meter.Stop();
    std::printf("[ measure  ] %s: listed in %lld ms, window thread held at most %lld ms (longest gap %lld ms)\n",
                c.name, static_cast<long long>(total), meter.longestGap(), meter.longestWallGap());
    EXPECT_LT(meter.longestGap(), c.maxGapMs * slowdown);
    // The last row exists and carries the drop's page count, so the whole file was listed.
    EXPECT_EQ(ListControl(mainWindow(), kCustomList).Cell(static_cast<int>(c.lines) - 1, 2), "10");
  }
}

}  // namespace
