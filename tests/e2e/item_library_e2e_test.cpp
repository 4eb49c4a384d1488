// The item library as a user meets it in the main window: searches recorded
// into a library of the test's own, rows of items never seen before drawn
// in bold, the title tooltip, "加入选品库", the recording switch, clearing the
// history, and a library file that cannot be used.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHelpEvent>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <set>

#include "app/item_library.h"
#include "app/library_window_chart.h"
#include "e2e/program_fixture.h"
#include "e2e/real_input.h"
#include "library/library_reader.h"
#include "library/library_time.h"
#include "sample_platform/item_catalog.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"

namespace {

const char kUnionList[] = "超级列表框_采集信息";
const char kHighList[] = "超级列表框1";
constexpr int kUnionIdColumn = 3;
constexpr int kUnionTitleColumn = 2;

class ItemLibraryTest : public ProgramTest {
 protected:
  // The clock is installed before ProgramTest::SetUp so that the program built there already reads
  // the time through this lambda, and because the lambda reads today_ on each call, assigning
  // today_ later in a test moves the program's clock too. The folder is checked first so that a
  // failed temporary directory stops the test before any program starts.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SetClock([this] { return today_; });
    ProgramTest::SetUp();
  }
  // The library is stopped before the program is torn down, and the clock hook is cleared last,
  // once nothing can still call the lambda that refers to this fixture's today_.
  void TearDown() override {
    StopItemLibrary();
    ProgramTest::TearDown();
    SetClock(nullptr);
  }
  // The library is started on the test's own folder before the main window exists, so the window
  // finds it when it is built; DamagedLibraryTest overrides this to plant a file first.
  void BeforeMainWindowIsBuilt() override { StartItemLibrary(Folder()); }

  // A subfolder of the temporary directory; nothing here creates it, DamagedLibraryTest makes it
  // with mkpath.
  std::string Folder() const { return folder_.path().toStdString() + "/marvane"; }

  // Keyword and page count go in as GBK text, and the end of a search is taken to be the button
  // caption returning to "开始搜索" within 15000 ms; FlushItemLibrary then runs so that the reader
  // sees every recorded row.
  void UnionSearch(const std::string& keyword, const std::string& pages) {
    EditControl(mainWindow(), "编辑框_搜索内容").SetText(Gbk(keyword));
    EditControl(mainWindow(), "编辑框_搜索页数").SetText(Gbk(pages));
    Click("按钮_开始搜索");
    ASSERT_TRUE(WaitUntil([&] { return TextOf("按钮_开始搜索") == "开始搜索"; }, 15000));
    FlushItemLibrary();
    // The recorder's word on new items comes to the window thread after.
    WaitUntil([] { return false; }, 50);
  }

  // The reader is opened lazily on first use. EXPECT rather than ASSERT is used because the
  // function returns a reference: a failed open logs its error and hands back the unopened reader,
  // and the next call tries again.
  LibraryReader& Reader() {
    if (!reader_.IsOpen()) {
      std::string error;
      EXPECT_TRUE(reader_.Open(Folder(), error)) << error;
    }
    return reader_;
  }
  // The limit of 100000 lets one query return every item these tests record; picksOnly restricts
  // the result to picked items.
  std::vector<FoundItem> All(bool picksOnly = false) {
    FindQuery query;
    query.picksOnly = picksOnly;
    query.limit = 100000;
    return Reader().Find(query);
  }

  bool RowIsBold(const std::string& list, int row) {
    auto* view = FindAs<ListView>(list);
    // Boldness is read from the font role of the model's column 2, not from the cell text, so
    // checking it leaves the cells as they are.
    return view->model()->data(view->model()->index(row, 2), Qt::FontRole).value<QFont>().bold();
  }
  int BoldRows(const std::string& list) {
    int bold = 0;
    // Each bold row adds 1 through the bool-to-int conversion; the row count comes from
    // ListControl, not from the view.
    for (int row = 0; row < ListControl(mainWindow(), list).RowCount(); ++row) bold += RowIsBold(list, row);
    return bold;
  }

  // The pointer rests on a cell: the view is asked for its tooltip, which
  // comes once the library has answered. Returns it once it holds `holding`.
  QString TipOf(const std::string& list, int row, int column, const QString& holding) {
    auto* view = FindAs<ListView>(list);
    // Scrolling first puts the cell on screen, so visualRect gives a usable point in the viewport.
    view->scrollTo(view->model()->index(row, column));
    const QRect cell = view->visualRect(view->model()->index(row, column));
    // An earlier tip is hidden so that it cannot satisfy the wait below.
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &event);
    // The wait's result is not checked; if the tip never holds `holding`, the function returns an
    // empty string and the caller's contains checks fail instead.
    WaitUntil([&] { return QToolTip::isVisible() && QToolTip::text().contains(holding); });
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  // With MARVANE_SHOT_DIR set, the main window and the tooltip shown are
  // saved there as pictures, to be looked at.
  void SaveShots(const QString& name) {
    const QString dir = qEnvironmentVariable("MARVANE_SHOT_DIR");
    if (dir.isEmpty()) return;
    Find("MainWindow")->grab().save(dir + "/" + name + ".png");
    // The tooltip window is found by its class name among the top-level widgets and is saved only
    // if it is visible.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->inherits("QTipLabel") && top->isVisible()) top->grab().save(dir + "/" + name + "-tip.png");
    }
  }

  QAction* OptionsEntry(const char* name) {
    // Entries are found by object name in the menu of the 按钮_选项 button; the names are UTF-8
    // literals, hence fromUtf8.
    return FindAs<QToolButton>("按钮_选项")->menu()->findChild<QAction*>(QString::fromUtf8(name));
  }
  QAction* MenuEntry(const char* menu, const char* entry) {
    return Find("MainWindow")
        ->findChild<QMenu*>(QString::fromUtf8(menu))
        ->findChild<QAction*>(QString::fromUtf8(entry));
  }

  QTemporaryDir folder_;
  LibraryReader reader_;
  // The starting day for the clock; the tests compare firstSeen and the tooltip texts against it.
  LocalTime today_{2024, 5, 6, 10, 0, 0};
};

TEST_F(ItemLibraryTest, SearchesAreRecordedAndOnlyItemsNewToTheLibraryAreBold) {
  UnionSearch("连衣裙", "2");
  const auto rows = ListRows(kUnionList);
  ASSERT_GT(rows.size(), 40u);
  std::vector<FoundItem> recorded = All();
  std::set<std::string> ids;
  for (const auto& row : rows) ids.insert(row[kUnionIdColumn]);
  // Equal counts with distinct ids mean that an item appearing on both pages is recorded once.
  ASSERT_EQ(recorded.size(), ids.size());
  for (const FoundItem& item : recorded) {
    EXPECT_EQ(item.kind, ListKind::kUnion);
    EXPECT_EQ(item.keyword, Gbk("连衣裙"));
    EXPECT_EQ(item.firstSeen, ToLibrarySeconds(today_));
    EXPECT_TRUE(ids.count(std::to_string(item.itemId))) << item.itemId;
  }
  EXPECT_EQ(BoldRows(kUnionList), static_cast<int>(rows.size())) << "every item is new to the library";
  // The cells themselves are as they were.
  EXPECT_EQ(ListRows(kUnionList), rows);

  // A day later the same search meets known items, and one page more.
  today_ = {2024, 5, 7, 10, 0, 0};
  // The rows are emptied so that the list holds only the second search's rows; with 3 pages
  // instead of 2 it must be longer, and a row is bold exactly when its id was not among the first
  // day's ids.
  ListControl(mainWindow(), kUnionList).DeleteAllRows();
  UnionSearch("连衣裙", "3");
  const auto again = ListRows(kUnionList);
  ASSERT_GT(again.size(), rows.size());
  for (size_t row = 0; row < again.size(); ++row) {
    EXPECT_EQ(RowIsBold(kUnionList, static_cast<int>(row)), ids.count(again[row][kUnionIdColumn]) == 0) << row;
  }
  EXPECT_GT(BoldRows(kUnionList), 0);

  // The title's tooltip: what the library knows of the item.
  const QString tip = TipOf(kUnionList, 0, kUnionTitleColumn, QStringLiteral("2024年5月6日"));
  EXPECT_TRUE(tip.contains(QStringLiteral("首次发现：2024年5月6日"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("发现次数：2 次"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("价格：最低 "))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("佣金比率：首次 "))) << tip.toStdString();
  const QString newTip =
      TipOf(kUnionList, static_cast<int>(again.size()) - 1, kUnionTitleColumn, QStringLiteral("2024年5月7日"));
  EXPECT_TRUE(newTip.contains(QStringLiteral("首次发现：2024年5月7日"))) << newTip.toStdString();
  EXPECT_TRUE(newTip.contains(QStringLiteral("发现次数：1 次"))) << newTip.toStdString();
  if (!qEnvironmentVariableIsEmpty("MARVANE_SHOT_DIR")) {
    // Where the known rows end and the new ones begin.
    auto* view = FindAs<ListView>(kUnionList);
    // Scrolling to 6 rows before the end of the first day's rows puts the boundary between known
    // and new rows in view, and the tip on row rows.size()+1 shows a new row's tooltip in the
    // picture.
    view->scrollTo(view->model()->index(static_cast<int>(rows.size()) - 6, 0), QAbstractItemView::PositionAtTop);
    TipOf(kUnionList, static_cast<int>(rows.size()) + 1, kUnionTitleColumn, QStringLiteral("2024年5月7日"));
    SaveShots("library-bold-rows");
  }
}

TEST_F(ItemLibraryTest, TickedRowsOrTheCurrentOneArePickedFromTheMenu) {
  UnionSearch("手机壳", "1");
  ListControl list(mainWindow(), kUnionList);
  // Rows 1 and 3 are ticked, so the action picks exactly those two, and the status message reports
  // 2; their ids are parsed from the GBK cells for comparison.
  list.SetTicked(1, true);
  list.SetTicked(3, true);
  MenuEntry("右键1", "加入选品库")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return StatusMessage().find("已加入选品库：2 件商品") != std::string::npos; }))
      << StatusMessage();
  std::set<int64_t> picked;
  for (const FoundItem& item : All(true)) picked.insert(item.itemId);
  EXPECT_EQ(picked, (std::set<int64_t>{std::stoll(GbkToUtf8(list.Cell(1, kUnionIdColumn))),
                                       std::stoll(GbkToUtf8(list.Cell(3, kUnionIdColumn)))}));

  // The list's menu opens the 选品库 window on this library, with the picks.
  MenuEntry("右键1", "打开选品库...")->trigger();
  QWidget* window = nullptr;
  // The window is looked up again on each try until it exists and is visible; `window` keeps the
  // last lookup.
  ASSERT_TRUE(WaitUntil([&] { return (window = Find("LibraryWindow")) && window->isVisible(); }));
  auto* picks = window->findChild<QAbstractItemView*>(QStringLiteral("列表_选品库"));
  ASSERT_NE(picks, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return picks->model()->rowCount() == 2; }));

  // None ticked: the row the user clicked; the open window follows.
  list.SetAllTicked(false);
  real_input::ClickCell(FindAs<ListView>(kUnionList), 5, 2);
  MenuEntry("右键1", "加入选品库")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return All(true).size() == 3; }));
  EXPECT_TRUE(WaitUntil([&] { return picks->model()->rowCount() == 3; }));
}

TEST_F(ItemLibraryTest, TheSwitchStopsRecordingAndClearingKeepsOnlyThePicks) {
  UnionSearch("手机壳", "1");
  const size_t first = All().size();
  ASSERT_GT(first, 0u);
  ListControl list(mainWindow(), kUnionList);
  list.SetTicked(0, true);
  MenuEntry("右键1", "加入选品库")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return All(true).size() == 1; }));

  QAction* recording = OptionsEntry("记录到选品库");
  ASSERT_TRUE(recording->isChecked());
  // With recording switched off, the next search neither adds to the library nor marks any row
  // bold; the second trigger switches it back on.
  recording->trigger();
  UnionSearch("连衣裙", "1");
  EXPECT_EQ(All().size(), first) << "nothing recorded while switched off";
  EXPECT_EQ(BoldRows(kUnionList), 0);
  recording->trigger();

  // The queued answer declines the confirmation, and the 100 ms wait, whose predicate never holds,
  // gives a declined clear time to act before the count is compared.
  dialogs().QueueAnswer(false);
  OptionsEntry("清空选品库历史")->trigger();
  WaitUntil([] { return false; }, 100);
  EXPECT_EQ(All().size(), first) << "declined";

  dialogs().QueueAnswer(true);
  OptionsEntry("清空选品库历史")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return StatusMessage().find("选品库历史已清空") != std::string::npos; }));
  // Clearing removes history but not picks: only the one item ticked earlier remains.
  EXPECT_EQ(All().size(), 1u);
  EXPECT_EQ(All(true).size(), 1u);
}

TEST_F(ItemLibraryTest, TheHighCommissionSearchIsRecordedUnderItsOwnList) {
  // Page 1 of 选择夹1 holds the high-commission search, whose rows keep the item id in column 13.
  ClickTab("选择夹1", 1);
  EditControl(mainWindow(), "编辑框_搜索内容a").SetText(Gbk("女装"));
  Click("按钮_搜索a");
  ASSERT_TRUE(WaitUntil([&] { return TextOf("按钮_搜索a") == "开始搜索"; }, 15000));
  FlushItemLibrary();
  const auto rows = ListRows(kHighList);
  ASSERT_FALSE(rows.empty());
  FindQuery query;
  query.kind = ListKind::kHighCommission;
  query.limit = 100000;
  std::set<std::string> ids;
  for (const auto& row : rows) ids.insert(row[13]);
  EXPECT_EQ(Reader().Find(query).size(), ids.size());
  // Bold is awaited rather than checked at once, because the marking of new items reaches the
  // window after the flush.
  EXPECT_TRUE(WaitUntil([&] { return BoldRows(kHighList) == static_cast<int>(rows.size()); }));
}

TEST_F(ItemLibraryTest, ThreeDaysOfTheSameSearchShowEachPicksTrend) {
  // The same search on three days a day apart, the market moving between.
  for (int day = 0; day < 3; ++day) {
    // Each day moves the clock, sets the sample market's day and empties the list before the same
    // search; market day 0 is restored afterwards.
    today_ = {2024, 5, 6 + day, 10, 0, 0};
    SetSampleMarketDay(day);
    ListControl(mainWindow(), kUnionList).DeleteAllRows();
    UnionSearch("连衣裙", "2");
  }
  SetSampleMarketDay(0);
  // Every item of the list picked.
  ListControl list(mainWindow(), kUnionList);
  list.SetAllTicked(true);
  MenuEntry("右键1", "加入选品库")->trigger();
  // Every ticked row is picked once the picked count equals the full count.
  ASSERT_TRUE(WaitUntil([&] { return All(true).size() == All().size(); }));

  // An item whose price moved: three sightings, each price its day's.
  std::optional<FoundItem> moved;
  for (const FoundItem& item : All(true)) {
    // An item with three history entries was recorded on each of the three days; the loop below
    // expects those entries in day order.
    if (Reader().History(ListKind::kUnion, item.itemId).size() == 3) {
      moved = item;
      break;
    }
  }
  ASSERT_TRUE(moved) << "the market moved no item's price on each day";
  const std::vector<HistoryEntry> history = Reader().History(ListKind::kUnion, moved->itemId);
  for (int day = 0; day < 3; ++day) {
    EXPECT_EQ(history[day].seenAt, ToLibrarySeconds({2024, 5, 6 + day, 10, 0, 0}));
  }
  EXPECT_EQ(moved->timesSeen, 3);

  // The 选品库 window, by the options menu, with the item chosen by a click.
  OptionsEntry("打开选品库...")->trigger();
  QWidget* window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = Find("LibraryWindow")) && window->isVisible(); }));
  auto* picks = window->findChild<QAbstractItemView*>(QStringLiteral("列表_选品库"));
  ASSERT_TRUE(WaitUntil([&] { return picks->model()->rowCount() > 0; }));
  int row = -1;
  ASSERT_TRUE(WaitUntil([&] {
    for (int r = 0; r < picks->model()->rowCount(); ++r) {
      for (int c = 0; c < picks->model()->columnCount(); ++c) {
        if (picks->model()->index(r, c).data().toString() == QString::number(moved->itemId)) row = r;
      }
    }
    // Rows may be loaded in batches, so when the id is not yet found, one more batch is fetched
    // and the wait tries again.
    if (row < 0 && picks->model()->canFetchMore({})) picks->model()->fetchMore({});
    return row >= 0;
  }));
  picks->scrollTo(picks->model()->index(row, 1));
  real_input::ClickCell(picks, row, 1);
  auto* chart = window->findChild<HistoryChart*>();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return chart->PricePoints().size() == 3; }));
  for (int day = 0; day < 3; ++day) {
    // The chart is expected to show the stored price figure divided by 100, one point per day.
    EXPECT_EQ(chart->PricePoints()[day].value, static_cast<double>(*history[day].figures[kFigurePrice]) / 100) << day;
  }
  const QString dir = qEnvironmentVariable("MARVANE_SHOT_DIR");
  if (!dir.isEmpty()) {
    window->resize(1240, 700);
    WaitUntil([] { return false; }, 200);
    window->grab().save(dir + "/library-window-chart.png");
  }
}

class DamagedLibraryTest : public ItemLibraryTest {
 protected:
  void BeforeMainWindowIsBuilt() override {
    QDir().mkpath(QString::fromStdString(Folder()));
    QFile file(QString::fromStdString(Folder() + "/library.sqlite"));
    // 8192 bytes of 'x' stand where the library file goes, before the library starts, so the
    // library finds a file it cannot use.
    if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(8192, 'x'));
    file.close();
    ItemLibraryTest::BeforeMainWindowIsBuilt();
  }
};

TEST_F(DamagedLibraryTest, TheProgramRunsWithoutRecordingSaysSoOnceAndKeepsTheFile) {
  // The one status message naming 选品库 is the program saying it runs without recording; the file is
  // expected to be kept under a single library.damaged-* name with its bytes unchanged.
  ASSERT_TRUE(WaitUntil([&] { return StatusMessage().find("选品库") != std::string::npos; })) << StatusMessage();
  const std::string said = StatusMessage();
  QStringList kept = QDir(QString::fromStdString(Folder())).entryList({QStringLiteral("library.damaged-*")});
  ASSERT_EQ(kept.size(), 1) << said;
  QFile file(QString::fromStdString(Folder()) + "/" + kept[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray(8192, 'x'));

  UnionSearch("手机壳", "1");
  EXPECT_FALSE(ListRows(kUnionList).empty()) << "searches go on";
  // After a search, the message is gone and not repeated, and no row is bold because nothing is
  // recorded.
  EXPECT_EQ(StatusMessage().find("选品库"), std::string::npos) << "said once: " << StatusMessage();
  EXPECT_EQ(BoldRows(kUnionList), 0);
}

}  // namespace
