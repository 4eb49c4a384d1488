/*
 * Drives the program's own windows for end-to-end tests. SetUp starts the sample platform,
 * connects the program to it, installs recorded dialogs and builds a fresh program state and
 * MainWindow. TearDown ends workers, deletes every top-level window and stops the platform. The
 * helpers find controls by object name across all top-level widgets, deliver clicks and keys
 * straight to widgets with QTest, and return texts as UTF-8; list and status-bar texts are
 * converted from GBK. StartAsTheProgramDoes replaces main_ and mainWidget_ with the MainWindow the
 * sign-in window creates.
 */
#include "e2e/program_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "sample_platform/program_connection.h"
#include "text/codepage.h"
#include "ui/dialogs.h"
#include "ui/list_control.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/status_bar_control.h"
#include "ui/worker.h"

void ProgramTest::SetUp() {
  EnsureQtApplication();
  platform_ = std::make_unique<SamplePlatform>();
  std::string error;
  // A failed start returns from SetUp here, before the program is connected or any window is
  // built.
  ASSERT_TRUE(platform_->Start({}, &error)) << error;
  ConnectProgramToSamplePlatform(*platform_);
  dialogs_ = std::make_shared<RecordedDialogs>();
  InstallDialogs(dialogs_);
  BuildMainWindow();
}

void ProgramTest::BuildMainWindow() {
  // Every test starts from the state of a fresh start.
  if (ProgramStateExists()) ReleaseProgramState();
  CreateProgramState();
  // Handlers left from an earlier build are cleared before BindWindows runs, so a rebuild starts
  // from the same handlers as the first build.
  ClearWindowCreatedHandlers();
  BindWindows();
  BeforeMainWindowIsBuilt();
  // MainWindow as SignInWindow opens it, but not modally: the test drives it.
  main_ = CreateWindow(WindowKind::Main);
  mainWidget_ = WidgetAs<QWidget>(main_.ref());
  ASSERT_NE(mainWidget_, nullptr);
  mainWidget_->show();
  // Lets the show and any queued layout and paint events run before the test's first step.
  QCoreApplication::processEvents();
}

void ProgramTest::TakeWindowsAway() {
  // Nothing of this test may run on into the next one or into the end of
  // the process (a worker inside a fetch while the libraries are torn down).
  EndEveryWorker();
  // The global WaitUntil, bounded at 10 s; on a timeout the test fails but teardown goes on.
  if (!::WaitUntil([] { return LiveWorkerCount() == 0; }, 10000))
    ADD_FAILURE() << LiveWorkerCount() << " workers still running 10 s after they were ended";
  // Deleted, not closed: closing MainWindow ends the process, as it should.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) windows.emplace_back(window);
  for (QPointer<QWidget>& window : windows)
    if (window && !window->parentWidget()) delete window.data();
  // Runs deferred deletions and events left by the deleted windows before the next build or the
  // platform's stop.
  QCoreApplication::processEvents();
}

void ProgramTest::RebuildMainWindow() {
  TakeWindowsAway();
  BuildMainWindow();
}

void ProgramTest::TearDown() {
  // Windows and workers go first, so no worker is still fetching when the program is disconnected
  // and the platform stopped.
  TakeWindowsAway();
  ClearWindowCreatedHandlers();
  DisconnectProgramFromSamplePlatform();
  if (platform_) platform_->Stop();
}

QWidget* ProgramTest::Find(const std::string& name) const {
  const QString objectName = QString::fromStdString(name);
  // Each top-level window is checked itself first, then its descendants; the first match in
  // QApplication's order wins when two open windows hold the same name.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == objectName) return window;
    if (auto* found = window->findChild<QWidget*>(objectName)) return found;
  }
  // A missing control fails the test without aborting it; callers get null and must check for it.
  ADD_FAILURE() << "no control named " << name;
  return nullptr;
}

void ProgramTest::Click(const std::string& name) {
  QWidget* widget = Find(name);
  if (!widget) return;
  // A disabled widget would swallow the click silently, so the test stops here instead.
  ASSERT_TRUE(widget->isEnabled()) << name << " is disabled";
  // Delivered straight to the widget rather than through the window system, so a modal window does
  // not block it.
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void ProgramTest::Type(const std::string& name, const std::string& utf8) {
  QWidget* widget = Find(name);
  if (!widget) return;
  widget->setFocus();
  // Moves the cursor to the end without selecting, so the typed text is appended.
  if (auto* line = qobject_cast<QLineEdit*>(widget)) line->end(false);
  // QTest only knows keys for ASCII; other characters arrive as an input
  // method would deliver them, as key events that carry the text.
  for (const QChar ch : QString::fromStdString(utf8)) {
    // Iterates UTF-16 units: "连衣裙 夏" gives five, the space goes through keyClick and the other
    // four as events carrying the text.
    if (ch.unicode() < 0x80) {
      QTest::keyClick(widget, ch.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

void ProgramTest::DropFiles(const std::string& listName, const std::vector<std::string>& paths) {
  auto* list = FindAs<ListView>(listName);
  ASSERT_NE(list, nullptr) << listName << " is not a list";
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
  mime.setUrls(urls);
  const QPoint at = list->viewport()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &enter);
  // Item views take drag and drop on their viewport; unless the enter event is accepted, the view
  // would ignore the drop.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &drop);
}

void ProgramTest::ClickTab(const std::string& name, int page) {
  auto* notebook = FindAs<QTabWidget>(name);
  ASSERT_NE(notebook, nullptr) << name << " is not a notebook";
  QTabBar* bar = notebook->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
}

void ProgramTest::StartAsTheProgramDoes(const std::function<void()>& whileOpen) {
  // The fixture's own MainWindow goes first, so FindOpenWindow finds only the one the sign-in
  // window creates.
  delete mainWidget_.data();
  QCoreApplication::processEvents();
  // MainWindow is built, bound and then shown inside the sign-in window's
  // start; the steps begin once it is on screen.
  QTimer poll;
  poll.setInterval(5);
  // The 5 ms poll runs inside the sign-in window's event loop, which is the only way the steps run
  // while CreateWindow below is still blocked.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Window main = FindOpenWindow(WindowKind::Main);
    if (!main.IsVisible()) return;
    // Stopped before whileOpen, since the steps spin the event loop themselves (WaitUntil) and
    // would otherwise run again.
    poll.stop();
    // From here on ListRows, StatusMessage and the other helpers read the program-built window.
    main_ = main;
    mainWidget_ = WidgetAs<QWidget>(main_.ref());
    whileOpen();
    delete mainWidget_.data();  // ends the sign-in window's wait for it
  });
  poll.start();
  // Returns once MainWindow is gone.
  CreateWindow(WindowKind::SignIn);
}

// The qualified name calls the free function rather than this member.
bool ProgramTest::WaitUntil(const std::function<bool()>& done, int timeoutMs) { return ::WaitUntil(done, timeoutMs); }

std::vector<std::vector<std::string>> ProgramTest::ListRows(const std::string& name) const {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : ListControl(main_, name).Rows()) {
    std::vector<std::string> cells;
    // Cells are GBK in the control; converting them lets tests compare with UTF-8 literals.
    for (const Text& cell : row) cells.push_back(GbkToUtf8(cell));
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::string ProgramTest::TextOf(const std::string& name) const {
  QWidget* widget = Find(name);
  // A null from Find fails every cast and falls through to the failure below.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText().toStdString();
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
  ADD_FAILURE() << name << " holds no text";
  return {};
}

std::string ProgramTest::Log() const { return TextOf("编辑框_输出"); }

// The status bar holds GBK text, converted like list cells.
std::string ProgramTest::StatusMessage() const { return GbkToUtf8(StatusBarControl(main_, "状态条1").PartText(1)); }
