// Timings of the result list tools at the size marketers reach: 100,000
// items on the real MainWindow (offscreen). Disabled by default; run with
// --gtest_also_run_disabled_tests --gtest_filter='*Timing*' to print them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <filesystem>

#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "text/codepage.h"
#include "text/text_ops.h"
#include "ui/button_control.h"
#include "ui/dialogs.h"
#include "ui/edit_control.h"
#include "ui/list_control.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/recorded_dialogs.h"
#include "ui/whole_file.h"
#include "union/union_state.h"

namespace {

// Times the result list's restore, keyword filter, four range filters, export and header sorts on
// the program's main window, using kItems rows placed in the union snapshot. SetUp replaces any
// program state, rebinds the window handlers, creates and shows the main window, fills the
// snapshot and enables the restore button. The test then drives the window only by clicking named
// buttons and triggering named menu entries. Each step restarts one QElapsedTimer and prints its
// milliseconds and row count through Report, and each step also checks the rows it leaves, so a
// step that is fast but wrong still fails.
constexpr int kItems = 100000;

class ResultsTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    dialogs_ = std::make_shared<RecordedDialogs>();
    // Dialogs are recorded, so the export's folder question is answered by the path queued before
    // it rather than shown.
    InstallDialogs(dialogs_);
    // A state left by an earlier test in the same process is released so each run starts from a
    // new one.
    if (ProgramStateExists()) ReleaseProgramState();
    CreateProgramState();
    ClearWindowCreatedHandlers();
    BindWindows();
    main_ = CreateWindow(WindowKind::Main);
    widget_ = WidgetAs<QWidget>(main_.ref());
    ASSERT_NE(widget_, nullptr);
    widget_->show();
    QCoreApplication::processEvents();
    // Titles and figures spread so every filter keeps a share of the items.
    std::vector<std::vector<Text>> rows;
    rows.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
      const std::string n = std::to_string(i);
      // Row i takes its figures from cycles of different lengths, so that every range filter keeps
      // some rows and drops others. For example, row 1234 gets title number 237 (1234 % 997) and
      // price 34.90 (1234 % 150).
      rows.push_back({Gbk(n), Gbk("店主" + n), Gbk("商品标题 款式" + std::to_string(i % 997) + " 手机配件"), n,
                      std::to_string(i % 300), std::to_string(i % 200) + ".5", std::to_string(i % 5000),
                      std::to_string(i % 150) + ".90", std::to_string(i % 120), std::to_string(i % 50),
                      "https://detail.tmall.com/item.htm?id=" + n, "https://img.example/" + n + ".jpg",
                      std::to_string(i % 100)});
    }
    // The rows go into the snapshot only; the first timed step is the restore button bringing them
    // into the list.
    TakeUnionSnapshot(CurrentUnionState().snapshot, rows, true);
    // The restore button is enabled before the test clicks it, since it is the first button the
    // test uses.
    ButtonControl(main_, "按钮_还原数据").SetEnabled(true);
  }
  void TearDown() override {
    delete widget_;
    QCoreApplication::processEvents();
    ClearWindowCreatedHandlers();
  }
  void Click(const char* name) { QMetaObject::invokeMethod(widget_->findChild<QWidget*>(name), "click"); }
  void Trigger(const char* menu, const char* entry) {
    widget_->findChild<QMenu*>(menu)->findChild<QAction*>(entry)->trigger();
  }
  ListControl list() { return ListControl(main_, "超级列表框_采集信息"); }
  void Report(const char* what, qint64 ms, int rows) {
    // The step name is padded to 44 characters and the milliseconds to 6, so the printed lines
    // line up.
    std::printf("[timing] %-44s %6lld ms (%d rows)\n", what, static_cast<long long>(ms), rows);
  }

  std::shared_ptr<RecordedDialogs> dialogs_;
  Window main_;
  QWidget* widget_ = nullptr;
};

TEST_F(ResultsTiming, DISABLED_FilterRestoreExportAndSortAt100000Items) {
  QElapsedTimer timer;
  timer.start();
  Click("按钮_还原数据");
  Report("restore", timer.elapsed(), list().RowCount());
  ASSERT_EQ(list().RowCount(), kItems);

  std::string keywords;
  // Builds 50 keywords, 款式900 to 款式949, each followed by a space and joined by CRLF. Titles cycle
  // through 997 numbers, so about 50 rows in every 997 carry one of them, and the count must land
  // strictly between zero and kItems.
  for (int k = 0; k < 50; ++k) keywords += (k ? "\r\n" : "") + std::string("款式") + std::to_string(900 + k) + " ";
  EditControl(main_, "编辑框_过滤关键词").SetText(Gbk(keywords));
  timer.restart();
  Click("按钮_一键过滤");
  Report("keyword filter, 50 keywords", timer.elapsed(), list().RowCount());
  EXPECT_LT(list().RowCount(), kItems);
  EXPECT_GT(list().RowCount(), 0);

  struct Mode {
    const char* radio;
    const char* what;
  };
  for (const Mode& mode :
       {Mode{"单选框_过滤_佣金过滤", "amount filter: commission"},
        Mode{"单选框_过滤_支出过滤", "amount filter: payout"},
        Mode{"单选框_过滤_佣金加支出过滤", "amount filter: both"}, Mode{"单选框_过滤_天数过滤", "day filter"}}) {
    ButtonControl(main_, mode.radio).SetTicked(true);
    // The list is emptied first, so the count can only reach expected through rows that this
    // filter adds.
    list().DeleteAllRows();
    // Done when the worker's last slice has landed: the count stops moving
    // at the number of items in range, which is checked against the rules.
    size_t expected = 0;
    const UnionSnapshot& s = CurrentUnionState().snapshot;
    for (int i = 0; i < kItems; ++i) {
      const int64_t a = ToInt64(s.Cell(i, kUnionCommissionColumn)), p = ToInt64(s.Cell(i, kUnionCommissionPaidColumn)),
                    d = ToInt64(s.Cell(i, kUnionDaysLeftColumn));
      // Both bounds are inclusive, so 38 and 98 count as in range; the "both" radio needs
      // commission and payout in range together.
      const bool inA = a >= 38 && a <= 98, inP = p >= 38 && p <= 98;
      if (std::string(mode.radio) == "单选框_过滤_佣金过滤") expected += inA;
      if (std::string(mode.radio) == "单选框_过滤_支出过滤") expected += inP;
      if (std::string(mode.radio) == "单选框_过滤_佣金加支出过滤") expected += inA && inP;
      if (std::string(mode.radio) == "单选框_过滤_天数过滤") expected += d >= 38 && d <= 98;
    }
    timer.restart();
    Click("按钮_一键去重复数据");
    // WaitUntil polls for up to 60000 ms, so the reported time also includes the delay before the
    // poll notices the final count.
    ASSERT_TRUE(WaitUntil([&] { return list().RowCount() == static_cast<int>(expected); }, 60000));
    Report(mode.what, timer.elapsed(), list().RowCount());
  }

  // Restoring first makes the export write all kItems rows rather than the last filter's result.
  Click("按钮_还原数据");
  // The process id in the folder name keeps concurrent runs apart.
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("marvane_timing_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  dialogs_->QueueFolder(Gbk(folder.string()));
  timer.restart();
  Trigger("右键1", "导出");
  Report("export", timer.elapsed(), list().RowCount());
  std::optional<Bytes> written;
  // Reads whatever file the folder holds; the export is expected to leave exactly one.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) written = ReadWholeFile(entry.path());
  ASSERT_TRUE(written.has_value());
  // Exactly kItems newlines means one line per row and nothing beyond.
  EXPECT_EQ(std::count(written->begin(), written->end(), '\n'), kItems);
  std::filesystem::remove_all(folder);

  timer.restart();
  // Column 7 holds i % 150 followed by ".90". A numeric sort puts 0.90 first and, reversed, 149.90
  // first; a text sort reversed would put "99.90" first instead.
  list().SortByColumn(7, false);
  Report("sort by 单价 (number)", timer.elapsed(), list().RowCount());
  EXPECT_EQ(list().Cell(0, 7), "0.90");
  timer.restart();
  list().SortByColumn(7, true);
  Report("sort by 单价 reversed", timer.elapsed(), list().RowCount());
  EXPECT_EQ(list().Cell(0, 7), "149.90");
  timer.restart();
  // The owner names are text, so this sort is timed without checking its result.
  list().SortByColumn(1, false);
  Report("sort by 店主名 (Chinese text)", timer.elapsed(), list().RowCount());
}

}  // namespace
