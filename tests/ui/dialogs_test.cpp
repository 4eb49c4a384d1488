// The dialogs seam: the recorder that tests script, the free functions that
// feature code calls (also from workers), and the Qt clipboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ui/qt_application.h"
#include "ui/qt_dialogs.h"
#include "ui/recorded_dialogs.h"
#include "ui/worker.h"

namespace {

using Kind = RecordedDialogs::Kind;

// Each test installs a fresh recorder as the dialogs the free functions use and puts back the
// replaced one in TearDown. Remembered export folders are forgotten on both sides, so no test sees
// another's folders.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    recorder_ = std::make_shared<RecordedDialogs>();
    previous_ = InstallDialogs(recorder_);
    ForgetFolders();
  }
  void TearDown() override {
    InstallDialogs(previous_);
    ForgetFolders();
  }
  static void ForgetFolders() { ForgetExportFolders(); }

  std::shared_ptr<RecordedDialogs> recorder_;
  std::shared_ptr<Dialogs> previous_;
};

TEST_F(DialogsTest, MessagesCarryTheDefaultCaptionUnlessTheyNameOne) {
  ShowMessage(Gbk("已复制"));
  ShowMessage(Gbk("发生错误！"), Gbk("请重试！"), MessageIcon::Error);
  std::vector<RecordedDialogs::Call> calls = recorder_->CallsOf(Kind::Message);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, Gbk("已复制"));
  // With no caption given, a message takes the default caption and no icon.
  EXPECT_EQ(calls[0].caption, Gbk("信息："));
  EXPECT_EQ(calls[0].icon, MessageIcon::None);
  EXPECT_EQ(calls[1].caption, Gbk("请重试！"));
  EXPECT_EQ(calls[1].icon, MessageIcon::Error);
}

TEST_F(DialogsTest, QuestionsAndFolderChooserAnswerAsScripted) {
  // Scripted answers are queued and used in order: one Yes and one folder.
  recorder_->QueueAnswer(true);
  recorder_->QueueFolder("/tmp/출력 📁");
  EXPECT_TRUE(AskYesNo(Gbk("保存成功是否查看？"), Gbk("成功")));
  // The question queue is now empty, so the answer is No.
  EXPECT_FALSE(AskYesNo(Gbk("发现有同类，是否替换覆盖？"), DefaultMessageCaption()));  // queue empty: No
  EXPECT_EQ(ChooseFolder(Gbk("请选择保存位置！"), ExportKind::AddressList),
            FilePath("/tmp/출력 📁"));  // the file system's bytes, as queued
  // With the folder queue empty, the chooser returns an empty path, as a cancel does.
  EXPECT_TRUE(ChooseFolder(Gbk("请选择保存位置！"), ExportKind::AddressList).empty());  // cancelled
  EXPECT_TRUE(OpenUrlOrFile("https://detail.tmall.com/item.htm?id=1"));
  SetClipboardText("a\r\nb\r\n");
  EXPECT_EQ(GetClipboardText(), "a\r\nb\r\n");

  std::vector<RecordedDialogs::Call> calls = recorder_->Calls();
  // There are seven calls in order: two questions, two folder choosers, one open, one clipboard
  // write and one clipboard read.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].kind, Kind::Question);
  EXPECT_EQ(calls[0].caption, Gbk("成功"));
  EXPECT_EQ(calls[2].kind, Kind::Folder);
  EXPECT_EQ(calls[2].text, Gbk("请选择保存位置！"));
  EXPECT_EQ(calls[4].kind, Kind::Open);
  EXPECT_EQ(calls[4].text, "https://detail.tmall.com/item.htm?id=1");
  EXPECT_EQ(calls[5].kind, Kind::ClipboardWrite);
  EXPECT_EQ(recorder_->Clipboard(), "a\r\nb\r\n");
}

// Each type is a description and a suffix, offered by the chooser as "description (*.suffix)".
const std::vector<SaveFileType> kTableTypes = {{Gbk("Excel 工作簿"), "xlsx"}, {Gbk("CSV 文件"), "csv"}};

TEST_F(DialogsTest, SaveFileChooserAndOpenedFilesKeepTheFileSystemsPath) {
  recorder_->QueueSaveFile("/tmp/출력 📁/高佣金_2016年6月25日.csv");
  EXPECT_EQ(ChooseSaveFile(Gbk("导出表格"), Gbk("高佣金_2016年6月25日.xlsx"), ExportKind::Table, kTableTypes).path,
            FilePath("/tmp/출력 📁/高佣金_2016年6月25日.csv"));
  EXPECT_TRUE(ChooseSaveFile(Gbk("导出表格"), Gbk("高佣金_2016年6月25日.xlsx"), ExportKind::Table, kTableTypes)
                  .path.empty());  // cancelled
  EXPECT_TRUE(OpenUrlOrFile(FilePath("/tmp/출력 📁/a.txt")));
  const std::vector<RecordedDialogs::Call> saves = recorder_->CallsOf(Kind::SaveFile);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0].text, Gbk("导出表格"));
  // The suggested file name is recorded in the call's caption field.
  EXPECT_EQ(saves[0].caption, Gbk("高佣金_2016年6月25日.xlsx"));
  EXPECT_EQ(saves[0].offeredTypes, (std::vector<Text>{Gbk("Excel 工作簿 (*.xlsx)"), Gbk("CSV 文件 (*.csv)")}));
  const std::vector<RecordedDialogs::Call> opened = recorder_->CallsOf(Kind::Open);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].text, "/tmp/출력 📁/a.txt");
}

// The suffix typed decides the type when it is one of the types offered
// (in any case); otherwise the type chosen does, and a name without any
// suffix gets the chosen type's.
TEST_F(DialogsTest, SaveFileTypeComesFromTheSuffixTypedElseFromTheTypeChosen) {
  // In "/d.x/表格" the only dot is in the folder, so the name has no suffix and chosen type 1 adds
  // ".csv". "/d/.表格" starts with a dot and also gets the chosen suffix. ".txt" is not offered, so
  // the name stays and the chosen type holds. "表格.xlsx.csv" is judged by its last suffix, csv.
  const struct {
    const char* typed;
    size_t chosen;
    const char* path;
    size_t type;
  } cases[] = {
      {"/d/表格.xlsx", 1, "/d/表格.xlsx", 0}, {"/d/表格.CSV", 0, "/d/表格.CSV", 1},
      {"/d/表格", 0, "/d/表格.xlsx", 0},      {"/d/表格", 1, "/d/表格.csv", 1},
      {"/d.x/表格", 1, "/d.x/表格.csv", 1},   {"/d/.表格", 0, "/d/.表格.xlsx", 0},
      {"/d/表格.txt", 1, "/d/表格.txt", 1},   {"/d/表格.xlsx.csv", 0, "/d/表格.xlsx.csv", 1},
  };
  for (const auto& c : cases) {
    // The second argument is the type the scripted user picks, as an index into kTableTypes.
    recorder_->QueueSaveFile(c.typed, c.chosen);
    const SaveFileAnswer answer = ChooseSaveFile(Gbk("导出表格"), Gbk("a.xlsx"), ExportKind::Table, kTableTypes);
    EXPECT_EQ(answer.path, FilePath(c.path)) << c.typed;
    EXPECT_EQ(answer.type, c.type) << c.typed;
  }
}

TEST_F(DialogsTest, EachKindOfExportOpensInTheFolderLastChosenForIt) {
  recorder_->QueueFolder("/data/地址");
  recorder_->QueueSaveFile("/data/表格/采集信息_1.xlsx");
  recorder_->QueueFolder("/data/排行");
  ChooseFolder(Gbk("请选择保存位置！"), ExportKind::AddressList);
  ChooseSaveFile(Gbk("导出表格"), Gbk("a.xlsx"), ExportKind::Table, kTableTypes);
  ChooseFolder(Gbk("请选择保存位置"), ExportKind::RankingKeywords);
  // Cancelled choosers keep the folder; kinds never chosen have none.
  ChooseFolder(Gbk("请选择保存位置！"), ExportKind::AddressList);
  ChooseSaveFile(Gbk("导出表格"), Gbk("b.xlsx"), ExportKind::Table, kTableTypes);
  ChooseFolder(Gbk("请选择保存位置"), ExportKind::RankingKeywords);
  ChooseFolder(Gbk("请选择保存位置"), ExportKind::SuggestionKeywords);
  ChooseFolder(Gbk("请选择保存位置！"), ExportKind::AddressList);

  std::vector<std::string> starts;
  for (const RecordedDialogs::Call& call : recorder_->Calls()) starts.push_back(call.startFolder.native());
  // The first three choosers find no folder yet for their kind. The next three open where their
  // kind last chose; for a table that is the saved file's folder. Suggestion keywords never chose
  // one, and the last address-list chooser still opens in /data/地址 because the cancelled one kept
  // it.
  EXPECT_EQ(starts, (std::vector<std::string>{"", "", "", "/data/地址", "/data/表格", "/data/排行", "", "/data/地址"}));
  EXPECT_EQ(LastExportFolder(ExportKind::Table), FilePath("/data/表格"));
}

TEST_F(DialogsTest, AnAddressThatCannotBeOpenedIsNamedInAnErrorBox) {
  // From here on, the recorder fails every open it is asked to do.
  recorder_->FailOpens(true);
  OpenAddressOrSayWhy("https://detail.tmall.com/item.htm?id=7");
  const auto messages = recorder_->CallsOf(Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("https://detail.tmall.com/item.htm?id=7"), std::string::npos);
  EXPECT_EQ(messages[0].icon, MessageIcon::Error);
  recorder_->FailOpens(false);
  OpenAddressOrSayWhy("https://detail.tmall.com/item.htm?id=8");
  // A successful open shows no message, so the count stays at one.
  EXPECT_EQ(recorder_->CallsOf(Kind::Message).size(), 1u);
}

// The desktop's opener as the program starts it: an xdg-open of our own on
// PATH that ends with `exitCode`, as a desktop without a browser does (3).
TEST_F(DialogsTest, AnOpenerThatFailsLaterIsReportedNamingTheAddress) {
  // The folder name carries the process id, so concurrent runs do not share the script.
  const std::string folder = ::testing::TempDir() + "opener_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const char* oldPath = std::getenv("PATH");
  const std::string keptPath = oldPath ? oldPath : "";
  for (int exitCode : {0, 3}) {
    SCOPED_TRACE(exitCode);
    const std::string opener = folder + "/xdg-open";
    {
      // The stream closes at the end of this block, so the script is complete on disk before it is
      // made executable and run.
      std::ofstream script(opener);
      script << "#!/bin/sh\necho \"$1\" > " << folder << "/opened\nexit " << exitCode << "\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    std::filesystem::remove(folder + "/opened");
    ::setenv("PATH", (folder + ":" + keptPath).c_str(), 1);
    QtDialogs dialogs;
    const bool started = dialogs.OpenInShell("https://detail.tmall.com/item.htm?id=9");
    ::setenv("PATH", keptPath.c_str(), 1);
    // OpenInShell reports a start even when the script exits with 3. The failure can only arrive
    // later, as a message through the installed dialogs.
    EXPECT_TRUE(started);
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(folder + "/opened"); }, 5000));
    if (exitCode != 0) {
      WaitUntil([&] { return !recorder_->CallsOf(Kind::Message).empty(); }, 5000);
    } else {
      // With exit code 0 no message is awaited, so events are served for 300 ms to let a late
      // report appear before checking that none did.
      ServeEvents(300);
    }
    std::ifstream opened(folder + "/opened");
    std::string line;
    std::getline(opened, line);
    // The script wrote its first argument, so this shows the address reached the opener whole.
    EXPECT_EQ(line, "https://detail.tmall.com/item.htm?id=9");
    const auto messages = recorder_->CallsOf(Kind::Message);
    if (exitCode == 0) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text, AddressNotOpenedMessage("https://detail.tmall.com/item.htm?id=9"));
      EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST_F(DialogsTest, WorkersReachTheDialogsButAnEndedWorkerShowsNothing) {
  std::atomic<bool> asked{false};
  WorkerHandle worker = StartWorker([&](int64_t) {
    ShowMessage(Gbk("完毕！"));
    asked = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return worker.Finished(); }));
  EXPECT_TRUE(asked.load());
  EXPECT_EQ(recorder_->CallsOf(Kind::Message).size(), 1u);

  std::atomic<bool> go{false};
  std::atomic<bool> afterMessage{false};
  WorkerHandle ended = StartWorker([&](int64_t) {
    while (!go) std::this_thread::yield();
    ShowMessage(Gbk("不该出现"));
    afterMessage = true;
  });
  ended.End();
  go = true;
  ASSERT_TRUE(WaitUntil([&] { return ended.Finished(); }));
  // The ended worker does not go past ShowMessage, and nothing is recorded.
  EXPECT_FALSE(afterMessage.load());
  EXPECT_EQ(recorder_->CallsOf(Kind::Message).size(), 1u);
}

TEST_F(DialogsTest, InstallingReturnsTheDialogsItReplaces) {
  auto other = std::make_shared<RecordedDialogs>();
  EXPECT_EQ(InstallDialogs(other), recorder_);
  EXPECT_EQ(CurrentDialogs(), other);
  EXPECT_EQ(InstallDialogs(recorder_), other);
}

TEST(QtDialogsTest, ClipboardKeepsChineseText) {
  EnsureQtApplication();
  QtDialogs dialogs;
  dialogs.WriteClipboard(Gbk("https://item.taobao.com/item.htm?id=1\r\n中文"));
  EXPECT_EQ(dialogs.ReadClipboard(), Gbk("https://item.taobao.com/item.htm?id=1\r\n中文"));
  // An empty address is not opened.
  EXPECT_FALSE(dialogs.OpenInShell(""));
  // A text that is no web address is never taken for a file.
  EXPECT_FALSE(dialogs.OpenInShell("/etc/passwd"));
  EXPECT_FALSE(dialogs.OpenFileInShell(FilePath()));
}

// The Qt save dialog, as a person uses it: it offers both types with the
// workbook chosen and the name given; choosing "CSV 文件" with the keyboard
// turns the name's suffix to ".csv", and a name typed without a suffix gets
// the chosen type's.
TEST(QtDialogsTest, SaveDialogOffersBothTypesAndTheNameFollowsTheTypeChosen) {
  EnsureQtApplication();
  const std::string folder = ::testing::TempDir() + "save_dialog_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  QStringList filters, namesShown;
  QString chosenFilter;
  bool driven = false;
  // ChooseSaveFilePath below runs the dialog modally, so this zero-delay timer fires inside the
  // dialog's own event loop and drives it as a user would.
  QTimer::singleShot(0, [&] {
    QFileDialog* dialog = nullptr;
    WaitUntil([&] {
      dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      return dialog && dialog->isVisible();
    });
    if (!dialog) return;
    filters = dialog->nameFilters();
    chosenFilter = dialog->selectedNameFilter();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // The name box and type list are found by the object names Qt gives the dialog's own widgets.
    // If either is missing, the dialog is rejected, driven stays false and the assertion below
    // fails.
    if (!name || !types) {
      dialog->reject();
      return;
    }
    namesShown << name->text();
    // Down in the type list picks the second type, CSV, and the shown name's suffix turns to .csv.
    QTest::keyClick(types, Qt::Key_Down);
    namesShown << name->text();
    name->setFocus();
    name->selectAll();
    // The whole name is replaced by "table" with no suffix, so the chosen CSV type adds .csv when
    // the dialog accepts.
    QTest::keyClicks(name, QStringLiteral("table"));
    QTest::keyClick(name, Qt::Key_Return);
    driven = true;
  });
  QtDialogs dialogs;
  const SaveFileAnswer answer =
      dialogs.ChooseSaveFilePath(Gbk("导出表格"), Gbk("高佣金_2016年6月25日.xlsx"), FilePath(folder), kTableTypes);
  // This is checked first, since if the timer never drove the dialog the values below mean
  // nothing.
  ASSERT_TRUE(driven);
  EXPECT_EQ(filters, (QStringList{QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("CSV 文件 (*.csv)")}));
  EXPECT_EQ(chosenFilter, QStringLiteral("Excel 工作簿 (*.xlsx)"));
  EXPECT_EQ(namesShown,
            (QStringList{QStringLiteral("高佣金_2016年6月25日.xlsx"), QStringLiteral("高佣金_2016年6月25日.csv")}));
  EXPECT_EQ(answer.path, FilePath(folder + "/table.csv"));
  EXPECT_EQ(answer.type, 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
