// A file descriptor that is closed when its owner goes.
#ifndef OKNO_PLATFORM_FILES_UNIQUE_FD_H
#define OKNO_PLATFORM_FILES_UNIQUE_FD_H

#include <unistd.h>

#include <cerrno>

// Owns a descriptor (-1 for none) and closes it on destruction or Reset.
class UniqueFd {
 public:
  explicit UniqueFd(int f = -1) : fd(f) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& o) noexcept : fd(o.Release()) {}
  UniqueFd& operator=(UniqueFd&& o) noexcept {
    if (this != &o) Reset(o.Release());
    return *this;
  }
  // Closes the descriptor held and takes F. Keeps errno, so that a failure's number
  // survives the descriptors closed on the way out.
  void Reset(int f = -1) {
    if (fd >= 0) {
      const int error = errno;
      close(fd);
      errno = error;
    }
    fd = f;
  }
  // Returns the descriptor (-1 for none).
  int Get() const { return fd; }
  // Gives the descriptor up to the caller, who closes it.
  int Release() {
    const int f = fd;
    fd = -1;
    return f;
  }

 private:
  int fd;
};

#endif  // OKNO_PLATFORM_FILES_UNIQUE_FD_H
