#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/ini_text.h"

namespace {

// Reads the whole file into Bytes, reusing its memory. Returns 0 or the error number
// (ENOENT when the file does not exist). Opens read-only and never blocks on a FIFO.
int ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = EINVAL;
  } else {
    bytes.resize(size_t(st.st_size) + 1);
    size_t used = 0;
    for (;;) {
      if (used == bytes.size()) bytes.resize(bytes.size() * 2);
      const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      if (n == 0) break;
      used += size_t(n);
    }
    bytes.resize(error == 0 ? used : 0);
  }
  close(fd);
  return error;
}

}  // namespace

struct TIniFile::Cache {
  explicit Cache(std::string bytes) : document(std::move(bytes)) {}
  IniDocument document;
  size_t applied = 0;  // how many of the pending writes the document holds
};

std::string GetPrivateProfileString(const std::string& Section, const std::string& Key,
                                    const std::string& Default, const std::string& FileName) {
  TIniFile ini(FileName);
  return ini.ReadString(Section, Key, Default);
}

void WritePrivateProfileString(const std::string& Section, const std::string& Key,
                               const std::string& Value, const std::string& FileName) {
  TIniFile ini(FileName);
  ini.WriteString(Section, Key, Value);
  ini.UpdateFile();
}

TIniFile::TIniFile(std::string FileName) : fileName(std::move(FileName)) {}

TIniFile::~TIniFile() {
  if (saveFailed) return;
  try {
    UpdateFile();
  } catch (...) {
  }
}

TIniFile::Cache& TIniFile::Loaded() {
  if (!cache) {
    std::string bytes;
    ReadFileBytes(fileName, bytes);  // a missing or unreadable file reads as empty
    cache = std::make_unique<Cache>(std::move(bytes));
  }
  for (; cache->applied < pending.size(); ++cache->applied) {
    const PendingWrite& w = pending[cache->applied];
    cache->document.Set(w.section, w.ident, w.value);
  }
  return *cache;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) {
  std::optional<std::string> value = Loaded().document.Find(Section, Ident);
  return value ? *value : Default;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value) {
  CheckIniWrite(Section, Ident, Value);
  pending.push_back(PendingWrite{Section, Ident, Value});
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::UpdateFile() {
  if (pending.empty()) return;
  saveFailed = true;
  // The file is read afresh, so that keys written by others since our last read are
  // kept; into the cached copy's memory, so that only one copy is held at a time.
  std::string bytes = cache ? cache->document.TakeBuffer() : std::string();
  cache.reset();
  const int error = ReadFileBytes(fileName, bytes);
  // Anything but a missing file must stop the save: writing over a file that could
  // not be read would lose its content.
  if (error != 0 && error != ENOENT) throw EIniFileException("Unable to write to " + fileName);
  auto fresh = std::make_unique<Cache>(std::move(bytes));
  for (const PendingWrite& w : pending) fresh->document.Set(w.section, w.ident, w.value);
  try {
    if (fresh->document.Changed()) ReplaceFileContents(fileName, fresh->document.Output());
  } catch (const std::system_error&) {
    throw EIniFileException("Unable to write to " + fileName);
  }
  pending.clear();
  cache = std::move(fresh);
  saveFailed = false;
}
