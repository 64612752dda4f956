// How the file mechanics report a failed system call.
#ifndef OKNO_PLATFORM_FILES_FAIL_H
#define OKNO_PLATFORM_FILES_FAIL_H

#include <string>
#include <system_error>

// Raises std::system_error with the error number Error and the text What.
[[noreturn]] inline void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

#endif  // OKNO_PLATFORM_FILES_FAIL_H
