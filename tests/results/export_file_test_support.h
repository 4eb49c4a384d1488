#pragma once
// What the export file tests share: a scratch folder, rows made the way a
// list hands them over, readers that are not ours (openpyxl, unzip), and
// the two ways a write fails on a real system (a full disk, a folder the
// user may not write to), made to happen on purpose.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "text/cell_row.h"
#include "text/text.h"
#include "ui/list_rows.h"

namespace export_test {

namespace fs = std::filesystem;

// Rows as a list reads them out: column 0 is the row's number, the cells
// follow from column 1.
inline ListRowsRead NumberedRows(const std::vector<std::vector<Text>>& cellsFromColumn1, int columns) {
  std::vector<ListRowsRead::Entry> entries;
  int number = 0;
  for (const auto& cells : cellsFromColumn1) entries.push_back({MakeCellRow(cells), ++number});
  return ListRowsRead(std::move(entries), columns);
}

// A command's standard output; `status` gets its exit status.
inline std::string Run(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int code = pclose(pipe);
  if (status) *status = code;
  return out;
}

inline std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// tests/results/read_workbook.py run by Debian's Python, which has openpyxl.
inline std::vector<std::string> ReadWorkbook(const fs::path& file, const std::string& mode = "--cells",
                                             const std::string& more = "") {
  const fs::path script = fs::path(__FILE__).parent_path() / "read_workbook.py";
  int status = -1;
  const std::string out =
      Run("/usr/bin/python3 " + Quoted(script) + " " + mode + " " + Quoted(file) + " " + more + " 2>&1", &status);
  EXPECT_EQ(status, 0) << out;
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < out.size()) {
    const size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end - at));
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return lines;
}

// The cell lines of ReadWorkbook by cell ("B2" -> "s General - '甲'"), for
// one sheet (the first sheet's cells come before the second's "sheet" line).
inline std::map<std::string, std::string> CellLines(const std::vector<std::string>& lines, int sheet = 0) {
  std::map<std::string, std::string> cells;
  int at = -1;
  for (const std::string& line : lines) {
    if (line.rfind("sheet ", 0) == 0) ++at;
    if (at != sheet || line.rfind("sheet ", 0) == 0 || line.rfind("column ", 0) == 0) continue;
    const size_t space = line.find(' ');
    cells[line.substr(0, space)] = line.substr(space + 1);
  }
  return cells;
}

// unzip's own test of every member: true when it finds no error.
inline bool UnzipFindsNoError(const fs::path& file) {
  int status = -1;
  Run("unzip -tq " + Quoted(file) + " >/dev/null 2>&1", &status);
  return status == 0;
}

class ExportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("marvane_export_" + std::to_string(getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path folder_;
};

// A disk that fills up after `bytes`: writes past it fail with EFBIG, as they
// would with ENOSPC, while this lives.
class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullAfter() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// The folder's permissions hold for this thread, and the threads it starts,
// while this lives: root's power to write anywhere is set aside (the tests
// run as root on CI).
class HeldToPermissions {
 public:
  HeldToPermissions() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~HeldToPermissions() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

}  // namespace export_test
