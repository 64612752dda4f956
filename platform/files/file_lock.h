// The advisory lock a rewrite holds on its file, taken with a deadline, and the clock of
// that deadline.
#ifndef OKNO_PLATFORM_FILES_FILE_LOCK_H
#define OKNO_PLATFORM_FILES_FILE_LOCK_H

#include <sys/stat.h>

#include <functional>
#include <string>

// Returns the time of a monotonic clock, in milliseconds.
long long NowMs();

// Sleeps for Ms milliseconds, also when a signal interrupts the sleep.
void SleepMs(int ms);

// What a wait for another holder's lock does between its tries: pass Ms milliseconds at
// most. A program with a window passes them handling the window's events, so that it
// keeps painting while it waits.
using LockWaitPause = std::function<void(int Ms)>;

// Makes Pause what the lock waits of this thread do between their tries (empty: sleep);
// returns the one in force before.
LockWaitPause SetLockWaitPause(LockWaitPause Pause);

// Takes an exclusive flock on Fd, waiting until DeadlineMs (NowMs) for another holder.
// Returns false when it timed out. Filesystems that offer no such lock (some network
// ones) leave the file unlocked: the identity checks still notice another writer.
bool LockFile(int fd, long long deadlineMs);

// Opens the regular file Name in the folder Dir read-only and locks it, waiting until
// DeadlineMs for another holder, and gives its status in St. While we wait, another
// rewrite may replace the file: the lock is then on a file no longer at the name, and
// the new one is taken. Returns the descriptor, or -1 with errno (ENOENT: no file; ELOOP:
// a link appeared at the name). Raises FileLockedError (ETIMEDOUT) when the lock was not
// had in time.
int OpenLocked(int dir, const std::string& name, long long deadlineMs, struct stat& st);

#endif  // OKNO_PLATFORM_FILES_FILE_LOCK_H
