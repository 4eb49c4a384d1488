#include "app/program.h"

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/first_paint_report.h"
#include "app/item_library.h"
#include "app/program_state.h"
#include "app/qt_translations.h"
#include "app/remembered_settings.h"
#include "app/settings_files.h"
#include "app/window_inventory.h"
#include "highcommission/high_commission_binding.h"
#include "highcommission/output_log.h"
#include "keywords/keyword_binding.h"
#include "library/library_folder.h"
#include "results/result_tools_binding.h"
#include "ui/dialogs.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_dialogs.h"
#include "ui/window_thread.h"
#include "union/union_binding.h"

void StartupRoutine() {}

void EndProgramNow() {
  // _Exit rather than exit: no exit handlers and no destructors of statics
  // run while workers may still be using them.
  std::_Exit(0);
}

namespace {

void SignInWindowCreated(Window signIn) {
  // Returns only once MainWindow is gone, and closing MainWindow ends the
  // process, so the sign-in window is normally never seen. Being modal to a
  // window that is not on screen blocks nothing: the keyword tool window,
  // a window of its own, takes input beside MainWindow.
  Window main = OpenWindow(WindowKind::Main, true, signIn);
  if (main.ref()) {
    PumpMessages();
    signIn.Hide();
  }
}

// At most one keyword tool window: a second click leaves the open one. It
// is not modal; it stays above MainWindow, and opens beside it so that it
// leaves the custom keyword list in view.
void OpenKeywordTool(const Window& main) {
  if (FindOpenWindow(WindowKind::KeywordTool).IsOpen()) return;
  Window tool = CreateWindow(WindowKind::KeywordTool);
  if (!HasRememberedPlace(WindowKind::KeywordTool)) tool.PlaceBeside(main);
  tool.Show(main);
}

void MainWindowCreated(Window main) {
  main.Resize(1013, 570);
  // The custom keyword list's file drop target is bound with the keyword
  // lists.
  // CustomKeywordWindow is modal to MainWindow (and the windows above it).
  BindCustomKeywordList(main, {.openKeywordTool = [main] { OpenKeywordTool(main); },
                               .openCustomKeyword = [main] { OpenWindow(WindowKind::CustomKeyword, true, main); }});
  PumpMessages();
  BindUnionTab(main);
  BindOutputLog(main);
  BindHighCommissionTab(main);
  BindResultTools(main);
  BindItemLibrary(main);
  AppendLogLine(Gbk("初始化完毕..."));
  if (QWidget* window = WidgetAs<QWidget>(main.ref())) {
    if (auto* reset = window->findChild<QAction*>(QStringLiteral("恢复默认设置...")))
      QObject::connect(reset, &QAction::triggered, window, [] { AskAndResetRememberedSettings(); });
  }
  // What the program remembers is on disk before the process ends.
  main.OnAboutToBeDestroyed([] {
    SaveRememberedSettingsNow();
    StopItemLibrary();
    EndProgramNow();
  });
}

}  // namespace

void BindWindows() {
  AddWindowCreatedHandler(WindowKind::SignIn, SignInWindowCreated);
  AddWindowCreatedHandler(WindowKind::Main, MainWindowCreated);
  AddWindowCreatedHandler(WindowKind::CustomKeyword, BindCustomKeywordWindow);
  AddWindowCreatedHandler(WindowKind::KeywordTool, BindKeywordToolWindow);
}

int RunProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reset-settings") == 0) {
      std::fputs(ResetSettingsFiles(SettingsFolder()).toUtf8().constData(), stdout);
      std::fflush(stdout);
    }
  }
  InstallFirstPaintReportIfAsked();
  InstallQtTranslations(QLocale::system());
  InstallDialogs(std::make_shared<QtDialogs>());
  CreateProgramState();
  std::atexit(ReleaseProgramState);
  StartupRoutine();
  BindWindows();
  RememberSettings(SettingsFolder());
  StartItemLibrary(LibraryFolder(SettingsFolderName().toStdString()));
  CreateWindow(WindowKind::SignIn);
  return application.exec();
}
