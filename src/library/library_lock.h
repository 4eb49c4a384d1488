#pragma once
// One program records into a library at a time: the recorder holds an
// exclusive lock on a small file beside the database for as long as it
// records. The lock is the kernel's (flock), so a killed program lets go of
// it at once, and it is kept apart from SQLite's own locks on the database.
#include <chrono>
#include <string>

class LibraryLock {
 public:
  enum class Outcome { kTaken, kHeldElsewhere, kCannotCreate };

  LibraryLock() = default;
  LibraryLock(LibraryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  LibraryLock& operator=(LibraryLock&& other) noexcept;
  LibraryLock(const LibraryLock&) = delete;
  LibraryLock& operator=(const LibraryLock&) = delete;
  ~LibraryLock();

  // Tries for the lock on `path` (created when missing) until `wait` has
  // passed. On kCannotCreate, `errorNumber` is the errno of the open.
  Outcome Take(const std::string& path, std::chrono::milliseconds wait, int& errorNumber);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
