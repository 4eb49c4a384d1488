#pragma once
// The program's MainWindow for benchmarks of the real windows: one
// QApplication per benchmark program (offscreen unless a platform is
// given), and a fresh MainWindow built and bound as the program does it.
#include <QApplication>
#include <QWidget>

#include "app/program.h"
#include "app/program_state.h"
#include "app/window_inventory.h"
#include "ui/qt/widget_ref.h"

inline QApplication& BenchApplication() {
  static int argc = 1;
  static char name[] = "marvane-bench";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct Program {
  explicit Program(bool shown = true) {
    BenchApplication();
    if (!ProgramStateExists()) CreateProgramState();
    ClearWindowCreatedHandlers();
    BindWindows();
    main = CreateWindow(WindowKind::Main);
    widget = WidgetAs<QWidget>(main.ref());
    if (shown) widget->show();
    QCoreApplication::processEvents();
  }
  ~Program() {
    // Deleted, not closed: closing MainWindow ends the process.
    delete widget;
    QCoreApplication::processEvents();
  }
  Window main;
  QWidget* widget = nullptr;
};
