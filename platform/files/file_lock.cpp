#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/files/fail.h"
#include "platform/files/unique_fd.h"

namespace {

using std::chrono::milliseconds;

std::atomic<milliseconds::rep> WaitTime{5000};

[[noreturn]] void FailLocked(const std::string& name) {
  throw FileLockedError(ETIMEDOUT, std::generic_category(),
                        "another program holds the lock of " + name);
}

}  // namespace

milliseconds LockWaitTime() { return milliseconds(WaitTime.load()); }

milliseconds SetLockWaitTime(milliseconds wait) {
  return milliseconds(WaitTime.exchange(wait.count()));
}

bool LockFile(int fd, LockClock::time_point deadline) {
  for (milliseconds pause(1);; pause = std::min(pause * 2, milliseconds(10))) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (LockClock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
}

int OpenLocked(int dir, const std::string& name, LockClock::time_point deadline, struct stat& st) {
  for (;;) {
    UniqueFd fd(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return -1;
    if (!LockFile(fd.Get(), deadline)) FailLocked(name);
    if (fstat(fd.Get(), &st) != 0) return -1;
    struct stat named {};
    if (fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
        named.st_dev == st.st_dev) {
      return fd.Release();
    }
    if (LockClock::now() >= deadline) FailLocked(name);
  }
}
