// The advisory lock a rewrite holds on its file, taken with a deadline, and the clock of
// that deadline.
#ifndef OKNO_PLATFORM_FILES_FILE_LOCK_H
#define OKNO_PLATFORM_FILES_FILE_LOCK_H

#include <sys/stat.h>

#include <string>

// Returns the time of a monotonic clock, in milliseconds.
long long NowMs();

// Sleeps for Ms milliseconds, also when a signal interrupts the sleep.
void SleepMs(int ms);

// Takes an exclusive flock on Fd, waiting until DeadlineMs (NowMs) for another holder.
// Returns false when it timed out. Filesystems that offer no such lock (some network
// ones) leave the file unlocked: the identity checks still notice another writer.
bool LockFile(int fd, long long deadlineMs);

// Opens the regular file Target read-only and locks it, waiting until DeadlineMs for
// another holder, and gives its status in St. While we wait, another rewrite may replace
// the file: the lock is then on a file no longer at the name, and the new one is taken.
// Returns the descriptor, or -1 with errno (ENOENT: no file; ELOOP: a link appeared at
// the name; EWOULDBLOCK: the lock was not had in time).
int OpenLocked(const std::string& target, long long deadlineMs, struct stat& st);

#endif  // OKNO_PLATFORM_FILES_FILE_LOCK_H
