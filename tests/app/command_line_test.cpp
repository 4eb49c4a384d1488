// "--version" and "--help" are answered from the arguments alone, before any
// window; every other argument (Qt's own options among them) starts the
// program as before. The built programs are also run as child processes
// with no display at all: answering must not need one.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <memory>

#include "ui/qt_application.h"

namespace {

const QString kProgram = QStringLiteral("marvane");
const QString kSummary = QStringLiteral("淘宝联盟工具");

struct Case {
  QStringList arguments;
  bool answered;
  const char* expectedStart;  // the answer's first characters, when answered
};

TEST(CommandLineTest, AnswersOnlyVersionAndHelp) {
  const QString version = QStringLiteral("marvane ") + ProgramVersion() + QStringLiteral("\n");
  const Case cases[] = {
      {{"marvane"}, false, ""},
      {{"marvane", "--version"}, true, "marvane "},
      {{"marvane", "-v"}, true, "marvane "},
      {{"marvane", "--help"}, true, "Usage: marvane [options]\n淘宝联盟工具\n"},
      {{"marvane", "-h"}, true, "Usage: marvane [options]"},
      // Help wins over version when both are asked.
      {{"marvane", "--version", "--help"}, true, "Usage: marvane"},
      // Qt's own single-dash options are words, not bundles of letters
      // holding an "h" or a "v".
      {{"marvane", "-platform", "offscreen"}, false, ""},
      {{"marvane", "-stylesheet", "a.qss"}, false, ""},
      {{"marvane", "-reverse"}, false, ""},
      {{"marvane", "-platformtheme", "gtk3"}, false, ""},
      // Unknown options and words are ignored, as the program always did,
      // but do not hide a question asked beside them.
      {{"marvane", "--unknown", "some", "words"}, false, ""},
      {{"marvane", "--unknown", "--version"}, true, "marvane "},
      {{"marvane", "-platform", "xcb", "--version"}, true, "marvane "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const CommandLineAnswer answer = AnswerCommandLine(c.arguments, kProgram, kSummary);
    EXPECT_EQ(answer.answered, c.answered);
    EXPECT_EQ(answer.exitCode, 0);
    if (!c.answered) {
      EXPECT_TRUE(answer.text.isEmpty());
      continue;
    }
    EXPECT_TRUE(answer.text.startsWith(QString::fromUtf8(c.expectedStart))) << answer.text.toStdString();
    if (c.arguments.contains(QStringLiteral("--help")) || c.arguments.contains(QStringLiteral("-h"))) {
      EXPECT_TRUE(answer.text.contains(QStringLiteral("--version"))) << answer.text.toStdString();
    } else {
      EXPECT_EQ(answer.text, version);
    }
  }
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
  // Two or three dot-separated numbers, as CMake's project(VERSION) gives.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)?$")).match(ProgramVersion()).hasMatch())
      << ProgramVersion().toStdString();
}

// Runs `program` with `arguments` where no window can be opened: the xcb
// platform and no DISPLAY, so building a window would abort the process.
QProcess* RunWithoutDisplay(const QString& program, const QStringList& arguments) {
  auto* process = new QProcess;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  process->setProcessEnvironment(environment);
  process->start(program, arguments);
  return process;
}

TEST(CommandLineTest, BuiltProgramsAnswerWithoutADisplay) {
  EnsureQtApplication();
  struct Run {
    QString program;
    QString argument;
    QString expectedStart;
  };
  const Run runs[] = {
      {QStringLiteral(MARVANE_PROGRAM), "--version", "marvane " + ProgramVersion() + "\n"},
      {QStringLiteral(MARVANE_PROGRAM), "--help", "Usage: marvane [options]\n"},
      {QStringLiteral(MARVANE_DEMO_PROGRAM), "--version", "marvane-demo " + ProgramVersion() + "\n"},
      {QStringLiteral(MARVANE_DEMO_PROGRAM), "-h", "Usage: marvane-demo [options]\n"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE((run.program + QLatin1Char(' ') + run.argument).toStdString());
    std::unique_ptr<QProcess> process(RunWithoutDisplay(run.program, {run.argument}));
    ASSERT_TRUE(process->waitForFinished(20000));
    const QString output = QString::fromUtf8(process->readAllStandardOutput());
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    EXPECT_TRUE(output.startsWith(run.expectedStart)) << output.toStdString();
  }
}

TEST(CommandLineTest, WithoutAQuestionTheBuiltProgramTriesToOpenItsWindow) {
  // The other side of the test above: with the same environment and no
  // question, the program goes on to build its window and fails for want of
  // a display, so an answer really came before any window.
  EnsureQtApplication();
  std::unique_ptr<QProcess> process(RunWithoutDisplay(QStringLiteral(MARVANE_PROGRAM), {}));
  ASSERT_TRUE(process->waitForFinished(20000));
  EXPECT_FALSE(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0);
  EXPECT_TRUE(process->readAllStandardOutput().isEmpty());
}

}  // namespace
