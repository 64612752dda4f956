// Reading a whole file into memory, within a size limit.
#ifndef OKNO_PLATFORM_FILES_READ_WHOLE_FILE_H
#define OKNO_PLATFORM_FILES_READ_WHOLE_FILE_H

#include <sys/types.h>

#include <cstddef>
#include <string>

// Reads the regular file Path into Bytes, reusing its memory. Returns 0 or the error
// number: ENOENT for a missing file, EFBIG when it holds more than MaxSize bytes, ENOMEM
// when its content does not fit in memory, EINVAL for something other than a regular
// file. Opens read-only and never blocks on a FIFO or on a lock.
int ReadWholeFile(const std::string& Path, std::string& Bytes, size_t MaxSize);

// Reads the whole of Fd (a regular file whose size was Size) into Bytes. Returns 0 or the
// error number (EFBIG when it grew beyond MaxSize, ENOMEM when it does not fit).
int ReadAll(int fd, off_t size, std::string& bytes, size_t maxSize);

#endif  // OKNO_PLATFORM_FILES_READ_WHOLE_FILE_H
