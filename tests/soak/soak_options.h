#pragma once
// What the soak was asked to do (from its command line) and what it found,
// shared between main() and the run: main() fills the options before the run
// starts and prints the report once the run has ended.
#include <cstdint>
#include <string>

struct SoakOptions {
  double minutes = 10;
  uint64_t seed = 0;
  bool verbose = false;  // one line per action as it happens
};

struct SoakReport {
  std::string actions;  // "name=count ..." in the order of the action table
  uint64_t rows = 0;    // rows put into the two result lists (by searches, filters and restores)
  uint64_t requests = 0;
  long long longestGapMs = 0;
  long long longestWallGapMs = 0;
  double rssFirstClearMb = 0;
  double rssLastClearMb = 0;
  int clears = 0;
  std::string problems;  // what failed, for the summary line; empty when all held
};

SoakOptions& TheSoakOptions();
SoakReport& TheSoakReport();
