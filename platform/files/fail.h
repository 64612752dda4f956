// How the file mechanics report a failed system call, and the failures that callers tell
// apart from the others.
#ifndef OKNO_PLATFORM_FILES_FAIL_H
#define OKNO_PLATFORM_FILES_FAIL_H

#include <string>
#include <system_error>

// Another program held the file's lock for the whole time a rewrite waits for it; the
// file was not changed.
class FileLockedError : public std::system_error {
 public:
  using std::system_error::system_error;
};

// The new content is in place under the file's name, but flushing the folder that holds
// the name failed, so that the change may not survive a crash of the system.
class FolderFlushError : public std::system_error {
 public:
  using std::system_error::system_error;
};

// Raises std::system_error with the error number Error and the text made of the Parts
// in order. The text is put together here, after Error was taken, so that errno passed
// as Error is read before anything the text needs can change it.
template <typename... Parts>
[[noreturn]] void Fail(int error, const Parts&... parts) {
  std::string what;
  ((what += parts), ...);
  throw std::system_error(error, std::generic_category(), what);
}

#endif  // OKNO_PLATFORM_FILES_FAIL_H
