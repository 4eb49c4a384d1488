// marvane_soak [--minutes M] [--seed S] [--verbose]
//
// Prints "soak seed S" first and one summary line at the end; exits non-zero
// when a check failed (see soak_driver.h). The same seed replays the same
// choices of actions and pauses (what the program and the machine do in
// between may still differ in timing).
#include <gtest/gtest.h>
#include <malloc.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "soak/soak_options.h"

SoakOptions& TheSoakOptions() {
  static SoakOptions options;
  return options;
}

SoakReport& TheSoakReport() {
  static SoakReport report;
  return report;
}

namespace {

// Failures only, each as it happens, instead of GoogleTest's whole report.
class FailurePrinter : public testing::EmptyTestEventListener {
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    std::fprintf(stderr, "soak failure: %s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                 result.line_number(), result.message());
  }
};

// Qt's notes about what the offscreen platform cannot do (raise a window,
// grab the keyboard) are left out of the default output; its critical
// messages stay.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int Usage() {
  std::fprintf(stderr, "usage: marvane_soak [--minutes M] [--seed S] [--verbose]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The C library's own threshold for giving large blocks their own pages
  // (128 KiB) kept fixed: by default it rises after the first large block is
  // freed, and from then on large blocks (replies, pictures, list storage)
  // are carved out of the heaps, which they leave fragmented. Resident memory
  // then creeps up with how the blocks happened to fall, which says nothing
  // about what the program holds; a block the program keeps still counts.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  SoakOptions& options = TheSoakOptions();
  options.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    char* end = nullptr;
    if (argument == "--minutes" && i + 1 < argc) {
      options.minutes = std::strtod(argv[++i], &end);
      if (*end != '\0' || options.minutes <= 0) return Usage();
    } else if (argument == "--seed" && i + 1 < argc) {
      options.seed = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0') return Usage();
    } else if (argument == "--verbose") {
      options.verbose = true;
    } else {
      return Usage();
    }
  }
  std::printf("soak seed %llu\n", static_cast<unsigned long long>(options.seed));
  std::fflush(stdout);

  if (!options.verbose) qInstallMessageHandler(QuietQtMessages);
  int gtestArgc = 1;
  testing::InitGoogleTest(&gtestArgc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new FailurePrinter);
  const bool failed = RUN_ALL_TESTS() != 0;

  const SoakReport& report = TheSoakReport();
  std::string result = "ok";
  if (failed) result = "failed" + (report.problems.empty() ? std::string(" checks") : report.problems);
  std::printf(
      "soak: seed=%llu minutes=%g actions: %s rows=%llu requests=%llu longest_gap_ms=%lld wall_gap_ms=%lld "
      "clears=%d rss_first_clear_mb=%.1f rss_last_clear_mb=%.1f result=%s\n",
      static_cast<unsigned long long>(options.seed), options.minutes, report.actions.c_str(),
      static_cast<unsigned long long>(report.rows), static_cast<unsigned long long>(report.requests),
      report.longestGapMs, report.longestWallGapMs, report.clears, report.rssFirstClearMb, report.rssLastClearMb,
      result.c_str());
  return failed ? 1 : 0;
}
