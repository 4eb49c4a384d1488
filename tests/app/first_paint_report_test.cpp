// The start-up measurement aid: silent unless MARVANE_REPORT_FIRST_PAINT is
// set; when it is, one "first-paint" line once the first window is painted,
// and nothing for later paints. The built program reports through it.
#include "app/first_paint_report.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "ui/qt_application.h"

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Shows a window, waits until it has been painted and the event loop has
// been idle once more, and returns what went to standard output meanwhile.
std::string ShowAndPaint() {
  testing::internal::CaptureStdout();
  QWidget window;
  PaintCounter counter;
  window.installEventFilter(&counter);
  window.resize(200, 100);
  window.show();
  for (int i = 0; i < 200 && counter.paints == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  return testing::internal::GetCapturedStdout();
}

TEST(FirstPaintReportTest, OneLineForTheFirstPaintOnlyAndOnlyWhenAsked) {
  EnsureQtApplication();
  struct Case {
    bool asked;
    std::string first, second;  // output around the first and a later window's paint
  };
  const Case cases[] = {{false, "", ""}, {true, "first-paint\n", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked ? "asked" : "not asked");
    if (c.asked) {
      qputenv("MARVANE_REPORT_FIRST_PAINT", "1");
    } else {
      qunsetenv("MARVANE_REPORT_FIRST_PAINT");
    }
    InstallFirstPaintReportIfAsked();
    EXPECT_EQ(ShowAndPaint(), c.first);
    EXPECT_EQ(ShowAndPaint(), c.second);
  }
  qunsetenv("MARVANE_REPORT_FIRST_PAINT");
}

TEST(FirstPaintReportTest, BuiltProgramReportsItsFirstPaintWhenAsked) {
  EnsureQtApplication();
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("MARVANE_REPORT_FIRST_PAINT"), QStringLiteral("1"));
  const QTemporaryDir home;  // settings of its own, never the user's
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(MARVANE_PROGRAM), QStringList());
  QByteArray output;
  for (int i = 0; i < 200 && !output.contains("\n"); ++i) {
    process.waitForReadyRead(100);
    output += process.readAllStandardOutput();
  }
  process.kill();
  process.waitForFinished(5000);
  output += process.readAllStandardOutput();
  EXPECT_EQ(output.toStdString(), "first-paint\n");
}

}  // namespace
