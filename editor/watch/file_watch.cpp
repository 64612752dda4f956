#include "editor/watch/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <climits>
#include <cstring>

#include "editor/watch/settings_follow.h"

namespace {

// The file itself, wherever its links lead: content, attributes (rights), and its end.
constexpr std::uint32_t FileMask =
    IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// Its folder: entries created, removed and renamed, and writes through entries of the
// folder (a file replaced while the file watch is renewed is still seen).
constexpr std::uint32_t FolderMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                     IN_MOVE_SELF | IN_ONLYDIR;
// A folder above a missing folder: only its entries coming and going.
constexpr std::uint32_t AncestorMask =
    IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string FolderOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

}  // namespace

FileWatch::FileWatch(const std::string& FileName, QObject* Parent)
    : QObject(Parent), fileName(FileName), folder(FolderOf(FileName)) {
  const auto slash = fileName.find_last_of('/');
  baseName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, this, &FileWatch::Report);
  clock.start();
  inotify.Reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (inotify.Get() < 0) return;
  notifier = new QSocketNotifier(inotify.Get(), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &FileWatch::ReadEvents);
  Arm();
}

FileWatch::~FileWatch() { delete notifier; }

void FileWatch::Arm() {
  // Renewing a watch on the same file or folder gives the same number back.
  const int oldFile = fileWatch;
  const int oldFolder = folderWatch;
  fileWatch = inotify_add_watch(inotify.Get(), fileName.c_str(), FileMask);
  std::string dir = folder;
  folderWatch = inotify_add_watch(inotify.Get(), dir.c_str(), FolderMask);
  onOwnFolder = folderWatch >= 0;
  while (folderWatch < 0 && (errno == ENOENT || errno == ENOTDIR) && dir != "/" && dir != ".") {
    const std::string below = dir;
    dir = FolderOf(dir);
    folderWatch = inotify_add_watch(inotify.Get(), dir.c_str(), AncestorMask);
    awaitedName = below.substr(below.find_last_of('/') + 1);
  }
  for (const int old : {oldFile, oldFolder}) {
    if (old >= 0 && old != fileWatch && old != folderWatch) inotify_rm_watch(inotify.Get(), old);
  }
}

void FileWatch::ReadEvents() {
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  bool relevant = false;
  for (;;) {
    const ssize_t n = read(inotify.Get(), buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      // In the file's folder only the file's own name counts, in a folder above only the
      // name of the missing folder below it.
      const char* awaited = onOwnFolder ? baseName.c_str() : awaitedName.c_str();
      relevant |= e->wd == fileWatch || e->wd == -1 ||
                  (e->wd == folderWatch && (e->len == 0 || std::strcmp(e->name, awaited) == 0));
    }
  }
  if (!relevant) return;
  // A file replaced, a link's target replaced, a folder made again: the watches move to
  // what the names hold now (the same watch when nothing moved).
  Arm();
  Schedule();
}

void FileWatch::Schedule() {
  const qint64 now = clock.elapsed();
  if (firstUnread < 0) firstUnread = now;
  timer.start(static_cast<int>(ReadDelayMs(now, firstUnread, lastReport)));
}

void FileWatch::Report() {
  firstUnread = -1;
  lastReport = clock.elapsed();
  emit Changed();
}
