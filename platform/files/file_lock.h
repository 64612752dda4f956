// The advisory lock a rewrite holds on its file, taken with a deadline, and how long a
// rewrite or a read waits for another holder of that lock.
#ifndef OKNO_PLATFORM_FILES_FILE_LOCK_H
#define OKNO_PLATFORM_FILES_FILE_LOCK_H

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "platform/files/unique_fd.h"

// The clock of the lock's deadlines.
using LockClock = std::chrono::steady_clock;

// Returns how long a rewrite, or a read that finds a write in place to finish, waits for
// another holder of the file's lock: 5 seconds unless SetLockWaitTime changed it.
std::chrono::milliseconds LockWaitTime();

// Makes Wait the time LockWaitTime returns, for every thread; returns the one before.
std::chrono::milliseconds SetLockWaitTime(std::chrono::milliseconds Wait);

// Takes an exclusive flock on Fd, waiting until Deadline for another holder. Returns
// false when it timed out. A filesystem that refuses the lock with another error than
// EWOULDBLOCK (some network ones offer none) leaves the file unlocked and returns true:
// the identity checks still notice another writer.
bool LockFile(int Fd, LockClock::time_point Deadline);

// Opens the regular file Name in the folder Dir read-only and locks it, waiting until
// Deadline for another holder, and gives its status in St. While we wait, another
// rewrite may replace the file: the lock is then on a file no longer at the name, and
// the new one is taken. Returns the descriptor, or none with Error set: ENOENT (no
// file), ELOOP (a link appeared at the name), ETIMEDOUT (another holder kept the lock
// until Deadline), or the error of a failed open.
UniqueFd OpenLocked(int Dir, const std::string& Name, LockClock::time_point Deadline,
                    struct stat& St, int& Error);

#endif  // OKNO_PLATFORM_FILES_FILE_LOCK_H
