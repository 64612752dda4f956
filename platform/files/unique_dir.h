// A directory stream that is closed when its owner goes.
#ifndef OKNO_PLATFORM_FILES_UNIQUE_DIR_H
#define OKNO_PLATFORM_FILES_UNIQUE_DIR_H

#include <dirent.h>

#include <memory>

struct DirCloser {
  void operator()(DIR* Dir) const { closedir(Dir); }
};

// Owns a directory stream (null for none) and closes it, with its descriptor.
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

#endif  // OKNO_PLATFORM_FILES_UNIQUE_DIR_H
