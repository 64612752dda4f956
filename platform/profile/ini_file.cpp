#include "platform/profile/ini_file.h"

#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/files/fail.h"
#include "platform/files/recovered_read.h"
#include "platform/files/rewrite_file.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/ini_rules.h"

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

TIniFile::~TIniFile() = default;

TIniFile::Cache& TIniFile::Loaded() {
  if (!cache) {
    // Reading never fails: a missing, unreadable, oversized or unloadable file reads as
    // empty, so that every key gives its default.
    std::string bytes;
    if (ReadRecoveredFile(fileName, bytes, IniFileSizeLimit, &note) != 0) bytes.clear();
    try {
      cache = std::make_unique<Cache>(std::move(bytes));
    } catch (const std::bad_alloc&) {
      cache = std::make_unique<Cache>(std::string());
    }
  }
  for (; cache->applied < pending.size(); ++cache->applied) {
    Apply(pending[cache->applied], cache->document);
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
  pending.push_back(PendingWrite{Section, Ident, Value, false, std::nullopt});
}

void TIniFile::WriteStringUnlessChanged(const std::string& Section, const std::string& Ident,
                                        const std::string& Value,
                                        const std::optional<std::string>& Base) {
  CheckIniWrite(Section, Ident, Value);
  pending.push_back(PendingWrite{Section, Ident, Value, true, Base});
}

void TIniFile::Apply(const PendingWrite& W, IniDocument& Document) {
  if (W.guarded) {
    const std::optional<std::string> now = Document.Find(W.section, W.ident);
    if (now && now != W.base) return;
  }
  Document.Set(W.section, W.ident, W.value);
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::UpdateFile() {
  if (pending.empty()) return;
  // The file is read afresh, so that keys written by others since our last read are
  // kept; into the cached copy's memory, so that only one copy is held at a time. A file
  // that could not be read (no rights, too large, an I/O error) stops the save: writing
  // over it would lose its content.
  std::string bytes = cache ? cache->document.TakeBuffer() : std::string();
  cache.reset();
  std::unique_ptr<Cache> fresh;
  const auto edit = [&](std::string&& content,
                        bool) -> std::optional<std::vector<std::string_view>> {
    fresh.reset();
    fresh = std::make_unique<Cache>(std::move(content));
    for (const PendingWrite& w : pending) Apply(w, fresh->document);
    if (!fresh->document.Changed()) return std::nullopt;
    return fresh->document.Output();
  };
  // The low-level error stays reachable as the nested cause (std::rethrow_if_nested).
  std::exception_ptr flushError;
  try {
    RewriteFile(fileName, std::move(bytes), IniFileSizeLimit, edit);
  } catch (const FolderFlushError&) {
    flushError = std::current_exception();  // the values are saved: no longer pending
  } catch (const std::system_error&) {
    std::throw_with_nested(EIniFileException("Unable to write to " + fileName));
  } catch (const std::bad_alloc&) {
    std::throw_with_nested(EIniFileException("Unable to write to " + fileName));
  }
  pending.clear();
  cache = std::move(fresh);
  if (flushError) {
    try {
      std::rethrow_exception(flushError);
    } catch (const FolderFlushError&) {
      std::throw_with_nested(EIniFileFlushError(
          "Saved " + fileName + ", but the disk reported an error while flushing its folder"));
    }
  }
}
