#include "platform/files/recovery_copy.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/files/fail.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_lock.h"
#include "platform/files/links.h"
#include "platform/files/read_whole_file.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/temp_file.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_pieces.h"

namespace {

// The copy: Magic, a Header, one checksum per block of the new content, the bytes of the
// new content's block where the old content ends (its edge), the old content, and the
// checksums of the old content and of everything before it.
constexpr char Magic[16] = {'o', 'k', 'n', 'o', '_', 't', 'a', 'r',
                            'n', 'e', 'l', ' ', 'r', 'e', 'c', '1'};
struct Header {
  uint64_t dev, ino, oldSize, newSize, blocks, edgeSize;
};
constexpr size_t BlockSize = 4096;
constexpr size_t ChunkSize = size_t(1) << 20;
// How long a read waits for a running write in place to end.
constexpr int ReadLockWaitMs = 5000;

// A checksum of a byte stream that does not depend on how the stream is cut into pieces.
class Hasher {
 public:
  void Add(const char* p, size_t n) {
    length += n;
    for (; n > 0 && filled != 0; --n) Push(uint8_t(*p++));
    for (; n >= 8; n -= 8, p += 8) {
      uint64_t v;
      std::memcpy(&v, p, 8);
      h = Mix(h, v);
    }
    for (; n > 0; --n) Push(uint8_t(*p++));
  }
  uint64_t Value() const { return Mix(Mix(h, word), length); }

 private:
  static uint64_t Mix(uint64_t x, uint64_t v) {
    x = (x ^ v) * 0x9E3779B97F4A7C15ull;
    return x ^ (x >> 29);
  }
  void Push(uint8_t b) {
    word |= uint64_t(b) << (8 * filled);
    if (++filled == 8) {
      h = Mix(h, word);
      word = 0;
      filled = 0;
    }
  }
  uint64_t h = 0x243F6A8885A308D3ull, word = 0, length = 0;
  unsigned filled = 0;
};

uint64_t HashOf(std::string_view bytes) {
  Hasher h;
  h.Add(bytes.data(), bytes.size());
  return h.Value();
}

// The checksums of the 4 KiB blocks of the content Pieces; the last block may be shorter.
std::vector<uint64_t> BlockHashes(const std::vector<std::string_view>& pieces) {
  std::vector<uint64_t> hashes;
  Hasher block;
  size_t inBlock = 0;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const size_t n = std::min(piece.size(), BlockSize - inBlock);
      block.Add(piece.data(), n);
      piece.remove_prefix(n);
      if ((inBlock += n) == BlockSize) {
        hashes.push_back(block.Value());
        block = Hasher();
        inBlock = 0;
      }
    }
  }
  if (inBlock > 0) hashes.push_back(block.Value());
  return hashes;
}

// The bytes of the new content Pieces from From up to To.
std::string Bytes(const std::vector<std::string_view>& pieces, size_t from, size_t to) {
  std::string bytes;
  size_t at = 0;
  for (std::string_view piece : pieces) {
    const size_t end = at + piece.size();
    if (end > from && at < to) {
      const size_t a = std::max(at, from), b = std::min(end, to);
      bytes.append(piece.substr(a - at, b - a));
    }
    at = end;
  }
  return bytes;
}

// Where the edge block starts, and its size: the new content's block (if any) in which
// the old content ends.
size_t EdgeStart(uint64_t oldSize) { return size_t(oldSize / BlockSize * BlockSize); }
size_t EdgeSize(uint64_t oldSize, uint64_t newSize) {
  const size_t start = EdgeStart(oldSize);
  return start < newSize ? size_t(std::min<uint64_t>(BlockSize, newSize - start)) : 0;
}

// A recovery copy read back: valid when complete and unchanged.
struct ParsedCopy {
  Header header{};
  std::vector<uint64_t> blockHashes;
  std::string_view edge, old;
};

bool Parse(const std::string& bytes, ParsedCopy& copy) {
  const size_t fixed = sizeof Magic + sizeof(Header);
  if (bytes.size() < fixed + 16 || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
    return false;
  std::memcpy(&copy.header, bytes.data() + sizeof Magic, sizeof(Header));
  const Header& h = copy.header;
  const size_t rest = bytes.size() - fixed - 16;
  if (h.blocks > rest / 8 || h.blocks != (h.newSize + BlockSize - 1) / BlockSize ||
      h.edgeSize != EdgeSize(h.oldSize, h.newSize) || h.edgeSize > rest - h.blocks * 8 ||
      h.oldSize != rest - h.blocks * 8 - h.edgeSize)
    return false;
  const size_t hashesEnd = fixed + size_t(h.blocks) * 8;
  const size_t headerSize = hashesEnd + size_t(h.edgeSize);
  copy.blockHashes.resize(size_t(h.blocks));
  std::memcpy(copy.blockHashes.data(), bytes.data() + fixed, size_t(h.blocks) * 8);
  copy.edge = std::string_view(bytes).substr(hashesEnd, size_t(h.edgeSize));
  copy.old = std::string_view(bytes).substr(headerSize, size_t(h.oldSize));
  uint64_t sums[2];
  std::memcpy(sums, bytes.data() + bytes.size() - 16, 16);
  return sums[0] == HashOf(copy.old) &&
         sums[1] == HashOf(std::string_view(bytes.data(), headerSize));
}

// Whether the block of Now at At (up to End) holds the new content's block.
bool NewBlock(std::string_view now, size_t at, size_t end, const ParsedCopy& copy) {
  const size_t b = at / BlockSize;
  return b < copy.blockHashes.size() &&
         end == std::min<uint64_t>(at + BlockSize, copy.header.newSize) &&
         HashOf(now.substr(at, end - at)) == copy.blockHashes[b];
}

bool IsNewContent(std::string_view now, const ParsedCopy& copy) {
  if (now.size() != copy.header.newSize) return false;
  for (size_t at = 0; at < now.size(); at += BlockSize) {
    if (!NewBlock(now, at, std::min(at + BlockSize, now.size()), copy)) return false;
  }
  return true;
}

// Whether the bytes of Now from A up to B are the old content's.
bool OldBytes(std::string_view now, size_t a, size_t b, const ParsedCopy& copy) {
  return b <= copy.old.size() && now.substr(a, b - a) == copy.old.substr(a, b - a);
}

// Whether Now is what the write of the new content over the old (or the putting back of
// the old over the new) leaves when it is cut: the size of the old or the new content or
// one between, and every block the old or the new content's, but for the blocks where
// one of them ends, which may hold the one up to that end and the other after it. (The
// writes go from the start, a page at a time, and the file is cut to size last; a power
// cut may leave any mix of the blocks written.)
bool AsCutWriteLeft(std::string_view now, const ParsedCopy& copy) {
  const size_t oldSize = copy.old.size(), newSize = size_t(copy.header.newSize);
  const size_t size = now.size();
  if (size < std::min(oldSize, newSize) || size > std::max(oldSize, newSize)) return false;
  const size_t edgeStart = EdgeStart(oldSize);
  for (size_t at = 0; at < size; at += BlockSize) {
    const size_t end = std::min(at + BlockSize, size);
    if (OldBytes(now, at, end, copy) || NewBlock(now, at, end, copy)) continue;
    // The new content's last block, then the old content after it.
    if (at < newSize && newSize < end && NewBlock(now, at, newSize, copy) &&
        OldBytes(now, newSize, end, copy))
      continue;
    // The block where the old content ends: each part between the ends of the two
    // contents is the old content's or the new one's (kept whole in the copy).
    if (at != edgeStart || copy.edge.empty()) return false;
    for (size_t a = at; a < end;) {
      size_t b = end;
      for (size_t cut : {oldSize, newSize}) {
        if (cut > a && cut < b) b = cut;
      }
      const bool isNew =
          b <= at + copy.edge.size() && now.substr(a, b - a) == copy.edge.substr(a - at, b - a);
      if (!isNew && !OldBytes(now, a, b, copy)) return false;
      a = b;
    }
  }
  return true;
}

}  // namespace

std::string RecoveryCopyName(const std::string& base) {
  return "." + base.substr(0, 200) + ".okno-recovery";
}

bool RecoveryCopyPresent(int dir, const std::string& base) {
  struct stat st {};
  return fstatat(dir, RecoveryCopyName(base).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

RecoveryCopy::RecoveryCopy(const FileInFolder& file, int fd, const struct stat& old,
                           const std::vector<std::string_view>& pieces)
    : dir(file.folder.Get()) {
  const std::string target = file.Name();
  const std::string copyName = RecoveryCopyName(file.base);
  const std::string shownName = file.folderName + "/" + copyName;
  if (FolderKeepsNames(dir))
    Fail(EPERM, "make a recovery copy in the append-only " + file.folderName);
  const UniqueFd folder(openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const UniqueFd copy(AtomicFileSystemCalls().OpenTemp(
      dir, copyName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (copy.Get() < 0) Fail(errno, "create ", shownName);
  name = copyName;
  shown = shownName;
  try {
    // The owner of the file may read its old content back.
    TakeOwner(copy.Get(), dir, &old);
    const std::vector<uint64_t> hashes = BlockHashes(pieces);
    uint64_t newSize = 0;
    for (std::string_view piece : pieces) newSize += piece.size();
    const size_t edgeStart = EdgeStart(uint64_t(old.st_size));
    const std::string edge =
        Bytes(pieces, edgeStart, edgeStart + EdgeSize(uint64_t(old.st_size), newSize));
    const Header h{uint64_t(old.st_dev),    uint64_t(old.st_ino), uint64_t(old.st_size), newSize,
                   uint64_t(hashes.size()), uint64_t(edge.size())};
    std::string header(Magic, sizeof Magic);
    header.append(reinterpret_cast<const char*>(&h), sizeof h);
    header.append(reinterpret_cast<const char*>(hashes.data()), hashes.size() * 8);
    header += edge;
    WritePieces(copy.Get(), {header}, shown);

    Hasher oldHash;
    std::string chunk(std::min<size_t>(ChunkSize, size_t(old.st_size)), '\0');
    for (off_t at = 0; at < old.st_size;) {
      const ssize_t n = AtomicFileSystemCalls().Pread(
          fd, chunk.data(), std::min<size_t>(chunk.size(), size_t(old.st_size - at)), at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(errno, "read ", target);
      if (n == 0) break;  // the file shrank: the caller sees it changed
      oldHash.Add(chunk.data(), size_t(n));
      WritePieces(copy.Get(), {std::string_view(chunk.data(), size_t(n))}, shown);
      at += n;
    }
    const uint64_t sums[2] = {oldHash.Value(), HashOf(header)};
    WritePieces(copy.Get(), {std::string_view(reinterpret_cast<const char*>(sums), sizeof sums)},
                shown);
    if (AtomicFileSystemCalls().Fsync(copy.Get()) != 0) Fail(errno, "fsync ", shown);
    if (folder.Get() >= 0 && AtomicFileSystemCalls().Fsync(folder.Get()) != 0 && errno != EINVAL)
      Fail(errno, "fsync ", file.folderName);
  } catch (...) {
    unlinkat(dir, name.c_str(), 0);
    throw;
  }
}

RecoveryCopy::~RecoveryCopy() {
  if (!name.empty()) unlinkat(dir, name.c_str(), 0);
}

void RecoveryCopy::Remove() {
  if (!name.empty()) AtomicFileSystemCalls().Unlink(dir, name.c_str());
  name.clear();
}

void RecoveryCopy::Keep() { name.clear(); }

bool RecoverCutWrite(const FileInFolder& file, int fd, const struct stat& st, bool cutNow) {
  const int dir = file.folder.Get();
  const std::string target = file.Name();
  const std::string name = RecoveryCopyName(file.base);
  const UniqueFd copyFd(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat copySt {};
  if (copyFd.Get() < 0 || fstat(copyFd.Get(), &copySt) != 0 || !S_ISREG(copySt.st_mode))
    return false;
  std::string bytes;
  if (ReadAll(copyFd.Get(), copySt.st_size, bytes, size_t(copySt.st_size)) != 0) return false;
  ParsedCopy copy;
  if (!Parse(bytes, copy)) {
    // Ours but incomplete (it starts as ours, or not even the mark was written): cut while
    // it was written, before the file was touched. A file of another kind at the name is
    // not ours to remove.
    if (std::memcmp(bytes.data(), Magic, std::min(bytes.size(), sizeof Magic)) == 0)
      AtomicFileSystemCalls().Unlink(dir, name.c_str());
    return false;
  }
  std::string now;
  const bool sameFile = copy.header.dev == uint64_t(st.st_dev) &&
                        copy.header.ino == uint64_t(st.st_ino) && S_ISREG(st.st_mode);
  const int readError =
      sameFile
          ? ReadAll(fd, st.st_size, now, size_t(std::max(copy.header.oldSize, copy.header.newSize)))
          : 0;
  if (readError != 0 && readError != EFBIG) return false;
  const bool putBack = sameFile && readError == 0 && now != copy.old && AsCutWriteLeft(now, copy) &&
                       (cutNow || !IsNewContent(now, copy));
  if (putBack) {
    const UniqueFd out(
        openat(dir, file.base.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat outSt {};
    if (out.Get() < 0 || fstat(out.Get(), &outSt) != 0) Fail(errno, "open ", target);
    if (outSt.st_dev != st.st_dev || outSt.st_ino != st.st_ino) Fail(EAGAIN, "open " + target);
    WritePieces(out.Get(), {copy.old}, target, 0);
    if (AtomicFileSystemCalls().Ftruncate(out.Get(), off_t(copy.old.size())) != 0)
      Fail(errno, "truncate ", target);
    if (AtomicFileSystemCalls().Fsync(out.Get()) != 0) Fail(errno, "fsync ", target);
  }
  // The file holds a whole version now: the old one, the new one, or another program's.
  AtomicFileSystemCalls().Unlink(dir, name.c_str());
  return putBack;
}

int ReadRecoveredFile(const std::string& path, std::string& bytes, size_t maxSize) {
  // Only a folder reached by the links a save would follow is looked at: a copy is never
  // put back through another user's link to what is not theirs.
  std::optional<FileInFolder> file;
  try {
    file.emplace(OpenFolderOf(path));
  } catch (const std::system_error&) {
    return ReadWholeFile(path, bytes, maxSize);
  }
  const int dir = file->folder.Get();
  if (!RecoveryCopyPresent(dir, file->base)) {
    const int error = ReadWholeFile(path, bytes, maxSize);
    if (!RecoveryCopyPresent(dir, file->base)) return error;
  }
  struct stat st {};
  const UniqueFd fd(OpenLocked(dir, file->base, NowMs() + ReadLockWaitMs, st));
  if (fd.Get() >= 0) {
    try {
      CheckReachedFile(*file, &st);
      RecoverCutWrite(*file, fd.Get(), st);
    } catch (const std::system_error&) {
      // The process may not write the file: it reads as it is.
    }
  }
  return ReadWholeFile(path, bytes, maxSize);
}
