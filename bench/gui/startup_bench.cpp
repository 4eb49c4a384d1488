// Start-up cost of the program (and of the demo) beside a bare Qt table
// program: the time from starting the process to its first painted window,
// the processor time it had used by then, and the resident memory once it
// has been idle for half a second. Each program runs as a process of its own
// (offscreen); one iteration starts each in turn, so that the machine's load
// falls on all of them alike, and the counters are medians.
//
// Two yardsticks: the bare table with Latin text, and the same table showing
// about as many different Chinese characters as the program's first screen.
// The second pays, as the program does, for the CJK font: its faces, its
// shaping tables and the pages of the font file that its glyphs lie on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct StartUp {
  double paintMs = -1;  // -1: no first paint within the time allowed
  double cpuMs = -1;    // processor time the process had used by then
  double rssMb = -1;
};

// VmRSS of a running process, in MB, or -1.
double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

// Processor time used so far by the threads of a running process, in ms. It
// grows far less than the wall-clock time when other processes load the
// machine.
double CpuMs(pid_t pid) {
  double total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double runNs = 0;
    if (schedstat >> runNs) total += runNs / 1e6;
  }
  return total;
}

// Waits for the child's "first-paint" line; false on time-out or end of output.
bool AwaitFirstPaint(int fd, Clock::time_point deadline) {
  std::string seen;
  char buffer[256];
  while (seen.find("first-paint\n") == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

StartUp Measure(const char* program, const char* argument) {
  StartUp result;
  int out[2];
  if (pipe(out) != 0) return result;
  const Clock::time_point started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // The demo lists its loopback redirects on standard error.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("MARVANE_REPORT_FIRST_PAINT", "1", 1);
    execl(program, program, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  if (pid > 0 && AwaitFirstPaint(out[0], started + std::chrono::seconds(20))) {
    result.paintMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    result.cpuMs = CpuMs(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    result.rssMb = ResidentMb(pid);
  }
  close(out[0]);
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

struct Series {
  const char* name;
  const char* program;
  const char* argument;  // nullptr: none
  std::vector<double> paint, cpu, rss;
};

void BM_StartUp(benchmark::State& state) {
  // "bare" shows Latin text; "bare_cjk" as many different Chinese characters
  // as the program's first screen, from the same font.
  std::vector<Series> series = {{"bare", MARVANE_BARE_TABLE_PROGRAM, nullptr},
                                {"bare_cjk", MARVANE_BARE_TABLE_PROGRAM, "--chinese"},
                                {"marvane", MARVANE_PROGRAM, nullptr},
                                {"demo", MARVANE_DEMO_PROGRAM, nullptr}};
  // One start of each first, so that every measured start finds the
  // libraries and font caches in memory.
  for (const Series& s : series) Measure(s.program, s.argument);
  for (auto _ : state) {
    for (Series& s : series) {
      const StartUp one = Measure(s.program, s.argument);
      if (one.paintMs < 0) {
        state.SkipWithError((std::string(s.name) + " showed no first paint").c_str());
        return;
      }
      s.paint.push_back(one.paintMs);
      s.cpu.push_back(one.cpuMs);
      s.rss.push_back(one.rssMb);
    }
  }
  for (const Series& s : series) {
    state.counters[std::string(s.name) + "_paint_ms"] = Median(s.paint);
    state.counters[std::string(s.name) + "_cpu_ms"] = Median(s.cpu);
    state.counters[std::string(s.name) + "_rss_MB"] = Median(s.rss);
  }
  // Ratios to the bare program, and to the bare program with Chinese text.
  for (const Series& base : {series[0], series[1]}) {
    for (const Series& s : {series[2], series[3]}) {
      const std::string name = std::string(s.name) + "_to_" + base.name;
      state.counters[name + "_paint"] = Median(s.paint) / Median(base.paint);
      state.counters[name + "_cpu"] = Median(s.cpu) / Median(base.cpu);
      state.counters[name + "_rss"] = Median(s.rss) / Median(base.rss);
    }
  }
}
BENCHMARK(BM_StartUp)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
