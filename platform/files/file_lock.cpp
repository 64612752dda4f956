/*
 * Keeps a process-wide lock wait time and takes exclusive flocks by polling until a deadline.
 * OpenLocked opens the name, locks it, then checks that the name still leads to the locked inode,
 * reopening when the file was replaced meanwhile.
 */
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

namespace {

using std::chrono::milliseconds;

std::atomic<milliseconds::rep> WaitTime{5000};

}  // namespace

milliseconds LockWaitTime() { return milliseconds(WaitTime.load()); }

milliseconds SetLockWaitTime(milliseconds wait) {
  return milliseconds(WaitTime.exchange(wait.count()));
}

bool LockFile(int fd, LockClock::time_point deadline) {
  // Pauses run 1, 2, 4, 8, then 10 ms each, so a freed lock is seen within about 10 ms.
  for (milliseconds pause(1);; pause = std::min(pause * 2, milliseconds(10))) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (LockClock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
}

UniqueFd OpenLocked(int dir, const std::string& name, LockClock::time_point deadline,
                    struct stat& st, int& error) {
  for (;;) {
    UniqueFd fd(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
      error = errno;
      return fd;
    }
    if (!LockFile(fd.Get(), deadline)) {
      error = ETIMEDOUT;
      return UniqueFd();
    }
    if (fstat(fd.Get(), &st) != 0) {
      error = errno;
      return UniqueFd();
    }
    struct stat named {};
    // A different or vanished inode at the name means the lock is on a replaced file; the loop
    // opens what is there now, until the deadline.
    if (fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
        named.st_dev == st.st_dev) {
      return fd;
    }
    if (LockClock::now() >= deadline) {
      error = ETIMEDOUT;
      return UniqueFd();
    }
  }
}
