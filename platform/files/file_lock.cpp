#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/fail.h"
#include "platform/files/unique_fd.h"

namespace {

thread_local LockWaitPause Pause;

[[noreturn]] void FailLocked(const std::string& name) {
  throw FileLockedError(ETIMEDOUT, std::generic_category(),
                        "another program holds the lock of " + name);
}

}  // namespace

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

LockWaitPause SetLockWaitPause(LockWaitPause pause) {
  std::swap(Pause, pause);
  return pause;
}

bool LockFile(int fd, long long deadlineMs) {
  for (int pause = 1;; pause = std::min(pause * 2, 10)) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (NowMs() >= deadlineMs) return false;
    if (Pause)
      Pause(pause);
    else
      SleepMs(pause);
  }
}

int OpenLocked(int dir, const std::string& name, long long deadlineMs, struct stat& st) {
  for (;;) {
    UniqueFd fd(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return -1;
    if (!LockFile(fd.Get(), deadlineMs)) FailLocked(name);
    if (fstat(fd.Get(), &st) != 0) return -1;
    struct stat named {};
    if (fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
        named.st_dev == st.st_dev) {
      return fd.Release();
    }
    if (NowMs() >= deadlineMs) FailLocked(name);
  }
}
