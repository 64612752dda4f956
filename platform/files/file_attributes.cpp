/*
 * Gives a replacement or copy of a file what the original has (owner and group, extended
 * attributes, a readable access list) and answers questions on write rights and folder marks.
 * Extended attributes are listed and read by asking for the size first and then reading, again
 * when an attribute grew in between. AccessList and AccessListBytes turn the raw value of
 * system.posix_acl_access (version 2, then 8-byte entries) into entries and back, and UserMayWrite
 * and ShareWithWriters build on them. GroupsOf supplies a user's groups for those checks; no state
 * is kept between calls.
 */
#include "platform/files/file_attributes.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/little_endian.h"
#include "platform/files/unique_fd.h"

namespace {

// Puts the names of Fd's extended attributes into Names; returns false when they cannot
// be listed (a filesystem without extended attributes has none).
bool ListNames(int fd, std::vector<std::string>& names) {
  names.clear();
  std::string buffer;
  for (;;) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    // ENOTSUP counts as an empty list; any other error fails.
    if (size < 0) return errno == ENOTSUP;
    if (size == 0) return true;
    buffer.resize(size_t(size));
    const ssize_t n = flistxattr(fd, buffer.data(), buffer.size());
    // The size from the first call is stale when the list grew, so the size is asked for again.
    if (n < 0 && errno == ERANGE) continue;  // an attribute was added meanwhile
    if (n < 0) return false;
    buffer.resize(size_t(n));
    break;
  }
  // Names lie one after another, each ended by a NUL, and empty pieces are skipped: "a\0bc\0"
  // gives "a" and "bc".
  for (size_t at = 0; at < buffer.size();) {
    const size_t end = buffer.find('\0', at);
    const size_t stop = end == std::string::npos ? buffer.size() : end;
    if (stop > at) names.push_back(buffer.substr(at, stop - at));
    at = stop + 1;
  }
  return true;
}

// Reads the value of the attribute Name the same two-step way; false on any error, a missing
// attribute included.
bool GetValue(int fd, const std::string& name, std::string& value) {
  for (;;) {
    const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(size_t(size));
    const ssize_t n = fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (n < 0 && errno == ERANGE) continue;
    if (n < 0) return false;
    value.resize(size_t(n));
    return true;
  }
}

// An access list as the system keeps it in the attribute system.posix_acl_access: a
// version, then entries of a tag, permission bits and a user or group id, little-endian.
const char* const AccessListName = "system.posix_acl_access";
enum AclTag : uint16_t {
  UserObj = 0x01,
  NamedUser = 0x02,
  GroupObj = 0x04,
  NamedGroup = 0x08,
  Mask = 0x10,
  Other = 0x20
};
constexpr uint16_t Read = 4, Write = 2;
struct AclEntry {
  uint16_t tag, perm;
  uint32_t id;
};

// The access list of Fd; empty when it has none (or it cannot be read).
std::vector<AclEntry> AccessList(int fd) {
  std::string bytes;
  std::vector<AclEntry> entries;
  // A value shorter than the header or of another version counts as no list, so that callers go by
  // the mode bits.
  if (!GetValue(fd, AccessListName, bytes) || bytes.size() < 4 || LittleEndian(bytes, 0, 4) != 2)
    return entries;
  // Trailing bytes short of a whole 8-byte entry are ignored.
  for (size_t at = 4; at + 8 <= bytes.size(); at += 8) {
    entries.push_back(AclEntry{uint16_t(LittleEndian(bytes, at, 2)),
                               uint16_t(LittleEndian(bytes, at + 2, 2)),
                               uint32_t(LittleEndian(bytes, at + 4, 4))});
  }
  return entries;
}

std::string AccessListBytes(std::vector<AclEntry> entries) {
  // Entries are sorted by tag, then id, so that entries appended out of order by ShareWithWriters
  // end up in ascending order.
  std::sort(entries.begin(), entries.end(), [](const AclEntry& a, const AclEntry& b) {
    return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
  });
  std::string bytes;
  AppendLittleEndian(bytes, 2, 4);
  for (const AclEntry& e : entries) {
    AppendLittleEndian(bytes, e.tag, 2);
    AppendLittleEndian(bytes, e.perm, 2);
    AppendLittleEndian(bytes, e.id, 4);
  }
  return bytes;
}

// The groups of the user Uid in the user database (none when the user is unknown).
std::vector<gid_t> GroupsOf(uid_t uid) {
  std::vector<gid_t> groups;
  std::vector<char> buffer(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  // An unknown user has no groups, so UserMayWrite judges them by the other bits or entry.
  if (getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &found) != 0 || !found) return groups;
  int count = 64;
  for (int tries = 0; tries < 4; ++tries) {
    groups.resize(size_t(count));
    const int size = count;
    // getgrouplist fails when the array is too small and may set Count to the size it needs; when
    // it does not raise Count, the size is doubled. After four tries only the primary group is
    // returned.
    if (getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) >= 0) {
      groups.resize(size_t(count));
      return groups;
    }
    if (count <= size) count = size * 2;
  }
  return {pw.pw_gid};
}

}  // namespace

bool TakeOwner(int fd, int dir, const struct stat* old) {
  struct stat want {};
  // For a new file, nothing is done when the folder's owner is the process's effective user or the
  // folder cannot be examined.
  if (old) {
    want = *old;
  } else if (fstat(dir, &want) != 0 || want.st_uid == geteuid()) {
    return true;
  }
  struct stat now {};
  // No fchown when owner and group already match, so that an ordinary user is not refused a change
  // that changes nothing.
  if (fstat(fd, &now) == 0 && now.st_uid == want.st_uid && now.st_gid == want.st_gid) return true;
  // A failing fchown counts only for a replacement; a new file then simply stays the process's
  // own.
  return fchown(fd, want.st_uid, want.st_gid) == 0 || !old;
}

bool CopyExtendedAttributes(int from, int to) {
  std::vector<std::string> wanted, present;
  if (!ListNames(from, wanted) || !ListNames(to, present)) return false;
  std::string value, current;
  for (const std::string& name : wanted) {
    if (!GetValue(from, name, value)) return false;
    // A value that is already equal is not set again.
    if (GetValue(to, name, current) && current == value) continue;
    if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  for (const std::string& name : present) {
    bool keep = false;
    for (const std::string& w : wanted) keep = keep || w == name;
    // ENODATA means the attribute is gone already.
    if (!keep && fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
  }
  return true;
}

bool UserMayWrite(int fd, const struct stat& st, uid_t uid) {
  if (uid == 0 || uid == st.st_uid) return true;
  const std::vector<AclEntry> acl = AccessList(fd);
  const std::vector<gid_t> groups = GroupsOf(uid);
  const auto member = [&](gid_t gid) {
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
  };
  if (acl.empty()) {
    // Without an access list, group members get the group bits and everyone else the other bits.
    return member(st.st_gid) ? (st.st_mode & S_IWGRP) != 0 : (st.st_mode & S_IWOTH) != 0;
  }
  // Without a mask entry nothing is masked.
  uint16_t mask = Read | Write | 1;
  for (const AclEntry& e : acl) {
    if (e.tag == Mask) mask = e.perm;
  }
  for (const AclEntry& e : acl) {
    if (e.tag == NamedUser && e.id == uid) return (e.perm & mask & Write) != 0;
  }
  bool inGroupClass = false;
  for (const AclEntry& e : acl) {
    if ((e.tag == GroupObj && member(st.st_gid)) || (e.tag == NamedGroup && member(e.id))) {
      inGroupClass = true;
      if (e.perm & mask & Write) return true;
    }
  }
  // A user in a matching group whose entries all lack write is refused even when the other entry
  // allows writing, as in group r-- and other rw-.
  if (inGroupClass) return false;
  for (const AclEntry& e : acl) {
    if (e.tag == Other) return (e.perm & Write) != 0;
  }
  return false;
}

void ShareWithWriters(int copy, int fd, const struct stat& st) {
  struct stat own {};
  if (fstat(copy, &own) != 0) return;
  if (own.st_gid != st.st_gid && fchown(copy, uid_t(-1), st.st_gid) == 0) own.st_gid = st.st_gid;
  // Whoever may read or write the file may read the copy; only its owner may write it.
  const auto readable = [](uint16_t perm) { return uint16_t(perm & (Read | Write) ? Read : 0); };
  const uint16_t groupPerm = readable(uint16_t(st.st_mode >> 3 & 7));
  const uint16_t otherPerm = readable(uint16_t(st.st_mode & 7));
  std::vector<AclEntry> acl = AccessList(fd);
  const bool fileHasList = !acl.empty();
  if (!fileHasList) {
    // Without a list, a minimal one is made from the mode bits; unnamed entries carry the id -1.
    acl = {{UserObj, 0, uint32_t(-1)},
           {GroupObj, groupPerm, uint32_t(-1)},
           {Other, otherPerm, uint32_t(-1)}};
  }
  // The copy's own owner entry already covers the file's owner when both are the same user.
  bool ownerListed = own.st_uid == st.st_uid;
  uint16_t groupClass = 0;
  for (AclEntry& e : acl) {
    if (e.tag == UserObj) {
      e.perm = Read | Write;
    } else if (e.tag != Mask) {
      e.perm = readable(e.perm);
    }
    ownerListed = ownerListed || (e.tag == NamedUser && e.id == st.st_uid);
  }
  // A copy that could not be given the file's group names that group instead.
  if (own.st_gid != st.st_gid) {
    uint16_t perm = 0;
    for (AclEntry& e : acl) {
      // The group entry's rights move to a named entry for the file's group, leaving the copy's
      // own group none.
      if (e.tag == GroupObj) std::swap(perm, e.perm);
    }
    if (perm) acl.push_back(AclEntry{NamedGroup, perm, uint32_t(st.st_gid)});
  }
  // The file's owner reads the copy of another writer by a named entry of their own.
  if (!ownerListed) acl.push_back(AclEntry{NamedUser, Read, uint32_t(st.st_uid)});
  bool named = false;
  for (const AclEntry& e : acl) {
    named = named || e.tag == NamedUser || e.tag == NamedGroup;
    // The new mask is the union of the group class rights, so that it takes nothing away; any old
    // mask is dropped for it.
    if (e.tag == NamedUser || e.tag == NamedGroup || e.tag == GroupObj) groupClass |= e.perm;
  }
  acl.erase(std::remove_if(acl.begin(), acl.end(), [](const AclEntry& e) { return e.tag == Mask; }),
            acl.end());
  // With no named entries, the mode bits say everything and no list is written.
  if (named) acl.push_back(AclEntry{Mask, groupClass, uint32_t(-1)});
  const std::string bytes = AccessListBytes(acl);
  if (named && fsetxattr(copy, AccessListName, bytes.data(), bytes.size(), 0) == 0) return;
  // Fallback where no list was needed or none could be set: mode 0640 on the file gives the copy
  // 0640.
  const mode_t mode = S_IRUSR | S_IWUSR | (groupPerm ? S_IRGRP : 0) | (otherPerm ? S_IROTH : 0);
  if (fchmod(copy, mode) != 0) {
    // The copy stays private to its owner.
  }
}

bool FolderKeepsNames(int dir) {
  constexpr unsigned long long marks = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  struct statx sx {};
  // statx is believed only when it reports that it knows both marks.
  if (statx(dir, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &sx) == 0 &&
      (sx.stx_attributes_mask & marks) == marks) {
    return (sx.stx_attributes & marks) != 0;
  }
  // Filesystems that do not report the marks through statx may still have them.
  const UniqueFd readable(openat(dir, ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  int flags = 0;
  return readable.Get() >= 0 && ioctl(readable.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
         (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}
