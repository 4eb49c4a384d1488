#pragma once
// The end-to-end fixture for tests driven by real input (e2e/real_input.h):
// finding a window's controls and clicking or typing into MainWindow's by
// name, through the window system.
#include <QWidget>
#include <string>
#include <vector>

#include "app/window_inventory.h"
#include "e2e/program_fixture.h"
#include "e2e/real_input.h"
#include "text/clock.h"
#include "text/codepage.h"
#include "ui/qt/list_view.h"
#include "ui/qt/widget_ref.h"
#include "ui/qt_application.h"
#include "ui/status_bar_control.h"

class RealInputTest : public ProgramTest {
 protected:
  void SetUp() override {
    SetClock([] { return LocalTime{2016, 6, 25, 9, 5, 3}; });
    ProgramTest::SetUp();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    SetClock(nullptr);
  }

  static QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

  // A control of the window `window` (names such as 选择夹1 and 状态条1
  // repeat across windows).
  template <class W = QWidget>
  static W* In(QWidget* window, const char* name) {
    W* found = window ? window->findChild<W*>(Q(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QWidget* MainWidget() const { return WidgetAs<QWidget>(mainWindow().ref()); }
  static QWidget* ToolWidget() { return WidgetAs<QWidget>(FindOpenWindow(WindowKind::KeywordTool).ref()); }
  static QWidget* CustomWidget() { return WidgetAs<QWidget>(FindOpenWindow(WindowKind::CustomKeyword).ref()); }

  // Clicks the control named `name` of MainWindow through the window system.
  void Press(const char* name) { real_input::Click(In(MainWidget(), name)); }
  void Retype(const char* name, const char* utf8) { real_input::Retype(In(MainWidget(), name), Q(utf8)); }

  QWidget* OpenToolByClick() {
    Press("按钮_超级关键词");
    QWidget* tool = ToolWidget();
    EXPECT_NE(tool, nullptr);
    EXPECT_TRUE(tool && tool->isVisible());
    return tool;
  }

  static int Rows(QWidget* window, const char* list) { return In<ListView>(window, list)->model()->rowCount(); }
  static std::string ToolStatus() {
    return GbkToUtf8(StatusBarControl(FindOpenWindow(WindowKind::KeywordTool), "状态条1").PartText(1));
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& call : dialogs().CallsOf(RecordedDialogs::Kind::Message)) texts.push_back(GbkToUtf8(call.text));
    return texts;
  }
};
