#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

#ifndef MARVANE_VERSION
#error "MARVANE_VERSION comes from the project's version in CMakeLists.txt"
#endif

QString ProgramVersion() { return QStringLiteral(MARVANE_VERSION); }

CommandLineAnswer AnswerCommandLine(const QStringList& arguments, const QString& program, const QString& description) {
  QCommandLineParser parser;
  parser.setApplicationDescription(description);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and end (显示本帮助并退出)."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and end (显示版本并退出)."));
  parser.addOption(help);
  parser.addOption(version);
  // "-platform", "-stylesheet" or "-reverse" are Qt's words, not bundles of
  // one-letter options that happen to hold an "h" or a "v".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Qt's own options and anything else unknown make parse() report an error;
  // they are not ours to refuse, so only the two options are looked at.
  parser.parse(arguments);
  CommandLineAnswer answer;
  if (parser.isSet(help)) {
    answer.answered = true;
    // helpText() would name the executable from the application object,
    // which does not exist yet; the usage line is written here instead.
    answer.text = QStringLiteral(
                      "Usage: %1 [options]\n%2\n\n"
                      "Options:\n"
                      "  -h, --help     Show this help and end (显示本帮助并退出).\n"
                      "  -v, --version  Show the version and end (显示版本并退出).\n"
                      "  --reset-settings\n"
                      "                 Start with default settings; the old ones are kept as\n"
                      "                 settings.json.before-reset (以默认设置启动，旧设置另存).\n\n"
                      "Without options the program opens its main window; it needs a display.\n"
                      "不带选项时打开主窗口（需要图形显示）。\n")
                      .arg(program, description);
  } else if (parser.isSet(version)) {
    answer.answered = true;
    answer.text = QStringLiteral("%1 %2\n").arg(program, ProgramVersion());
  }
  return answer;
}

int AnswerProcessCommandLine(int argc, char** argv, const char* program, const char* description) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const CommandLineAnswer answer =
      AnswerCommandLine(arguments, QString::fromUtf8(program), QString::fromUtf8(description));
  if (!answer.answered) return -1;
  std::fputs(answer.text.toUtf8().constData(), stdout);
  std::fflush(stdout);
  return answer.exitCode;
}
