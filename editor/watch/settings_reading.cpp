#include "editor/watch/settings_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/profile/ini_file.h"

FileState ProbeSettingsFile(const std::string& FileName) {
  // The checks ReadWholeFile makes, without reading: opened read-only as a reader opens
  // it (O_NONBLOCK: a FIFO never blocks), then a regular file within the size limit.
  const int fd = open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  struct stat st;
  FileState state = FileState::Readable;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    state = FileState::Unreadable;
  } else if (static_cast<std::uint64_t>(st.st_size) > IniFileSizeLimit) {
    state = FileState::TooLarge;
  }
  close(fd);
  return state;
}

SettingsReading ReadSettingsFile(const std::string& FileName) {
  SettingsReading r;
  r.State = ProbeSettingsFile(FileName);
  if (r.State == FileState::Readable) r.Settings = ReadWindowSettings(FileName);
  return r;
}
