/*
 * Writes a file whole by filling a temporary file beside it, flushing it and renaming it over the
 * target, and reads a file whole into bytes. Commit, or Abandon from the destructor, closes the
 * descriptor and removes any leftover temporary file.
 */
#include "ui/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    // A write interrupted by a signal is retried; a return of 0 counts as failure, so the loop
    // cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

mode_t NewFileMode() {
  // umask can only be read by setting it, so it is set and then put back; with a umask of 022 the
  // mode is 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  WholeFileWriter file(path);
  file.Append(bytes);
  return file.Commit();
}

WholeFileWriter::WholeFileWriter(std::string path) : path_(std::move(path)) {
  const size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  if (name.empty()) return;
  // For "out/a.csv" the pattern is "out/.a.csv.XXXXXX", for "a.csv" it is "./.a.csv.XXXXXX"; the
  // same folder keeps the later rename on one file system.
  std::string temporary = folder + (folder.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
  std::vector<char> pattern(temporary.begin(), temporary.end());
  pattern.push_back('\0');
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) return;
  temporary_.assign(pattern.data());
  struct stat existing {};
  // mkstemp creates the file 0600, so it is given the replaced file's own permission bits, or a
  // new file's, before any bytes arrive.
  const mode_t mode = stat(path_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
  failed_ = fchmod(fd_, mode) != 0;
}

WholeFileWriter::~WholeFileWriter() { Abandon(); }

bool WholeFileWriter::Append(std::string_view bytes) {
  if (!ok()) return false;
  failed_ = !WriteAll(fd_, bytes);
  // The piece goes to the disk now rather than at Commit, so that a large
  // file's flush there has little left to wait for. Only a hint: its result
  // does not matter, the flush of Commit does.
  if (!failed_) sync_file_range(fd_, appended_, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
  appended_ += static_cast<long long>(bytes.size());
  return !failed_;
}

bool WholeFileWriter::Commit() {
  if (fd_ < 0) return false;
  bool done = !failed_ && fsync(fd_) == 0;
  // The descriptor is closed even when the flush failed, so it is never left open.
  done = close(fd_) == 0 && done;
  fd_ = -1;
  done = done && rename(temporary_.c_str(), path_.c_str()) == 0;
  failed_ = !done;
  if (!done) Abandon();
  temporary_.clear();
  return done;
}

void WholeFileWriter::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Reaching the end is not an error; only bad() marks a failed read.
  if (file.bad()) return std::nullopt;
  return bytes;
}
