// A shorter wait for another program's lock on a settings file, for the tests that hold
// the lock on purpose and need not wait the full time for the save to give up.
#ifndef OKNO_TESTS_SUPPORT_LOCK_WAIT_H
#define OKNO_TESTS_SUPPORT_LOCK_WAIT_H

#include <chrono>

#include "platform/files/file_lock.h"

// Makes saves wait Wait for the lock while it exists, then puts the wait before back.
class LockWaitGuard {
 public:
  explicit LockWaitGuard(std::chrono::milliseconds Wait) : before(SetLockWaitTime(Wait)) {}
  ~LockWaitGuard() { SetLockWaitTime(before); }
  LockWaitGuard(const LockWaitGuard&) = delete;
  LockWaitGuard& operator=(const LockWaitGuard&) = delete;

 private:
  std::chrono::milliseconds before;
};

#endif  // OKNO_TESTS_SUPPORT_LOCK_WAIT_H
