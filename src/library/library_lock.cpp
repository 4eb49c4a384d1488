/*
 * Holds an exclusive flock on an open file descriptor. Take opens the file, then retries a
 * non-blocking lock every 20 ms until the wait runs out, and Release closes the descriptor. A move
 * hands over the descriptor and leaves the source at -1.
 */
#include "library/library_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

LibraryLock& LibraryLock::operator=(LibraryLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

LibraryLock::~LibraryLock() { Release(); }

LibraryLock::Outcome LibraryLock::Take(const std::string& path, std::chrono::milliseconds wait, int& errorNumber) {
  // Lets go of any lock already held, so Take never keeps two descriptors.
  Release();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    errorNumber = errno;
    return Outcome::kCannotCreate;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return Outcome::kTaken;
    }
    // Any other error stops the tries at once and is reported as kHeldElsewhere, as a timeout is.
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    // A wait of zero still makes exactly one try.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  close(fd);
  return Outcome::kHeldElsewhere;
}

void LibraryLock::Release() {
  if (fd_ >= 0) close(fd_);  // closing the only descriptor lets go of the lock
  fd_ = -1;
}
