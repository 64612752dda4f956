#include "platform/files/recovery_copy.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/files/fail.h"
#include "platform/files/file_attributes.h"
#include "platform/files/little_endian.h"
#include "platform/files/read_whole_file.h"
#include "platform/files/recovery_trust.h"
#include "platform/files/system_calls_p.h"
#include "platform/files/temp_file.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_pieces.h"

namespace {

// The copy: Magic, a Header, one checksum per block of the new content, the bytes of the
// new content's block where the old content ends (its edge), the old content, and the
// checksums of the old content and of everything before it. Numbers are little-endian
// (the same on every machine that shares a home); the checksums are CRC-32.
constexpr char Magic[16] = {'o', 'k', 'n', 'o', '_', 't', 'a', 'r',
                            'n', 'e', 'l', ' ', 'r', 'e', 'c', '2'};
struct Header {
  uint64_t dev, ino, oldSize, newSize, blocks, edgeSize;
};
constexpr size_t HeaderSize = 6 * 8;
constexpr size_t SumSize = 4;
constexpr size_t BlockSize = 4096;
constexpr size_t ChunkSize = size_t(1) << 20;

class Checksum {
 public:
  void Add(const char* p, size_t n) { sum = crc32_z(sum, reinterpret_cast<const Bytef*>(p), n); }
  uint32_t Value() const { return uint32_t(sum); }

 private:
  uLong sum = crc32_z(0, nullptr, 0);
};

uint32_t ChecksumOf(std::string_view bytes) {
  Checksum c;
  c.Add(bytes.data(), bytes.size());
  return c.Value();
}

// The checksums of the 4 KiB blocks of the content Pieces; the last block may be shorter.
std::vector<uint32_t> BlockSums(const std::vector<std::string_view>& pieces) {
  std::vector<uint32_t> sums;
  Checksum block;
  size_t inBlock = 0;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const size_t n = std::min(piece.size(), BlockSize - inBlock);
      block.Add(piece.data(), n);
      piece.remove_prefix(n);
      if ((inBlock += n) == BlockSize) {
        sums.push_back(block.Value());
        block = Checksum();
        inBlock = 0;
      }
    }
  }
  if (inBlock > 0) sums.push_back(block.Value());
  return sums;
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
  std::vector<uint32_t> blockSums;
  std::string_view edge, old;
};

bool Parse(const std::string& bytes, ParsedCopy& copy) {
  const size_t fixed = sizeof Magic + HeaderSize;
  if (bytes.size() < fixed + 2 * SumSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
    return false;
  uint64_t* fields[] = {&copy.header.dev,     &copy.header.ino,    &copy.header.oldSize,
                        &copy.header.newSize, &copy.header.blocks, &copy.header.edgeSize};
  for (size_t i = 0; i < 6; ++i) *fields[i] = LittleEndian(bytes, sizeof Magic + 8 * i, 8);
  const Header& h = copy.header;
  const size_t rest = bytes.size() - fixed - 2 * SumSize;
  if (h.blocks > rest / SumSize || h.blocks != (h.newSize + BlockSize - 1) / BlockSize ||
      h.edgeSize != EdgeSize(h.oldSize, h.newSize) || h.edgeSize > rest - h.blocks * SumSize ||
      h.oldSize != rest - h.blocks * SumSize - h.edgeSize)
    return false;
  const size_t sumsEnd = fixed + size_t(h.blocks) * SumSize;
  const size_t headerSize = sumsEnd + size_t(h.edgeSize);
  copy.blockSums.resize(size_t(h.blocks));
  for (size_t b = 0; b < copy.blockSums.size(); ++b)
    copy.blockSums[b] = uint32_t(LittleEndian(bytes, fixed + b * SumSize, SumSize));
  copy.edge = std::string_view(bytes).substr(sumsEnd, size_t(h.edgeSize));
  copy.old = std::string_view(bytes).substr(headerSize, size_t(h.oldSize));
  const size_t sums = bytes.size() - 2 * SumSize;
  return LittleEndian(bytes, sums, SumSize) == ChecksumOf(copy.old) &&
         LittleEndian(bytes, sums + SumSize, SumSize) ==
             ChecksumOf(std::string_view(bytes.data(), headerSize));
}

// Whether the block of Now at At (up to End) holds the new content's block.
bool NewBlock(std::string_view now, size_t at, size_t end, const ParsedCopy& copy) {
  const size_t b = at / BlockSize;
  return b < copy.blockSums.size() &&
         end == std::min<uint64_t>(at + BlockSize, copy.header.newSize) &&
         ChecksumOf(now.substr(at, end - at)) == copy.blockSums[b];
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

RecoveryCopy::RecoveryCopy(const FileInFolder& file, int fd, const struct stat& old,
                           const std::vector<std::string_view>& pieces)
    : dir(file.folder.Get()) {
  const std::string target = file.Name();
  const std::string copyName = RecoveryCopyName(old.st_ino);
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
    // Every user who may write the file may read its old content back; only the copy's
    // owner (the file's owner where the process may give it away) may change it.
    TakeOwner(copy.Get(), dir, &old);
    ShareWithWriters(copy.Get(), fd, old);
    const std::vector<uint32_t> sums = BlockSums(pieces);
    uint64_t newSize = 0;
    for (std::string_view piece : pieces) newSize += piece.size();
    const size_t edgeStart = EdgeStart(uint64_t(old.st_size));
    const std::string edge =
        Bytes(pieces, edgeStart, edgeStart + EdgeSize(uint64_t(old.st_size), newSize));
    std::string header(Magic, sizeof Magic);
    for (uint64_t field : {uint64_t(old.st_dev), uint64_t(old.st_ino), uint64_t(old.st_size),
                           newSize, uint64_t(sums.size()), uint64_t(edge.size())})
      AppendLittleEndian(header, field, 8);
    for (uint32_t sum : sums) AppendLittleEndian(header, sum, SumSize);
    header += edge;
    WritePieces(copy.Get(), {header}, shown);

    Checksum oldSum;
    std::string chunk(std::min<size_t>(ChunkSize, size_t(old.st_size)), '\0');
    for (off_t at = 0; at < old.st_size;) {
      const ssize_t n = AtomicFileSystemCalls().Pread(
          fd, chunk.data(), std::min<size_t>(chunk.size(), size_t(old.st_size - at)), at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(errno, "read ", target);
      if (n == 0) break;  // the file shrank: the caller sees it changed
      oldSum.Add(chunk.data(), size_t(n));
      WritePieces(copy.Get(), {std::string_view(chunk.data(), size_t(n))}, shown);
      at += n;
    }
    std::string trailer;
    AppendLittleEndian(trailer, oldSum.Value(), SumSize);
    AppendLittleEndian(trailer, ChecksumOf(header), SumSize);
    WritePieces(copy.Get(), {trailer}, shown);
    if (AtomicFileSystemCalls().Fsync(copy.Get()) != 0) Fail(errno, "fsync ", shown);
    if (folder.Get() >= 0 && AtomicFileSystemCalls().Fsync(folder.Get()) != 0 && errno != EINVAL)
      Fail(errno, "fsync ", file.folderName);
  } catch (...) {
    unlinkat(dir, name.c_str(), 0);
    throw;
  }
}

RecoveryCopy::~RecoveryCopy() {
  if (name.empty()) return;
  if (marked >= 0) RemoveMark(marked);
  unlinkat(dir, name.c_str(), 0);
}

void RecoveryCopy::MarkFile(int out, const std::string& target, const struct stat& st) {
  if (::MarkFile(out, dir, target, st)) marked = out;
}

void RecoveryCopy::Remove() {
  if (name.empty()) return;
  if (marked >= 0) RemoveMark(marked);
  AtomicFileSystemCalls().Unlink(dir, name.c_str());
  name.clear();
}

void RecoveryCopy::Keep() { name.clear(); }

CutWrite ExamineCutWrite(const FileInFolder& file, int fd, const struct stat& st, bool putBack,
                         bool cutNow) {
  const std::string target = file.Name();
  FoundCopy found = FindRecoveryCopy(file, fd, st);
  if (found.kind == FoundCopy::None) return CutWrite::None;
  if (found.kind == FoundCopy::Foreign) return CutWrite::Foreign;
  if (found.kind == FoundCopy::Unreachable) {
    if (putBack) Fail(found.error, "read the recovery copy " + found.shown);
    return CutWrite::Left;
  }
  const auto done = [&] {
    if (!MarkOf(fd).empty()) RemoveMark(fd);
    AtomicFileSystemCalls().Unlink(found.dir, found.name.c_str());
  };
  std::string bytes;
  if (ReadAll(found.fd.Get(), found.st.st_size, bytes, size_t(RecoveryCopySizeLimit)) != 0) {
    if (putBack) Fail(EIO, "read the recovery copy " + found.shown);
    return CutWrite::Left;
  }
  ParsedCopy copy;
  if (!Parse(bytes, copy)) {
    // Ours but incomplete (it starts as ours, or not even the mark was written): cut while
    // it was written, before the file was touched. A file of another kind at the name is
    // not ours to remove.
    if (std::memcmp(bytes.data(), Magic, std::min(bytes.size(), sizeof Magic)) != 0)
      return CutWrite::Foreign;
    if (putBack) done();
    return CutWrite::None;
  }
  std::string now;
  const bool sameFile = copy.header.dev == uint64_t(st.st_dev) &&
                        copy.header.ino == uint64_t(st.st_ino) && S_ISREG(st.st_mode);
  const int readError =
      sameFile
          ? ReadAll(fd, st.st_size, now, size_t(std::max(copy.header.oldSize, copy.header.newSize)))
          : 0;
  if (readError != 0 && readError != EFBIG) {
    if (putBack) Fail(readError, "read " + target);
    return CutWrite::Left;
  }
  const bool cut = sameFile && readError == 0 && now != copy.old && AsCutWriteLeft(now, copy) &&
                   (cutNow || !IsNewContent(now, copy));
  if (!putBack) return cut ? CutWrite::Left : CutWrite::None;
  if (cut) {
    const UniqueFd out(openat(file.folder.Get(), file.base.c_str(),
                              O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat outSt {};
    if (out.Get() < 0 || fstat(out.Get(), &outSt) != 0) Fail(errno, "open ", target);
    if (outSt.st_dev != st.st_dev || outSt.st_ino != st.st_ino) Fail(EAGAIN, "open " + target);
    WritePieces(out.Get(), {copy.old}, target, 0);
    if (AtomicFileSystemCalls().Ftruncate(out.Get(), off_t(copy.old.size())) != 0)
      Fail(errno, "truncate ", target);
    if (AtomicFileSystemCalls().Fsync(out.Get()) != 0) Fail(errno, "fsync ", target);
  }
  // The file holds a whole version now: the old one, the new one, or another program's.
  done();
  return cut ? CutWrite::PutBack : CutWrite::None;
}

bool RecoverCutWrite(const FileInFolder& file, int fd, const struct stat& st, bool cutNow) {
  return ExamineCutWrite(file, fd, st, true, cutNow) == CutWrite::PutBack;
}
