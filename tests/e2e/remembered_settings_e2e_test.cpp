// What the program remembers between runs, checked as a user meets it: set
// things with real input, end the run, start a new one from the same
// settings folder and find them again. Every test has a settings folder of
// its own, so none reads or writes the user's.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <fstream>

#include "app/library_window.h"
#include "app/remembered_settings.h"
#include "e2e/program_fixture.h"
#include "e2e/real_input.h"
#include "text/text.h"
#include "ui/dialogs.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "union/main_status.h"

namespace {

// A ProgramTest whose settings are remembered in a temporary folder of its own. Each run is ended
// by a save and a stop, and a new MainWindow is built against the same folder, so what one run
// sets is read back by the next.
class RememberedSettingsTest : public ProgramTest {
 protected:
  // The temporary folder must exist before anything is pointed at it. Export folders are forgotten
  // before the program starts, so each test begins with none in memory. FirstPaint leaves every
  // test body with the window as a user first sees it.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ForgetExportFolders();
    ProgramTest::SetUp();
    FirstPaint();
  }
  // Remembering is stopped before the base class closes the program. Export folders are forgotten
  // again afterwards, so the next test starts with neither.
  void TearDown() override {
    StopRememberingSettings();
    ProgramTest::TearDown();
    ForgetExportFolders();
  }
  // Runs before each MainWindow is built, including the ones RebuildMainWindow builds. This is how
  // remembering starts again after Restart stopped it, with the new run reading what the last one
  // wrote.
  void BeforeMainWindowIsBuilt() override { RememberSettings(Folder()); }

  // The settings live in a subfolder of the temporary one, so files put beside it (drop.txt,
  // library) are outside what the program reads. It also lets a test put a plain file where this
  // folder should be.
  QString Folder() const { return folder_.path() + QStringLiteral("/marvane"); }
  QString SettingsFile() const { return Folder() + QStringLiteral("/settings.json"); }
  QString KeywordsFile() const { return Folder() + QStringLiteral("/keywords.txt"); }

  // The run ends as closing MainWindow ends it (everything written), and a
  // new one starts.
  void Restart() {
    // Order matters. The save puts everything on disk. The stop keeps anything from writing
    // between runs. The forget clears export folders from memory, so the next run can only find
    // them through the saved file.
    SaveRememberedSettingsNow();
    StopRememberingSettings();
    ForgetExportFolders();
    Rebuild();
  }
  // A new run: MainWindow built and painted, as a user first sees it, and
  // the remembered keyword list listed after that paint.
  void Rebuild() {
    RebuildMainWindow();
    FirstPaint();
  }
  // The keyword list is only listed after the first paint, so repaint forces that paint now rather
  // than waiting for the event loop.
  void FirstPaint() {
    Find("MainWindow")->repaint();
    ASSERT_TRUE(WaitUntil([] { return RememberedKeywordsListed(); }));
  }
  // Missing parent folders are made first, so settings.json can be written into a Folder() that
  // was just removed. The file is flushed and closed when `file` leaves scope.
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Plain files only, sorted by name; used to find the copy kept beside a file that could not be
  // read.
  QStringList FilesBeside() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
  // The list fills after the first paint, so callers wait on this count instead of reading it
  // once.
  int CustomRows() const { return ListControl(mainWindow(), "超级列表框_自定义关键词").RowCount(); }

  QTemporaryDir folder_;
};

TEST_F(RememberedSettingsTest, EverythingSetComesBackAtTheNextStart) {
  auto* keyword = FindAs<QLineEdit>("编辑框_搜索内容");
  real_input::Type(keyword, QStringLiteral("连衣裙"));
  real_input::Retype(FindAs<QLineEdit>("编辑框_搜索页数"), QStringLiteral("3"));
  real_input::Click(Find("选择框_包邮"));
  real_input::ClickTab(FindAs<QTabWidget>("选择夹2"), 1);
  real_input::Type(Find("编辑框_过滤关键词"), QStringLiteral("红色"));
  real_input::ClickTab(FindAs<QTabWidget>("选择夹1"), 1);
  auto* sort = FindAs<QComboBox>("组合框1a");
  // The click opens the popup and Escape closes it, keeping focus on the box. The assertion pins
  // that the two Down keys reached index 2 before the restart.
  real_input::Click(sort);
  real_input::Key(sort, Qt::Key_Escape);
  real_input::Key(sort, Qt::Key_Down);
  real_input::Key(sort, Qt::Key_Down);
  ASSERT_EQ(sort->currentIndex(), 2);
  real_input::ClickTab(FindAs<QTabWidget>("选择夹3"), 1);
  real_input::Click(Find("单选框_过滤_佣金过滤a"));
  FindAs<ListView>("超级列表框1")->horizontalHeader()->resizeSection(2, 260);

  // Beside the settings folder, not in it, so only the drop puts these keywords into the program.
  const QString keywordFile = folder_.path() + QStringLiteral("/drop.txt");
  // Keyword files are GBK, as the keyword tools write them.
  WriteFile(keywordFile, QByteArray::fromStdString(Gbk("春装\r\n手机壳\r\n连衣裙\r\n")));
  DropFiles("超级列表框_自定义关键词", {keywordFile.toStdString()});
  ASSERT_TRUE(WaitUntil([&] { return CustomRows() == 3; }));
  // Set in memory only. After Restart it can come back only from the saved file.
  SetLastExportFolder(ExportKind::Table, FilePath(folder_.path().toStdString()));

  // The keyword tool: its choices, and a close through the window manager.
  Click("按钮_超级关键词");
  QWidget* tool = nullptr;
  // The condition also stores the found window in `tool` for the steps below.
  ASSERT_TRUE(WaitUntil([&] { return (tool = Find("KeywordToolWindow")) && tool->isVisible(); }));
  auto* source = tool->findChild<QComboBox*>(QStringLiteral("组合框_关键词"));
  real_input::Click(source);
  real_input::Key(source, Qt::Key_Escape);
  real_input::Key(source, Qt::Key_Down);
  real_input::Click(tool->findChild<QCheckBox*>(QStringLiteral("选择框_排行榜关键词")));
  // The tool's choices must survive this close path, a close request through the window manager.
  ASSERT_TRUE(real_input::RequestClose(tool));
  // The item library's recording switch in the options menu.
  const auto recordingSwitch = [&] {
    return FindAs<QToolButton>("按钮_选项")->menu()->findChild<QAction*>(QStringLiteral("记录到选品库"));
  };
  // It starts checked, so one trigger leaves it unchecked, and the restart must bring back the
  // unchecked state.
  ASSERT_TRUE(recordingSwitch()->isChecked());
  recordingSwitch()->trigger();

  Restart();
  EXPECT_FALSE(recordingSwitch()->isChecked());
  EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索内容")->text(), QStringLiteral("连衣裙"));
  EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索页数")->text(), QStringLiteral("3"));
  EXPECT_TRUE(FindAs<QCheckBox>("选择框_包邮")->isChecked());
  EXPECT_EQ(FindAs<QPlainTextEdit>("编辑框_过滤关键词")->toPlainText(), QStringLiteral("红色"));
  // The page shown as it is after a click on its tab: the list's caption
  // says it holds filtered rows.
  EXPECT_EQ(FindAs<QTabWidget>("选择夹2")->currentIndex(), 1);
  EXPECT_EQ(FindAs<QGroupBox>("分组框4")->title(), QStringLiteral("过滤信息"));
  EXPECT_EQ(FindAs<QTabWidget>("选择夹1")->currentIndex(), 1);
  EXPECT_EQ(FindAs<QComboBox>("组合框1a")->currentIndex(), 2);
  EXPECT_EQ(FindAs<QTabWidget>("选择夹3")->currentIndex(), 1);
  EXPECT_TRUE(FindAs<QRadioButton>("单选框_过滤_佣金过滤a")->isChecked());
  EXPECT_EQ(FindAs<ListView>("超级列表框1")->horizontalHeader()->sectionSize(2), 260);
  EXPECT_EQ(LastExportFolder(ExportKind::Table).native(), folder_.path().toStdString());
  // The keyword list comes after the first paint, with its page counts.
  ASSERT_TRUE(WaitUntil([&] { return CustomRows() == 3; }));
  // Row index 1 is the second line of drop.txt, numbered 2, with the page count shown in its third
  // cell.
  EXPECT_EQ(ListRows("超级列表框_自定义关键词")[1], (std::vector<std::string>{"2", "手机壳", "10"}));
  // None of the text the hand-edited-values case expects: nothing in the saved files was found
  // invalid.
  EXPECT_EQ(StatusMessage().find("无效"), std::string::npos) << StatusMessage();

  Click("按钮_超级关键词");
  ASSERT_TRUE(WaitUntil([&] { return (tool = Find("KeywordToolWindow")) && tool->isVisible(); }));
  // The popup was closed with Escape at index 0, so the one Down key chose index 1.
  EXPECT_EQ(tool->findChild<QComboBox*>(QStringLiteral("组合框_关键词"))->currentIndex(), 1);
  EXPECT_TRUE(tool->findChild<QCheckBox*>(QStringLiteral("选择框_排行榜关键词"))->isChecked());
}

TEST_F(RememberedSettingsTest, TheWindowComesBackAtItsSizeWithItsColumnsAndMaximized) {
  // Enlarged through the window system, and the title column (which grows
  // with the list) dragged narrower in the enlarged window.
  QWidget* main = Find("MainWindow");
  // The resize goes through the window handle, so the window system resizes the window as a drag
  // would. The wait lets the new size arrive.
  main->windowHandle()->resize(1300, 760);
  ASSERT_TRUE(WaitUntil([&] { return main->size() == QSize(1300, 760); }));
  auto* titles = FindAs<ListView>("超级列表框_采集信息")->horizontalHeader();
  const int grown = titles->sectionSize(2);
  // The column must have grown so much that after the 100-pixel narrowing it is still wider than
  // 180.
  ASSERT_GT(grown, 80 + 200);
  titles->resizeSection(2, grown - 100);

  Restart();
  main = Find("MainWindow");
  EXPECT_EQ(main->size(), QSize(1300, 760));
  // The remembered width is the narrowed one, not one grown again when the window comes back at
  // 1300 by 760.
  EXPECT_EQ(FindAs<ListView>("超级列表框_采集信息")->horizontalHeader()->sectionSize(2), grown - 100);

  // The maximized state is checked with a second restart of its own, after the size has already
  // been kept.
  main->showMaximized();
  ASSERT_TRUE(WaitUntil([&] { return main->isMaximized(); }));
  Restart();
  main = Find("MainWindow");
  EXPECT_TRUE(main->isMaximized());
}

TEST_F(RememberedSettingsTest, TheItemLibraryWindowOpensAsItWasLeft) {
  const std::string library = folder_.path().toStdString() + "/library";
  // Scans the top-level widgets by object name and gives null when there is none, so the same
  // lambda also tells when the window has gone.
  const auto libraryWindow = [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QStringLiteral("LibraryWindow")) return top;
    }
    return static_cast<QWidget*>(nullptr);
  };
  OpenLibraryWindow(library);
  QWidget* window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (window = libraryWindow()) && window->isVisible(); }));
  const QSize first = window->size();
  window->windowHandle()->resize(first.width() + 120, first.height() + 60);
  ASSERT_TRUE(WaitUntil([&] { return window->size() == first + QSize(120, 60); }));
  real_input::Click(window->findChild<QRadioButton*>(QStringLiteral("单选框_全部已采集商品")));
  real_input::Type(window->findChild<QLineEdit*>(QStringLiteral("编辑框_查找")), QStringLiteral("连衣裙"));
  ASSERT_TRUE(real_input::RequestClose(window));
  // Waiting for the window to go means its size, choice and search text were taken as it closed,
  // before Restart saves.
  ASSERT_TRUE(WaitUntil([&] { return !libraryWindow(); }));

  Restart();
  OpenLibraryWindow(library);
  ASSERT_TRUE(WaitUntil([&] { return (window = libraryWindow()) && window->isVisible(); }));
  EXPECT_EQ(window->size(), first + QSize(120, 60));
  EXPECT_TRUE(window->findChild<QRadioButton*>(QStringLiteral("单选框_全部已采集商品"))->isChecked());
  EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("编辑框_查找"))->text(), QStringLiteral("连衣裙"));

  // Back to defaults, the open window too.
  dialogs().QueueAnswer(true);
  AskAndResetRememberedSettings();
  EXPECT_EQ(window->size(), first);
  EXPECT_TRUE(window->findChild<QRadioButton*>(QStringLiteral("单选框_我的选品"))->isChecked());
  CloseLibraryWindow();
}

TEST_F(RememberedSettingsTest, BadFilesGiveDefaultsKeepTheGoodValuesAndAreKeptBeside) {
  struct Case {
    const char* what;
    QByteArray settings;
    QByteArray keywords;
    const char* status;      // part of the one status line
    const char* keptBeside;  // start of a file kept beside, or ""
    const char* keyword;     // the keyword box afterwards
    const char* pages;       // the page count box afterwards
    int keywordRows;
  };
  // Valid JSON, but every value is wrong in type or range. Afterwards only the keyword text is
  // kept: pages fall back to "1", the sort box to index 0, column 1 to 80, and the export folder
  // is ignored. The window stays on screen despite x = -90000.
  const QByteArray good = R"({"version": 1, "windows": {"MainWindow": {"controls": {
      "编辑框_搜索内容": "手机壳", "编辑框_搜索页数": "abc", "组合框1a": {"index": 99, "text": "没有这项"}},
      "lists": {"超级列表框_采集信息": {"widths": [50, 100000, 80], "order": [0, 0]}},
      "geometry": {"x": -90000, "y": 5, "width": 1013, "height": 570, "maximized": "yes"}}},
      "exportFolders": ["/no/such/folder"]})";
  // Keyword lines work like this. For the first case, "连衣裙\tabc" keeps its keyword with the count
  // shown as "10", "\t5" has no keyword and is dropped, and "春装\t7" is kept: 2 rows. A truncated
  // or garbage settings file is kept beside under a name starting with
  // "settings.json.unreadable-".
  const Case cases[] = {
      {"hand-edited wrong values", good, "# marvane keyword list 1\n连衣裙\tabc\n\t5\n春装\t7\n", "无效", "", "手机壳",
       "1", 2},
      {"truncated", good.left(good.size() / 2), "", "无法读取", "settings.json.unreadable-", "", "1", 0},
      {"garbage", QByteArray("\x01\xff garbage {{{", 15), "not a keyword list\n", "无法读取",
       "settings.json.unreadable-", "", "1", 0},
      {"newer version", R"({"version": 7, "future": [1], "windows": {"MainWindow": {"controls":
          {"编辑框_搜索内容": "手机壳", "编辑框_搜索页数": "4"}}}})",
       "# marvane keyword list 9\n连衣裙\t5\n", "更新的版本", "settings.json.newer-", "手机壳", "4", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Remembering is stopped while the folder is replaced, so nothing the current run writes mixes
    // with the case's files.
    StopRememberingSettings();
    QDir(Folder()).removeRecursively();
    WriteFile(SettingsFile(), c.settings);
    if (!c.keywords.isEmpty()) WriteFile(KeywordsFile(), c.keywords);
    Rebuild();
    ASSERT_TRUE(WaitUntil([&] { return StatusMessage().find(c.status) != std::string::npos; })) << StatusMessage();
    EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索内容")->text(), QString::fromUtf8(c.keyword));
    EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索页数")->text(), QString::fromUtf8(c.pages));
    EXPECT_EQ(FindAs<QComboBox>("组合框1a")->currentIndex(), 0);
    EXPECT_EQ(FindAs<ListView>("超级列表框_采集信息")->horizontalHeader()->sectionSize(1), 80);
    EXPECT_TRUE(LastExportFolder(ExportKind::AddressList).empty());
    EXPECT_FALSE(mainWindow().Title().empty());
    // Never put where it cannot be reached.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(Find("MainWindow")->frameGeometry()));
    // An empty keptBeside means nothing is expected beside. Otherwise exactly one file name must
    // contain that prefix.
    if (*c.keptBeside) {
      EXPECT_TRUE(FilesBeside().filter(QString::fromUtf8(c.keptBeside)).size() == 1)
          << FilesBeside().join(' ').toStdString();
    }
    if (c.keywordRows > 0) {
      ASSERT_TRUE(WaitUntil([&] { return CustomRows() == c.keywordRows; }));
      // The first row is 连衣裙 in both cases with keywords: "abc" in the file shows as "10", while
      // the newer-version file's "\t5" shows 5.
      EXPECT_EQ(ListRows("超级列表框_自定义关键词")[0][2], c.keywords.contains("abc") ? "10" : "5");
    }
    // The next save writes a good file again; what could not be read is
    // still there beside it.
    SaveRememberedSettingsNow();
    QFile saved(SettingsFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(saved.readAll()).object().value(QStringLiteral("version")).toInt(), 1);
  }
}

TEST_F(RememberedSettingsTest, AMillionKeywordsAreListedAfterTheFirstPaintAndKeptWhole) {
  // Stopped first, so the running program does not write its own keyword list over the file about
  // to be written.
  StopRememberingSettings();
  QByteArray file = "# marvane keyword list 1\n";
  for (int i = 0; i < 1000000; ++i)
    file += "关键词" + QByteArray::number(i) + "\t" + QByteArray::number(i % 50 + 1) + "\n";
  WriteFile(KeywordsFile(), file);
  // FirstPaint is not used, because it waits for the list to be listed. Here the count must still
  // be short of a million right after the paint, and typing must still work while it fills.
  RebuildMainWindow();
  Find("MainWindow")->repaint();
  // The window is there at once and serves its events while the list fills.
  EXPECT_LT(CustomRows(), 1000000);
  real_input::Type(FindAs<QLineEdit>("编辑框_搜索内容"), QStringLiteral("连衣裙"));
  ASSERT_TRUE(WaitUntil([&] { return CustomRows() == 1000000; }, 60000)) << CustomRows();
  // Last row: numbered 1000000, keyword index 999999, count 999999 % 50 + 1 = 50.
  EXPECT_EQ(ListRows("超级列表框_自定义关键词").back(), (std::vector<std::string>{"1000000", "关键词999999", "50"}));
  // Written back as it was read.
  SaveRememberedSettingsNow();
  QFile saved(KeywordsFile());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Byte for byte the file as written, header line included.
  EXPECT_EQ(saved.readAll(), file);
}

TEST_F(RememberedSettingsTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheProgramRuns) {
  // A file where the settings folder should be: nothing can be written
  // there, whoever runs the program.
  StopRememberingSettings();
  // WriteFile only makes the temporary folder, which already exists, so Folder() becomes a plain
  // file.
  WriteFile(Folder(), "not a folder");
  Rebuild();
  real_input::Type(FindAs<QLineEdit>("编辑框_搜索内容"), QStringLiteral("连衣裙"));
  SaveRememberedSettingsNow();
  // The first failed save shows its text on the status line. Another message then replaces it, so
  // a second report would be visible.
  ASSERT_TRUE(WaitUntil([&] { return StatusMessage().find("设置无法保存") != std::string::npos; }));
  ShowMainStatus(Gbk("别的消息"));
  real_input::Type(FindAs<QLineEdit>("编辑框_搜索内容"), QStringLiteral("2"));
  SaveRememberedSettingsNow();
  // A condition that is never true: this just serves events for 200 ms, giving the second save
  // time to report.
  WaitUntil([] { return false; }, 200);
  EXPECT_EQ(StatusMessage().find("设置无法保存"), std::string::npos) << "said only once";
  // Failing to save must leave the blocking file as it was.
  QFile stillThere(Folder());
  ASSERT_TRUE(stillThere.open(QIODevice::ReadOnly));
  EXPECT_EQ(stillThere.readAll(), QByteArray("not a folder"));
}

TEST_F(RememberedSettingsTest, TheOptionsEntryPutsEverythingBackAfterAskingAndKeepsTheKeywords) {
  real_input::Retype(FindAs<QLineEdit>("编辑框_搜索页数"), QStringLiteral("8"));
  real_input::Click(Find("选择框_包邮"));
  FindAs<ListView>("超级列表框_采集信息")->horizontalHeader()->resizeSection(2, 300);
  ListControl(mainWindow(), "超级列表框_自定义关键词").AppendNumberedRows({{Gbk("春装"), Text("10")}});
  SetLastExportFolder(ExportKind::Table, FilePath(folder_.path().toStdString()));

  // The button's menu runs its own loop while open: the entry is clicked
  // from inside it, as the user's next click would be.
  auto* options = FindAs<QToolButton>("按钮_选项");
  // The click opens the menu, which runs its own event loop, so the zero-delay timer fires inside
  // that loop. It waits for the menu to show and clicks the entry there. The outer wait then
  // returns whether that click happened.
  const auto chooseReset = [&] {
    bool clicked = false;
    QTimer::singleShot(0, options, [&] {
      WaitUntil([&] { return options->menu()->isVisible(); });
      clicked = real_input::ClickMenuEntry(options->menu(), QStringLiteral("恢复默认设置..."));
    });
    real_input::Click(options);
    WaitUntil([&] { return clicked; });
    return clicked;
  };
  // The queued no declines the question, so the page count must still read 8.
  dialogs().QueueAnswer(false);
  ASSERT_TRUE(chooseReset());
  EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索页数")->text(), QStringLiteral("8")) << "declined: nothing changes";

  dialogs().QueueAnswer(true);
  ASSERT_TRUE(chooseReset());
  EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索页数")->text(), QStringLiteral("1"));
  EXPECT_FALSE(FindAs<QCheckBox>("选择框_包邮")->isChecked());
  EXPECT_EQ(FindAs<ListView>("超级列表框_采集信息")->horizontalHeader()->sectionSize(2), 80);
  EXPECT_TRUE(LastExportFolder(ExportKind::Table).empty());
  // The reset keeps the keyword row appended above.
  EXPECT_EQ(CustomRows(), 1);
  EXPECT_NE(StatusMessage().find("已恢复默认设置"), std::string::npos);

  // The defaults are also what the reset saved to disk, and the keyword row comes back too.
  Restart();
  EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索页数")->text(), QStringLiteral("1"));
  ASSERT_TRUE(WaitUntil([&] { return CustomRows() == 1; }));
}

TEST_F(RememberedSettingsTest, ResetFromTheCommandLineKeepsTheOldFileAndTheKeywords) {
  real_input::Retype(FindAs<QLineEdit>("编辑框_搜索页数"), QStringLiteral("8"));
  ListControl(mainWindow(), "超级列表框_自定义关键词").AppendNumberedRows({{Gbk("春装"), Text("10")}});
  SaveRememberedSettingsNow();
  StopRememberingSettings();
  // The returned list names the renamed old file, and the file exists on disk beside where
  // settings.json was.
  EXPECT_NE(ResetSettingsFiles(Folder()).indexOf(QStringLiteral("settings.json.before-reset")), -1);
  EXPECT_TRUE(QFile::exists(SettingsFile() + QStringLiteral(".before-reset")));
  Rebuild();
  // The new run starts from defaults, yet keywords.txt is kept, so its one row is listed again.
  EXPECT_EQ(FindAs<QLineEdit>("编辑框_搜索页数")->text(), QStringLiteral("1"));
  ASSERT_TRUE(WaitUntil([&] { return CustomRows() == 1; }));
}

}  // namespace
