/*
 * Sorts the settings file into a FileState in two ways. ProbeSettingsFile opens and fstat-s the
 * file without reading it. ReadSettingsFile maps the errno from ReadWindowSettingsSnapshot onto
 * the same states. In both, ENOENT and ENOTDIR mean Missing and any other failure means
 * Unreadable.
 */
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
  // ENOTDIR comes when a folder on the path is a regular file, so that path counts as Missing too.
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  struct stat st;
  FileState state = FileState::Readable;
  // A folder or FIFO opens without error, so only this check marks it Unreadable.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    state = FileState::Unreadable;
  } else if (static_cast<std::uint64_t>(st.st_size) > IniFileSizeLimit) {
    state = FileState::TooLarge;
  }
  close(fd);
  return state;
}

SettingsReading ReadSettingsFile(const std::string& FileName) {
  const WindowSettingsSnapshot s = ReadWindowSettingsSnapshot(FileName);
  SettingsReading r;
  switch (s.Error) {
    case 0:
      r.State = FileState::Readable;
      break;
    case ENOENT:
    case ENOTDIR:
      r.State = FileState::Missing;
      break;
    case EFBIG:
      r.State = FileState::TooLarge;
      break;
    default:
      r.State = FileState::Unreadable;
  }
  r.Settings = s.Settings;
  r.Texts = s.Texts;
  r.Note = s.Note;
  // A failed read counts as steady, and StillMs is copied only from a successful one.
  r.Steady = s.Error != 0 || s.Steady;
  if (s.Error == 0) r.StillMs = s.StillMs;
  return r;
}
