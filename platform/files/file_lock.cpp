#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/unique_fd.h"

void SleepMs(int ms) {
  timespec t{ms / 1000, long(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

long long NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

bool LockFile(int fd, long long deadlineMs) {
  for (int pause = 1;; pause = std::min(pause * 2, 10)) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (NowMs() >= deadlineMs) return false;
    SleepMs(pause);
  }
}

int OpenLocked(const std::string& target, long long deadlineMs, struct stat& st) {
  for (;;) {
    UniqueFd fd(open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return -1;
    if (!LockFile(fd.Get(), deadlineMs)) {
      errno = EWOULDBLOCK;
      return -1;
    }
    if (fstat(fd.Get(), &st) != 0) return -1;
    struct stat named {};
    if (lstat(target.c_str(), &named) == 0 && named.st_ino == st.st_ino &&
        named.st_dev == st.st_dev) {
      return fd.Release();
    }
    if (NowMs() >= deadlineMs) {
      errno = EWOULDBLOCK;
      return -1;
    }
  }
}
