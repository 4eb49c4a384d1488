#pragma once
// The two questions the program answers from its command line, "--version"
// and "--help", before any window is built: a marketer can ask them on a
// machine without a display. Every other argument is left to Qt (its own
// options such as -platform or -style) and otherwise ignored, as before.
#include <QString>
#include <QStringList>

struct CommandLineAnswer {
  // True when the arguments asked for the version or the help: print `text`
  // and end with `exitCode` without starting the program.
  bool answered = false;
  int exitCode = 0;
  QString text;
};

// What `arguments` (the program's name first) ask of `program` (the name
// printed with the version, "marvane") whose one-line summary is
// `description`. Needs no application object.
CommandLineAnswer AnswerCommandLine(const QStringList& arguments, const QString& program, const QString& description);

// The program's version, "1.0", from the build.
QString ProgramVersion();

// Reads the process arguments: prints the answer to standard output and
// returns its exit code, or returns -1 when the program should start.
int AnswerProcessCommandLine(int argc, char** argv, const char* program, const char* description);
