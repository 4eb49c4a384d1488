#pragma once
// A start-up measurement aid, off unless MARVANE_REPORT_FIRST_PAINT is set:
// the line "first-paint" on standard output once the first window has been
// painted, so a benchmark that starts the program can time its first frame.
// Header-only, so that the bare Qt program the benchmark compares with
// reports in exactly the same way.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

class FirstPaintReport : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      reported_ = true;
      // A window paints itself before its children; the line goes out once
      // the whole frame is done and the event loop is idle again.
      QTimer::singleShot(0, this, [this] {
        std::fputs("first-paint\n", stdout);
        std::fflush(stdout);
        qApp->removeEventFilter(this);
      });
    }
    return false;
  }

 private:
  bool reported_ = false;
};

// Window thread, after the QApplication exists.
inline void InstallFirstPaintReportIfAsked() {
  if (qEnvironmentVariableIsEmpty("MARVANE_REPORT_FIRST_PAINT")) return;
  qApp->installEventFilter(new FirstPaintReport(qApp));
}
