// The output log of the high-commission page: line format, timestamps,
// the clearing rule at 10,000 GBK bytes, and lines from a worker.
#include "highcommission/output_log.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <atomic>

#include "app/window_inventory.h"
#include "text/clock.h"
#include "ui/edit_control.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/worker.h"

namespace {

// Each test starts with a Qt application and a fresh main window with its output log bound. The
// clock is fixed at 9:05:00, so every timestamp in a test is the same known text until SetAt
// changes it.
class OutputLogTest : public ::testing::Test {
 protected:
  // The Qt application must exist before any widget is made, and BindOutputLog runs on the window
  // before the edit control is looked up. The assert stops the test if that control's widget is
  // not a QPlainTextEdit, since later checks read its cursor and document.
  void SetUp() override {
    EnsureQtApplication();
    SetAt(9, 5, 0);
    ClearWindowCreatedHandlers();
    main_ = CreateWindow(WindowKind::Main);
    BindOutputLog(main_);
    log_ = EditControl(main_, "编辑框_输出");
    box_ = WidgetAs<QPlainTextEdit>(log_.ref());
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    delete WidgetAs<QWidget>(main_.ref());
    // Resetting the clock after the window is deleted keeps the fixed clock from reaching later
    // tests.
    SetClock(nullptr);
  }
  // The lambda copies the three values, so it stays valid after SetAt returns.
  static void SetAt(int hour, int minute, int second) {
    SetClock([=] { return LocalTime{2016, 6, 25, hour, minute, second}; });
  }
  // Expected lines are built with LogTimestamp at call time, so they follow whatever clock SetAt
  // last set.
  static Text Line(const Text& message) { return LogTimestamp() + Gbk("：★") + message + Gbk("★\r\n"); }

  Window main_;
  EditControl log_;
  QPlainTextEdit* box_ = nullptr;
};

// Zero parts are dropped from the end only. 9:05:00 loses its seconds, 18:00:00 its minutes and
// seconds, and 0:00:00 leaves the date alone. 0:00:01 keeps a zero hour and minute because a later
// part is nonzero.
TEST_F(OutputLogTest, TimestampLeavesOutTrailingZeroParts) {
  struct Case {
    int hour, minute, second;
    const char* stamp;
  };
  const Case cases[] = {
      {9, 5, 0, "2016年6月25日9时5分"},    {14, 0, 7, "2016年6月25日14时0分7秒"},
      {18, 0, 0, "2016年6月25日18时"},     {0, 0, 0, "2016年6月25日"},
      {0, 0, 1, "2016年6月25日0时0分1秒"}, {23, 59, 59, "2016年6月25日23时59分59秒"},
  };
  for (const Case& c : cases) {
    // Emptying the box first makes each case's text exactly one line.
    log_.SetText(Text());
    SetAt(c.hour, c.minute, c.second);
    AppendLogLine(Gbk("开始搜索"));
    EXPECT_EQ(log_.GetText(), Gbk(c.stamp) + Gbk("：★开始搜索★\r\n")) << c.stamp;
  }
}

TEST_F(OutputLogTest, LinesAppendAtTheEndWithTheCaretThere) {
  // The box is made small, so the 32 lines overflow it.
  box_->resize(300, 60);
  AppendLogLine(Gbk("第一行"));
  for (int i = 0; i < 30; ++i) AppendLogLine("x");
  AppendLogLine(Gbk("最后"));
  Text text = log_.GetText();
  EXPECT_EQ(text.substr(0, Line(Gbk("第一行")).size()), Line(Gbk("第一行")));
  EXPECT_EQ(text.substr(text.size() - Line(Gbk("最后")).size()), Line(Gbk("最后")));
  // QTextDocument::characterCount counts the closing paragraph separator, so characterCount() - 1
  // is the position after the last character: the caret sits at the very end.
  EXPECT_EQ(box_->textCursor().position(), box_->document()->characterCount() - 1);
}

TEST_F(OutputLogTest, MessageWithItsOwnLineBreaksIsWrittenUnchanged) {
  AppendLogLine(Gbk("第一段\r\n第二段\r\n"));
  EXPECT_EQ(log_.GetText(), LogTimestamp() + Gbk("：★第一段\r\n第二段\r\n★\r\n"));
}

TEST_F(OutputLogTest, ClearsOnlyPastTenThousandGbkBytes) {
  // overhead is the bytes of a line with an empty message. At 9:05 that is 19 bytes of stamp, 4
  // for "：★" and 4 for "★" plus CR LF, 27 in all. A message of kOutputLogLimit - 27 bytes
  // therefore fills the log to the limit exactly.
  const size_t overhead = Line("").size();
  // Exactly 10,000 bytes stay; 10,001 bytes empty the box, which then holds
  // only the line that reports the clearing.
  AppendLogLine(Text(kOutputLogLimit - overhead, 'x'));
  EXPECT_EQ(log_.GetText().size(), kOutputLogLimit);

  log_.SetText(Text());
  AppendLogLine(Text(kOutputLogLimit - overhead + 1, 'x'));
  EXPECT_EQ(log_.GetText(), Line(Gbk("内部定时清除记录完毕！")));

  // Chinese text counts two bytes a character, as GBK does: 9,999 bytes here,
  // far more in UTF-8, and nothing is cleared.
  log_.SetText(Text());
  // Halving rounds down, so 2 * characters is at most kOutputLogLimit - overhead - 1, and the log
  // stays at least one byte under the limit.
  size_t characters = (kOutputLogLimit - overhead - 1) / 2;
  Text chinese;
  for (size_t i = 0; i < characters; ++i) chinese += Gbk("中");
  AppendLogLine(chinese);
  // The size is overhead plus two bytes per 中, so Text length counts GBK bytes.
  EXPECT_EQ(log_.GetText().size(), overhead + 2 * characters);
  EXPECT_EQ(log_.GetText(), Line(chinese));
}

TEST_F(OutputLogTest, GrowingLogClearsAtTheLineThatCrossesTheLimit) {
  const Text message(100, 'y');
  // expected follows the log's byte count line by line. With 127-byte lines (27 of framing plus
  // 100), 78 lines make 9,906 bytes and the 79th (i = 78) would make 10,033, so that line clears.
  // Counting then resumes from the clearing line's own size.
  size_t expected = 0;
  for (int i = 0; i < 200; ++i) {
    AppendLogLine(message);
    expected += Line(message).size();
    if (expected > kOutputLogLimit) {
      EXPECT_EQ(log_.GetText(), Line(Gbk("内部定时清除记录完毕！"))) << "line " << i;
      expected = Line(Gbk("内部定时清除记录完毕！")).size();
    } else {
      ASSERT_EQ(log_.GetText().size(), expected) << "line " << i;
    }
  }
}

// The appends come from a worker. 85 lines of 117 bytes make 9,945, and the 86th would make
// 10,062, so that line clears. The 22-byte clearing text makes a 49-byte line, and 49 + 64 × 117 =
// 7,537 stays under the limit, so there is exactly one clearing.
TEST_F(OutputLogTest, WorkerLinesArriveAndTheRuleRunsOnTheWindowThread) {
  std::atomic<int> written{0};
  WorkerHandle worker = StartWorker([&](int64_t) {
    for (int i = 0; i < 150; ++i) {
      AppendLogLine(Text(90, 'w'));
      ++written;
    }
  });
  ASSERT_TRUE(WaitUntil([&] { return worker.Finished(); }, 10000));
  EXPECT_EQ(written.load(), 150);
  // 150 lines of 117 bytes cross the limit once, at line 86; 64 follow
  // the clearing line.
  const size_t lineSize = Line(Text(90, 'w')).size();
  EXPECT_EQ(log_.GetText().size(), Line(Gbk("内部定时清除记录完毕！")).size() + 64 * lineSize);
  EXPECT_EQ(log_.GetText().substr(0, Line(Gbk("内部定时清除记录完毕！")).size()), Line(Gbk("内部定时清除记录完毕！")));
}

TEST_F(OutputLogTest, NothingHappensOnceTheWindowIsGone) {
  // Appending after the window is gone, from this thread and from a worker, must return without
  // effect; the test needs both calls to come back and the worker to finish.
  delete WidgetAs<QWidget>(main_.ref());
  AppendLogLine(Gbk("无处可写"));
  WorkerHandle worker = StartWorker([](int64_t) { AppendLogLine(Gbk("也无处可写")); });
  ASSERT_TRUE(WaitUntil([&] { return worker.Finished(); }));
  EXPECT_FALSE(main_.IsOpen());
}

}  // namespace

namespace {

// The line itself needs no window: stamp, "：★", the message as given (its
// own line breaks included), "★", CR LF.
TEST(LogLineTest, FramesTheMessageWithoutTouchingIt) {
  EXPECT_EQ(LogLine(Gbk("2016年6月25日9时5分"), Gbk("开始搜索")), Gbk("2016年6月25日9时5分：★开始搜索★\r\n"));
  // Even with an empty stamp and message, the framing is written in full.
  EXPECT_EQ(LogLine(Text(), Text()), Gbk("：★★\r\n"));
  EXPECT_EQ(LogLine("t", "a\r\nb"), "t" + Gbk("：★") + "a\r\nb" + Gbk("★\r\n"));
}

}  // namespace
