#include "editor/watch/file_watch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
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
// Each folder and link on the way to the file: only its own end or move (a link replaced
// by another is unlinked), so that what happens to the other entries of those folders
// never wakes the program.
constexpr std::uint32_t StepMask = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// (A link's own link count drops as it is replaced; a folder's IN_ATTRIB would report its
// entries too.)
constexpr std::uint32_t LinkStepMask = IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB | IN_DONT_FOLLOW;

std::string FolderOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

// Where a path leads now: every folder and link on the way (Steps), the folder that
// holds the last name reached (Folder) and that name (Name). Last: Name is the file's
// own name, not a missing folder on the way; Found: it exists.
struct PathWalk {
  std::vector<std::pair<std::string, bool>> steps;  // name, and whether it is a link
  std::string folder = "/";
  std::string name;
  bool last = true;
  bool found = false;
};

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Splits Path into its names, skipping empty ones and ".".
std::vector<std::string> NamesOf(const std::string& path) {
  std::vector<std::string> names;
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    if (end > at && path.compare(at, end - at, ".") != 0)
      names.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// Walks Path (relative to the working folder unless absolute) name by name as the system resolves
// it, following links (a bounded number of them) also at the last name.
PathWalk WalkPath(const std::string& path) {
  PathWalk walk;
  std::vector<std::string> rest = NamesOf(path);
  if (path.empty() || path[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) {
      std::vector<std::string> above = NamesOf(cwd);
      rest.insert(rest.begin(), above.begin(), above.end());
    }
  }
  std::reverse(rest.begin(), rest.end());
  std::string at = "/";
  walk.steps.emplace_back(at, false);
  for (int links = 0; !rest.empty();) {
    const std::string name = rest.back();
    rest.pop_back();
    if (name == "..") {
      at = FolderOf(at);
      continue;
    }
    const std::string next = Join(at, name);
    struct stat st {};
    walk.folder = at;
    walk.name = name;
    walk.last = rest.empty();
    if (lstat(next.c_str(), &st) != 0) return walk;
    if (S_ISLNK(st.st_mode) && links < 40) {
      ++links;
      walk.steps.emplace_back(next, true);
      char target[PATH_MAX];
      const ssize_t n = readlink(next.c_str(), target, sizeof target - 1);
      if (n <= 0) return walk;
      std::vector<std::string> names = NamesOf(std::string(target, size_t(n)));
      if (target[0] == '/') at = "/";
      rest.insert(rest.end(), names.rbegin(), names.rend());
      continue;
    }
    if (rest.empty()) {
      walk.found = true;
      return walk;
    }
    if (!S_ISDIR(st.st_mode)) return walk;
    at = next;
    walk.steps.emplace_back(at, false);
  }
  return walk;
}

}  // namespace

FileWatch::FileWatch(const std::string& FileName, QObject* Parent)
    : QObject(Parent), fileName(FileName) {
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
  const std::vector<int> old = watches;
  watches.clear();
  const PathWalk walk = WalkPath(fileName);
  for (const auto& [step, link] : walk.steps) {
    const int wd = inotify_add_watch(inotify.Get(), step.c_str(), link ? LinkStepMask : StepMask);
    if (wd >= 0) watches.push_back(wd);
  }
  onOwnFolder = walk.last;
  awaitedName = walk.name;
  folderWatch = inotify_add_watch(inotify.Get(), walk.folder.c_str(),
                                  onOwnFolder ? FolderMask : AncestorMask);
  fileWatch = walk.found
                  ? inotify_add_watch(inotify.Get(), Join(walk.folder, walk.name).c_str(), FileMask)
                  : -1;
  for (const int wd : {folderWatch, fileWatch}) {
    if (wd >= 0) watches.push_back(wd);
  }
  for (const int wd : old) {
    if (std::find(watches.begin(), watches.end(), wd) == watches.end())
      inotify_rm_watch(inotify.Get(), wd);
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
      // Any other watch is on a folder or link on the way, which reports only its own end
      // or move.
      const bool step =
          e->wd != folderWatch && std::find(watches.begin(), watches.end(), e->wd) != watches.end();
      relevant |=
          e->wd == fileWatch || e->wd == -1 || step ||
          (e->wd == folderWatch && (e->len == 0 || std::strcmp(e->name, awaitedName.c_str()) == 0));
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
