/*
 * Ends with the command-line check's code when it is zero or more; on a negative answer the
 * program runs.
 */
#include "app/command_line.h"
#include "app/program.h"

int main(int argc, char** argv) {
  const int answered =
      AnswerProcessCommandLine(argc, argv, "marvane", "Marvane: 淘宝联盟商品搜索、高佣金采集与关键词工具");
  if (answered >= 0) return answered;
  return RunProgram(argc, argv);
}
