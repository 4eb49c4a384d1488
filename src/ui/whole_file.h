#pragma once
// Files read and written whole, the way exports and keyword files are.
// Paths are in the file system's encoding (UTF-8 here); contents are bytes.
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

// Writes `bytes` as the whole content of `path`, creating or replacing it.
// The bytes go to a temporary file in the same folder, are flushed to disk
// and then renamed over the target, so a failure at any step leaves an
// existing file exactly as it was and no temporary file behind. A new file
// gets the usual permissions (0666 less the umask); a replaced one keeps its
// own. False when anything failed.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// The same for a file too large to hold in memory at once: its bytes are
// appended piece by piece, or written by a library that takes a file name
// (TemporaryPath), and nothing reaches `path` before Commit. Destroyed
// without a successful Commit, it removes the temporary file. One thread at
// a time.
class WholeFileWriter {
 public:
  // Makes the temporary file beside `path`; ok() says whether that worked.
  explicit WholeFileWriter(std::string path);
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // No step has failed so far.
  bool ok() const { return fd_ >= 0 && !failed_; }
  // The temporary file, for a library that writes it by name itself.
  const std::string& TemporaryPath() const { return temporary_; }
  // Appends `bytes` and starts writing them to the disk; false (and every
  // later call fails) on an error such as a full disk.
  bool Append(std::string_view bytes);
  // Flushes the temporary file to disk and renames it over `path`. False when
  // this or any earlier step failed; the temporary file is gone either way.
  bool Commit();

 private:
  void Abandon();

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  long long appended_ = 0;  // bytes appended so far
  bool failed_ = false;
};

// The whole content of `path`; nothing when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::string& path);
