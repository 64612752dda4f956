// Change detection: what tells one version of a file from another without reading it.
#ifndef OKNO_PLATFORM_FILES_FILE_IDENTITY_H
#define OKNO_PLATFORM_FILES_FILE_IDENTITY_H

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

// A file's device, inode, size, modification and change time.
struct FileIdentity {
  dev_t dev;
  ino_t ino;
  off_t size;
  timespec mtime, ctime;
  bool operator==(const FileIdentity& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
  bool operator!=(const FileIdentity& o) const { return !(*this == o); }
  // The same version of the file's content, although the file was moved since (a move
  // sets the change time).
  bool SameContentAs(const FileIdentity& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

// Returns the identity of the file whose status is St.
inline FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

#endif  // OKNO_PLATFORM_FILES_FILE_IDENTITY_H
