// Closing MainWindow ends the process at once with exit code 0, whatever
// the workers are doing; it is checked in a child process running the real
// start-up.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "ui/qt_application.h"

namespace {

QProcessEnvironment ProbeEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // Settings of its own, never the user's.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
  return environment;
}

QJsonObject SavedSettings(const QTemporaryDir& home) {
  QFile file(home.path() + QStringLiteral("/marvane/settings.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(ProgramExitTest, ClosingMainWindowEndsTheProcessWithCodeZeroWhileAWorkerRuns) {
  EnsureQtApplication();
  QTemporaryDir home;
  QProcess probe;
  probe.setProcessEnvironment(ProbeEnvironment(home));
  QElapsedTimer timer;
  timer.start();
  probe.start(QStringLiteral(MARVANE_EXIT_PROBE), QStringList());
  ASSERT_TRUE(probe.waitForStarted(5000));
  ASSERT_TRUE(probe.waitForFinished(20000)) << "the program did not end after MainWindow closed";
  QString output = QString::fromUtf8(probe.readAllStandardOutput());
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();
  // The close happened while the worker was still writing rows.
  EXPECT_TRUE(output.contains(QStringLiteral("worker running=1"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("rows=0"))) << output.toStdString();
  std::printf("probe ran %lld ms in all (MainWindow closed at about 400 ms)\n",
              static_cast<long long>(timer.elapsed()));
  // What the program remembers was written as it closed.
  EXPECT_EQ(SavedSettings(home).value(QStringLiteral("version")).toInt(), 1);
}

// Two copies on one settings folder, closing at about the same time: each
// writes its settings whole, so the file left is one of theirs, never torn.
TEST(ProgramExitTest, TwoCopiesClosingTogetherLeaveAWholeSettingsFile) {
  EnsureQtApplication();
  QTemporaryDir home;
  QProcess first;
  QProcess second;
  for (QProcess* probe : {&first, &second}) {
    probe->setProcessEnvironment(ProbeEnvironment(home));
    probe->start(QStringLiteral(MARVANE_EXIT_PROBE), QStringList());
  }
  for (QProcess* probe : {&first, &second}) {
    ASSERT_TRUE(probe->waitForFinished(20000));
    EXPECT_EQ(probe->exitCode(), 0);
  }
  const QJsonObject saved = SavedSettings(home);
  EXPECT_EQ(saved.value(QStringLiteral("version")).toInt(), 1);
  EXPECT_TRUE(saved.value(QStringLiteral("windows")).toObject().contains(QStringLiteral("MainWindow")));
}

}  // namespace
