/*
 * Walks a path one component at a time from an opened root or current folder, holding an O_PATH
 * descriptor of the folder reached and a queue of components left. A link's target is pushed in
 * front of the queue once its owner checks pass. CheckReachedFile later applies the owner that the
 * last link recorded.
 */
#include "platform/files/links.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

#include "platform/files/fail.h"

namespace {

// How many links one walk follows at most, as the system does.
constexpr int MaxLinks = 40;

std::string ReadLinkAt(int dir, const std::string& name, const std::string& shown) {
  // Starts at 256 bytes and doubles while readlinkat fills the buffer, since a full buffer may
  // hold a truncated target.
  std::string text(256, '\0');
  for (;;) {
    const ssize_t n = readlinkat(dir, name.c_str(), text.data(), text.size());
    if (n < 0) Fail(errno, "readlink ", shown);
    if (size_t(n) < text.size()) {
      text.resize(size_t(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// Adds the components of Path before those in Rest.
void PushComponents(const std::string& path, std::deque<std::string>& rest) {
  std::deque<std::string> parts;
  // Empty components from repeated or trailing slashes are dropped: "a//b/" gives "a" and "b".
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  rest.insert(rest.begin(), parts.begin(), parts.end());
}

int OpenFolder(int at, const char* name, const std::string& shown) {
  const int fd = openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) Fail(errno, "open folder ", shown);
  return fd;
}

std::string Join(const std::string& folder, const std::string& name) {
  return (folder == "/" ? "" : folder) + "/" + name;
}

}  // namespace

std::string FileInFolder::Name() const { return Join(folderName, base); }

FileInFolder OpenFolderOf(const std::string& Path) {
  FileInFolder result;
  std::deque<std::string> rest;
  PushComponents(Path, rest);
  const bool absolute = !Path.empty() && Path[0] == '/';
  result.folderName = absolute ? "/" : ".";
  result.folder.Reset(OpenFolder(AT_FDCWD, absolute ? "/" : ".", result.folderName));
  const uid_t me = geteuid();
  int links = 0;
  for (;;) {
    // Reached when no component names a file: "", "/" or a path ending in "." or ".." all fail
    // with EISDIR.
    if (rest.empty()) Fail(EISDIR, "rewrite " + Path);
    const std::string part = std::move(rest.front());
    rest.pop_front();
    const bool last = rest.empty();
    const int at = result.folder.Get();
    const std::string shown = Join(result.folderName, part);
    if (part == ".") continue;
    // "..", opened from the folder reached, goes up from where the links led, not up the written
    // path.
    if (part == "..") {
      result.folder.Reset(OpenFolder(at, "..", shown));
      result.folderName = shown;
      continue;
    }
    struct stat st {};
    if (fstatat(at, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Only a missing last component is allowed: it names a file to create.
      if (last && errno == ENOENT) {
        result.base = part;
        return result;
      }
      Fail(errno, "stat ", shown);
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > MaxLinks) Fail(ELOOP, "resolve " + Path);
      const std::string text = ReadLinkAt(at, part, shown);
      if (text.empty()) Fail(ENOENT, "resolve " + shown);
      // The target is looked up without following a final link, and its owner must equal the
      // link's.
      const bool trusted = st.st_uid == me || st.st_uid == 0;
      struct stat to {};
      if (!trusted &&
          (fstatat(at, text.c_str(), &to, AT_SYMLINK_NOFOLLOW) != 0 || to.st_uid != st.st_uid)) {
        Fail(EACCES, "follow " + shown + ", a link of another user to what is not theirs");
      }
      // Each link met at the last component overwrites this, so the final link in a chain decides,
      // and a trusted one clears it.
      if (last) result.requiredOwner = trusted ? std::nullopt : std::optional<uid_t>(st.st_uid);
      PushComponents(text, rest);
      // An absolute target restarts the walk at the root; a relative one goes on in the link's
      // folder.
      if (text[0] == '/') {
        result.folderName = "/";
        result.folder.Reset(OpenFolder(AT_FDCWD, "/", "/"));
      }
      continue;
    }
    if (last) {
      if (S_ISDIR(st.st_mode)) Fail(EISDIR, "rewrite " + shown);
      result.base = part;
      return result;
    }
    result.folder.Reset(OpenFolder(at, part.c_str(), shown));
    result.folderName = shown;
  }
}

void CheckReachedFile(const FileInFolder& Name, const struct stat* St) {
  if (!Name.requiredOwner) return;
  if (!St) Fail(EACCES, "create " + Name.Name() + " through a link of another user");
  if (St->st_uid != *Name.requiredOwner) {
    Fail(EACCES, "follow a link of another user to " + Name.Name());
  }
}
