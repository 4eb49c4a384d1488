// The 选品库 window as a user meets it: a library filled by the recorder over
// three simulated days, some items picked on the way, and the window driven
// by real clicks and keys.
#include "app/library_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/library_window_chart.h"
#include "e2e/real_input.h"
#include "library/library_fixture.h"
#include "library/library_reader.h"
#include "library/library_recorder.h"
#include "library/library_time.h"
#include "results/export_file_test_support.h"
#include "text/clock.h"
#include "ui/dialogs.h"
#include "ui/qt_application.h"
#include "ui/recorded_dialogs.h"

namespace {

// Every test's fake clock returns this instant, and 104 is picked at it. The recent-days filter
// and the export's pick time column are measured from here.
constexpr LocalTime kAfterDay3{2024, 3, 3, 10, 30, 0};

// Only price and rate are set. The other figures stay as UnionRow fills them, which the expected
// cells read as 120 monthly sales for every item.
RowFigures Figures(const std::string& price, const std::string& rate) {
  RowFigures f;
  f.price = price;
  f.rate = rate;
  return f;
}

class LibraryWindowTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder, dialogs that are recorded instead of shown, and a
  // fixed clock. TearDown puts back the previous dialogs and clock.
  void SetUp() override {
    EnsureQtApplication();
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path().toStdString();
    dialogs_ = std::make_shared<RecordedDialogs>();
    previousDialogs_ = InstallDialogs(dialogs_);
    SetClock([] { return kAfterDay3; });
  }

  // Processing events after the close lets queued close work run before the check that no visible
  // library window is left for the next test to find.
  void TearDown() override {
    CloseLibraryWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(Window(), nullptr);
    InstallDialogs(previousDialogs_);
    SetClock(nullptr);
  }

  // Each call opens its own recorder and stops it, so every batch is a separate recording session
  // in the same folder.
  void Record(ListKind kind, LocalTime at, std::vector<std::vector<Text>> rows) {
    LibraryRecorder recorder(RecorderIn(folder_));
    ASSERT_EQ(recorder.WaitUntilOpened().state, RecorderState::kRecording);
    recorder.Record(Batch(kind, "搜索", at, std::move(rows)));
    recorder.Stop();
  }

  // Picks are written through a reader with an explicit time, without going through the window.
  void Pick(int64_t id, LocalTime at, ListKind kind = ListKind::kUnion) {
    LibraryReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(folder_, error)) << error;
    ASSERT_TRUE(reader.Pick(kind, id, ToLibrarySeconds(at)));
  }

  // Three searches a day apart; 101 and 102 are picked on the first day,
  // 104 after the third.
  void FillLibrary() {
    // 101 is seen on all three days, 102 on the first and third, 103 only on the first, and 104
    // and 105 once each; 201 is in the high-commission list. The day-one picks of 101 and 102 keep
    // their figures at that time. The change columns compare those with the latest figures, so 101
    // going from 59.00 to 45.00 gives -14.00.
    Record(ListKind::kUnion, kDay1,
           {UnionRow("101", "纯棉T恤 男款", "棉麻小铺", Figures("59.00", "20")),
            UnionRow("102", "蓝牙耳机 降噪", "耳机旗舰店", Figures("199.00", "6")),
            UnionRow("103", "保温杯 不锈钢", "杯子生活馆", Figures("39.90", "30"))});
    Pick(101, kDay1);
    Pick(102, kDay1);
    Record(ListKind::kUnion, kDay2,
           {UnionRow("101", "纯棉T恤 男款", "棉麻小铺", Figures("49.00", "25")),
            UnionRow("104", "连衣裙 夏季 雪纺", "女装精品屋", Figures("129.00", "15"))});
    Record(ListKind::kUnion, kDay3,
           {UnionRow("101", "纯棉T恤 男款", "棉麻小铺", Figures("45.00", "25")),
            UnionRow("102", "蓝牙耳机 降噪", "耳机旗舰店", Figures("189.00", "8")),
            UnionRow("105", "儿童书包 双肩", "书包工厂店", Figures("89.00", "12"))});
    Record(ListKind::kHighCommission, kDay3, {HighCommissionRow("201", "运动耳机", "运动店", Figures("59.00", "50"))});
    // 104 is picked after its only sighting, so its changes are 0.00.
    Pick(104, kAfterDay3);
  }

  // A hidden library window counts as absent, which is what TearDown's final check relies on.
  static QWidget* Window() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QStringLiteral("LibraryWindow") && w->isVisible()) return w;
    }
    return nullptr;
  }
  template <typename T>
  T* Child(const char* name) {
    // A missing child is reported as a failure with its object name, and null is returned.
    T* child = Window()->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QTableView* List() { return Child<QTableView>("列表_选品库"); }
  QString Status() { return Child<QLabel>("标签_状态")->text(); }
  HistoryChart* Chart() { return Child<HistoryChart>("图表_价格与佣金比率走势"); }

  // Opens the window and waits for its first answer.
  void Open() {
    // Open is also used before any library exists. Settle then ends on whatever non-busy status
    // comes first, an error or a count.
    OpenLibraryWindow(folder_);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    ASSERT_TRUE(Settle());
  }
  // Until the window has its answer (its status no longer says it is busy).
  bool Settle() {
    // Busy statuses start with 正在, so any other status ends the wait, whether it is a count or an
    // error; 10000 is the limit passed to WaitUntil.
    return WaitUntil([this] { return !Status().startsWith(QStringLiteral("正在")); }, 10000);
  }

  // Columns are looked up by header title because the picks view and the everything view have
  // different columns, so a title's index differs between them.
  int ColumnOf(const QString& title) {
    QAbstractItemModel* model = List()->model();
    for (int c = 0; c < model->columnCount(); ++c) {
      if (model->headerData(c, Qt::Horizontal).toString() == title) return c;
    }
    ADD_FAILURE() << "no column " << title.toStdString();
    return -1;
  }
  QStringList Column(const QString& title) {
    QStringList cells;
    QAbstractItemModel* model = List()->model();
    const int column = ColumnOf(title);
    // Only reads rows already loaded; with paged fetching this can be fewer than the find matched.
    for (int r = 0; r < model->rowCount(); ++r) cells << model->index(r, column).data().toString();
    return cells;
  }
  QStringList Ids() { return Column(QStringLiteral("商品ID")); }
  // Sorted for checks where only the set of listed items matters, not the list's order.
  QStringList SortedIds() {
    QStringList ids = Ids();
    ids.sort();
    return ids;
  }
  // -1 when the id is not listed, in which case Cell gives an empty string.
  int RowOf(const QString& id) { return static_cast<int>(Ids().indexOf(id)); }
  QString Cell(const QString& id, const QString& title) {
    const int row = RowOf(id);
    return row < 0 ? QString() : List()->model()->index(row, ColumnOf(title)).data().toString();
  }

  // Switches the list to every recorded item and waits for that find to finish.
  void ShowEverything() {
    real_input::Click(Child<QRadioButton>("单选框_全部已采集商品"));
    ASSERT_TRUE(Settle());
  }

  QTemporaryDir dir_;
  std::string folder_;
  std::shared_ptr<RecordedDialogs> dialogs_;
  std::shared_ptr<Dialogs> previousDialogs_;
};

TEST_F(LibraryWindowTest, ShowsThePicksWithTheirChangeThenEverythingRecorded) {
  FillLibrary();
  Open();
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("选品库"));
  // The newest pick first, then the two of the first day (newest recorded first).
  EXPECT_EQ(Ids(), (QStringList{"104", "102", "101"}));
  EXPECT_EQ(Status(), QStringLiteral("我的选品：已列出 3 件"));
  // 101's latest price of 45.00 and rate of 25 against its day-one pick at 59.00 and 20 give
  // changes of -14.00 and +5.00. The count is 3 for three days of sightings, and rates show with
  // two decimals.
  const std::pair<const char*, const char*> cells101[] = {{"商品标题", "纯棉T恤 男款"},
                                                          {"店铺", "棉麻小铺"},
                                                          {"价格", "45.00"},
                                                          {"佣金比率", "25.00"},
                                                          {"首次发现", "2024-03-01 09:30"},
                                                          {"最近发现", "2024-03-03 09:30"},
                                                          {"次数", "3"},
                                                          {"加入时价格", "59.00"},
                                                          {"价格变化", "-14.00"},
                                                          {"加入时佣金比率", "20.00"},
                                                          {"佣金比率变化", "+5.00"},
                                                          {"月销量", "120"}};
  for (const auto& [title, cell] : cells101) {
    EXPECT_EQ(Cell("101", QString::fromUtf8(title)), QString::fromUtf8(cell)) << title;
  }
  // Picked after its only sighting, so its price at pick time and now are equal.
  EXPECT_EQ(Cell("104", QStringLiteral("价格变化")), QStringLiteral("0.00"));

  ShowEverything();
  // The everything view has no pick columns, leaving 9.
  EXPECT_EQ(List()->model()->columnCount(), 9);
  EXPECT_EQ(SortedIds(), (QStringList{"101", "102", "103", "104", "105", "201"}));
  EXPECT_EQ(Status(), QStringLiteral("全部已采集商品：已列出 6 件"));

  // Back to the picks: the list returns to its three items.
  real_input::Click(Child<QRadioButton>("单选框_我的选品"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Ids().size(), 3);
}

TEST_F(LibraryWindowTest, EveryControlHasAHumanNameAndTheKeyboardReachesThem) {
  FillLibrary();
  Open();
  for (QWidget* control : Window()->findChildren<QWidget*>()) {
    // Qt's own parts (a spin box's edit line) are named through their control.
    if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus || control->objectName().isEmpty() ||
        control->objectName().startsWith(QStringLiteral("qt_"))) {
      continue;
    }
    // Every visible, focusable, named control must expose an accessible name that is neither empty
    // nor just its object name.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    const QString name = accessible->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
    EXPECT_NE(name, control->objectName()) << control->objectName().toStdString();
  }
  // The chart is checked for a name on its own as well.
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(Chart())->text(QAccessible::Name).isEmpty());

  // Tab from the find box to its button, then on through the range boxes.
  QLineEdit* find = Child<QLineEdit>("编辑框_查找");
  real_input::Click(find);
  real_input::Key(find, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>("按钮_查找"));
  real_input::Key(find, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>("编辑框_价格从"));

  // Esc closes the window.
  QPointer<QWidget> window = Window();
  real_input::Key(window, Qt::Key_Escape);
  // The QPointer only turns null once the window is deleted, so Esc must destroy the window, not
  // just hide it.
  EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
}

TEST_F(LibraryWindowTest, FindsByTextRangesAndRecentDays) {
  FillLibrary();
  Open();
  ShowEverything();
  struct Case {
    const char* what;
    const char* text;
    const char* priceFrom;
    const char* priceTo;
    const char* rateFrom;
    const char* days;
    QStringList ids;
  };
  // The expected sets follow from the latest figures. The price range 40 to 60 keeps 101 (45.00)
  // and 201 (59.00) but not 103 (39.90). A rate from 20 keeps 101 (25), 103 (30) and 201 (50).
  // Within one day of the clock only the day-three arrivals 105 and 201 remain. A days value of 0
  // puts no limit on days, since the other cases still include day-one items.
  const Case cases[] = {
      {"text in titles", "耳机", "", "", "", "0", {"102", "201"}},
      {"text in a shop", "精品屋", "", "", "", "0", {"104"}},
      {"price range", "", "40", "60", "", "0", {"101", "201"}},
      {"rate from", "", "", "", "20", "0", {"101", "103", "201"}},
      {"first seen within a day", "", "", "", "", "1", {"105", "201"}},
      {"first seen within two days", "", "", "", "", "2", {"104", "105", "201"}},
      {"text and price", "耳机", "", "100", "", "0", {"201"}},
      {"nothing", "没有这种商品", "", "", "", "0", {}},
  };
  for (const Case& c : cases) {
    // Every box is retyped in each case, with empty text clearing it, so no filter carries over
    // from the previous case.
    real_input::Retype(Child<QLineEdit>("编辑框_价格从"), QString::fromUtf8(c.priceFrom));
    real_input::Retype(Child<QLineEdit>("编辑框_价格至"), QString::fromUtf8(c.priceTo));
    real_input::Retype(Child<QLineEdit>("编辑框_佣金比率从"), QString::fromUtf8(c.rateFrom));
    real_input::Retype(Child<QSpinBox>("数字框_最近天数"), QString::fromUtf8(c.days));
    real_input::Retype(Child<QLineEdit>("编辑框_查找"), QString::fromUtf8(c.text));
    real_input::Key(Window(), Qt::Key_Return);  // Enter in the find box finds
    ASSERT_TRUE(Settle()) << c.what;
    EXPECT_EQ(SortedIds(), c.ids) << c.what;
  }
  // The status left by the last case, which found nothing.
  EXPECT_EQ(Status(), QStringLiteral("没有找到符合条件的商品"));

  // Two finds in a row: only the second one's rows are shown.
  real_input::Retype(Child<QLineEdit>("编辑框_查找"), QStringLiteral("杯"));
  real_input::Key(Window(), Qt::Key_Return);
  real_input::Retype(Child<QLineEdit>("编辑框_查找"), QStringLiteral("书包"));
  // The button starts the second find while the first may still be running; only the second find's
  // rows may be listed.
  real_input::Click(Child<QPushButton>("按钮_查找"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Ids(), QStringList{"105"});
}

TEST_F(LibraryWindowTest, AHeaderClickSortsByThatColumnBothWays) {
  FillLibrary();
  Open();
  ShowEverything();
  QHeaderView* header = List()->horizontalHeader();
  const int price = ColumnOf(QStringLiteral("价格"));
  // The first click's direction is not assumed. It is read from the header's sort indicator, and
  // the second click must reverse the order.
  for (int click = 0; click < 2; ++click) {
    real_input::ClickHeaderSection(List(), price);
    ASSERT_TRUE(Settle());
    const bool ascending = header->sortIndicatorOrder() == Qt::AscendingOrder;
    EXPECT_EQ(header->sortIndicatorSection(), price);
    // The six latest prices. 129.00 comes after 89.00, so they are ordered as numbers, not as
    // text.
    QStringList expected = {"39.90", "45.00", "59.00", "89.00", "129.00", "189.00"};
    if (!ascending) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(Column(QStringLiteral("价格")), expected) << "click " << click;
  }
  // A text column sorts too: shops in the order the library keeps them.
  real_input::ClickHeaderSection(List(), ColumnOf(QStringLiteral("商品ID")));
  ASSERT_TRUE(Settle());
  QStringList ids = {"101", "102", "103", "104", "105", "201"};
  // All ids here have three digits, so text order and numeric order agree.
  if (header->sortIndicatorOrder() == Qt::DescendingOrder) std::reverse(ids.begin(), ids.end());
  EXPECT_EQ(Ids(), ids);
}

TEST_F(LibraryWindowTest, ChoosingARowDrawsItsHistory) {
  FillLibrary();
  Open();
  // Nothing is chosen yet, so the chart starts empty.
  EXPECT_TRUE(Chart()->PricePoints().empty());
  // Column 1 is clicked to choose the row. The chart fills later, so the test waits for 101's
  // three sightings.
  real_input::ClickCell(List(), RowOf("101"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Chart()->PricePoints().size() == 3; }));
  const LibrarySeconds d1 = ToLibrarySeconds(kDay1), d2 = ToLibrarySeconds(kDay2), d3 = ToLibrarySeconds(kDay3);
  // One point per sighting, at its batch time, with the recorded price text read as a number.
  EXPECT_EQ(Chart()->PricePoints(), (std::vector<ChartPoint>{{d1, 59.0}, {d2, 49.0}, {d3, 45.0}}));
  EXPECT_EQ(Chart()->RatePoints(), (std::vector<ChartPoint>{{d1, 20.0}, {d2, 25.0}, {d3, 25.0}}));
  EXPECT_EQ(Chart()->Title(), QStringLiteral("纯棉T恤 男款"));
  // The accessible description spells out the first and the last price.
  EXPECT_TRUE(Chart()->accessibleDescription().contains(QStringLiteral("价格从 59.00 元到 45.00 元")));

  // The arrow key moves to the row above (102): its two sightings.
  real_input::Key(List(), Qt::Key_Up);
  ASSERT_TRUE(WaitUntil([&] { return Chart()->Title() == QStringLiteral("蓝牙耳机 降噪"); }));
  // 102 was not seen on day two, so it has only two points.
  EXPECT_EQ(Chart()->PricePoints(), (std::vector<ChartPoint>{{d1, 199.0}, {d3, 189.0}}));
}

TEST_F(LibraryWindowTest, DeleteRemovesAPickAndPicksChangedElsewhereAreShown) {
  FillLibrary();
  Open();
  real_input::ClickCell(List(), RowOf("102"), 1);
  real_input::Key(List(), Qt::Key_Delete);
  // The wait needs both the shorter list and a status that is no longer busy.
  ASSERT_TRUE(WaitUntil([&] { return Ids().size() == 2 && !Status().startsWith(QStringLiteral("正在")); }));
  EXPECT_EQ(Ids(), (QStringList{"104", "101"}));
  // The status reports the removal together with the refreshed count.
  EXPECT_EQ(Status(), QStringLiteral("已移出选品库：蓝牙耳机 降噪；我的选品：已列出 2 件"));
  {
    // A separate reader confirms the removal in the file, not only on screen.
    LibraryReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(folder_, error));
    FindQuery picks;
    picks.picksOnly = true;
    EXPECT_EQ(reader.Find(picks).size(), 2u);
  }
  // "移出选品库" on an item that is not picked says so and changes nothing.
  ShowEverything();
  real_input::ClickCell(List(), RowOf("103"), 1);
  real_input::Click(Child<QPushButton>("按钮_移出选品库"));
  // Checked without Settle: this status is expected right after the click.
  EXPECT_EQ(Status(), QStringLiteral("这件商品不在选品库中"));

  // A pick made from a result list shows once the window is told.
  real_input::Click(Child<QRadioButton>("单选框_我的选品"));
  ASSERT_TRUE(Settle());
  Pick(201, kAfterDay3, ListKind::kHighCommission);
  // Once the window is notified, the wait below expects the list to grow to three.
  LibraryPicksChanged();
  ASSERT_TRUE(WaitUntil([&] { return Ids().size() == 3; }));
  EXPECT_TRUE(Ids().contains("201"));
}

TEST_F(LibraryWindowTest, OpensTheChosenItemsPage) {
  FillLibrary();
  Open();
  real_input::Click(Child<QPushButton>("按钮_打开商品页"));
  // With nothing chosen, the button only reports that a row must be chosen.
  EXPECT_EQ(Status(), QStringLiteral("请先在列表中选择一件商品"));
  // The double click opens 101's page, which is the first recorded open.
  real_input::DoubleClickCell(List(), RowOf("101"), 1);
  ShowEverything();
  real_input::ClickCell(List(), RowOf("201"), 1);
  real_input::Click(Child<QPushButton>("按钮_打开商品页"));
  const std::vector<RecordedDialogs::Call> opens = dialogs_->CallsOf(RecordedDialogs::Kind::Open);
  ASSERT_EQ(opens.size(), 2u);
  // The union item and the high-commission item open pages at different addresses, each ending in
  // the item id.
  EXPECT_EQ(opens[0].text, "https://detail.tmall.com/item.htm?id=101");
  EXPECT_EQ(opens[1].text, "https://item.taobao.com/item.htm?id=201");
}

TEST_F(LibraryWindowTest, ExportsTheWholeFindAsCsvAndWorkbook) {
  FillLibrary();
  Open();
  const std::string csv = folder_ + "/选品.csv";
  // The queued answer gives the path and the index of the chosen file type. In the offered list
  // checked below, 1 is CSV and 0 is the workbook.
  dialogs_->QueueSaveFile(csv, 1);
  real_input::Click(Child<QPushButton>("按钮_导出表格"));
  ASSERT_TRUE(WaitUntil([&] { return Status() == QStringLiteral("保存成功！"); }, 10000)) << Status().toStdString();
  std::ifstream in(csv, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string titles =
      "商品ID,商品标题,店铺,价格,加入时价格,价格变化,佣金比率,加入时佣金比率,佣金比率变化,月销量,首次发现,最近发现,"
      "次数,加入时间\r\n";
  // The expected CSV has a UTF-8 byte-order mark, CRLF line ends and two-decimal figures, with the
  // picks in the list's order 104, 102, 101. A rise is exported without a plus sign, so 102's rate
  // going from 6 to 8 is written 2.00.
  EXPECT_EQ(bytes.str(), "\xEF\xBB\xBF" + titles +
                             "104,连衣裙 夏季 雪纺,女装精品屋,129.00,129.00,0.00,15.00,15.00,0.00,120,2024-03-02 09:30,"
                             "2024-03-02 09:30,1,2024-03-03 10:30\r\n"
                             "102,蓝牙耳机 降噪,耳机旗舰店,189.00,199.00,-10.00,8.00,6.00,2.00,120,2024-03-01 09:30,"
                             "2024-03-03 09:30,2,2024-03-01 09:30\r\n"
                             "101,纯棉T恤 男款,棉麻小铺,45.00,59.00,-14.00,25.00,20.00,5.00,120,2024-03-01 09:30,"
                             "2024-03-03 09:30,3,2024-03-01 09:30\r\n");
  const std::vector<RecordedDialogs::Call> asked = dialogs_->CallsOf(RecordedDialogs::Kind::SaveFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].offeredTypes, (std::vector<Text>{Gbk("Excel 工作簿 (*.xlsx)"), Gbk("CSV 文件 (*.csv)")}));

  // Everything recorded, as a workbook: numbers stay numbers.
  ShowEverything();
  const std::string xlsx = folder_ + "/全部.xlsx";
  dialogs_->QueueSaveFile(xlsx, 0);
  real_input::Click(Child<QPushButton>("按钮_导出表格"));
  ASSERT_TRUE(WaitUntil([&] { return Status() == QStringLiteral("保存成功！"); }, 10000)) << Status().toStdString();
  const std::vector<std::string> lines = export_test::ReadWorkbook(xlsx, "--csv");
  // A header line and the six recorded items.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "商品ID,商品标题,店铺,价格,佣金比率,月销量,首次发现,最近发现,次数");
  // The workbook reads back 39.90 as 39.9 and the rate 30 without decimals, so figures are stored
  // as numbers rather than text.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "103,保温杯 不锈钢,杯子生活馆,39.9,30,120,2024-03-01 09:30,"
                      "2024-03-01 09:30,1"),
            lines.end());

  // A file that cannot be written.
  dialogs_->QueueSaveFile(folder_ + "/没有这个文件夹/x.csv", 1);
  real_input::Click(Child<QPushButton>("按钮_导出表格"));
  // The failure is reported in the status instead of through a dialog.
  EXPECT_TRUE(WaitUntil([&] { return Status() == QStringLiteral("保存失败！"); }, 10000)) << Status().toStdString();
}

TEST_F(LibraryWindowTest, AMissingLibrarySaysSoAndIsFoundOnceMade) {
  Open();
  // With no library file the window still opens, reports the problem and lists nothing.
  EXPECT_TRUE(Status().startsWith(QStringLiteral("无法读取选品库"))) << Status().toStdString();
  EXPECT_EQ(List()->model()->rowCount(), 0);
  FillLibrary();
  // Find reads the folder again, so a library made after the window opened is found without
  // reopening it.
  real_input::Click(Child<QPushButton>("按钮_查找"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Ids().size(), 3);
}

TEST_F(LibraryWindowTest, RowsAreFetchedAPageAtATimeAsTheListScrolls) {
  std::vector<std::vector<Text>> rows;
  for (int k = 1; k <= 450; ++k) rows.push_back(UnionRow(std::to_string(1000 + k), "商品 " + std::to_string(k), "店"));
  Record(ListKind::kUnion, kDay1, std::move(rows));
  Open();
  ShowEverything();
  // Only the first page of 200 rows is loaded, and the status says that scrolling reads more.
  EXPECT_EQ(List()->model()->rowCount(), 200);
  EXPECT_EQ(Status(), QStringLiteral("全部已采集商品：已列出 200 件，向下滚动读取更多"));
  real_input::ClickCell(List(), 0, 1);
  for (int expected : {400, 450}) {
    // Ctrl+End goes to the last loaded row, which makes the view fetch the next page: 400 rows,
    // then the last 50.
    real_input::Key(List(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return List()->model()->rowCount() == expected; })) << expected;
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(Status(), QStringLiteral("全部已采集商品：已列出 450 件"));
  QStringList ids = Ids();
  ids.removeDuplicates();
  // 450 distinct ids, so no page repeats a row or skips one.
  EXPECT_EQ(ids.size(), 450);
}

}  // namespace
