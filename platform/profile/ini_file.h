// The private-profile functions and the INI file object, as the companion program
// sees them: what these read is what the companion reads, and what they write looks
// to the companion as if its own profile functions had written it.
#ifndef OKNO_PLATFORM_PROFILE_INI_FILE_H
#define OKNO_PLATFORM_PROFILE_INI_FILE_H

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/recovered_read.h"

// The largest settings file that is read or rewritten, in bytes (128 MiB). The whole
// file is held in memory, as the companion holds it; a larger file reads as empty (every
// key gives its default) and cannot be saved.
constexpr size_t IniFileSizeLimit = size_t(128) << 20;

// Raised when a settings file cannot be written. The message is
// "Unable to write to <full file name>"; the cause (a std::system_error with the error
// number, or std::bad_alloc) is nested in it (std::rethrow_if_nested).
// When another program held the file's lock for the whole wait, the nested cause is a
// FileLockedError (platform/files/fail.h).
class EIniFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when a save has put the new content in place but the disk reported an error
// while flushing the file's folder: the values are saved, but the change may not survive
// a crash of the system. The message is "Saved <full file name>, but the disk reported
// an error while flushing its folder"; the cause (a FolderFlushError) is nested in it.
class EIniFileFlushError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Returns the value of Key in the first section named Section of FileName, or Default
// when the file, the section or the key is missing. Never creates or changes the file.
// Names and values are UTF-8 (a byte file's bytes are passed through as they are).
std::string GetPrivateProfileString(const std::string& Section, const std::string& Key,
                                    const std::string& Default, const std::string& FileName);

// Writes Key=Value into Section of FileName and saves at once, crash-safe.
// Raises EIniFileException when the file cannot be written; the file is then unchanged.
// Raises EIniFileFlushError when the value is saved but the folder's flush failed.
void WritePrivateProfileString(const std::string& Section, const std::string& Key,
                               const std::string& Value, const std::string& FileName);

class IniDocument;

// An INI file object. Reads see the file as it is plus this object's own pending
// writes; writes are collected and applied together in one crash-safe save by
// UpdateFile, each save reading the file afresh so that keys written by others in the
// meantime are kept. Writes still pending when the object goes are dropped: only
// UpdateFile writes the file.
class TIniFile {
 public:
  explicit TIniFile(std::string FileName);
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return fileName; }

  // Returns the value of Ident in Section, or Default when it is missing.
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default);
  // Queues Ident=Value for Section; nothing touches the disk until UpdateFile.
  // Raises std::invalid_argument for a name or value that cannot stand on one line.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // Queues Ident=Value as decimal text (leading minus for negative numbers).
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  // Queues Ident=Value for Section to be applied only while the file, as the save finds
  // it under its lock, lacks the key or still holds Base there (nothing: the key was
  // missing); a value another program wrote since Base was read is kept.
  void WriteStringUnlessChanged(const std::string& Section, const std::string& Ident,
                                const std::string& Value, const std::optional<std::string>& Base);
  // Applies every pending write in one crash-safe save that keeps what others wrote to
  // the file meanwhile. Writes nothing when the file already reads as the writes would
  // make it. On failure (the file may not be written, cannot be read or is larger than
  // IniFileSizeLimit, or the folder refuses) raises EIniFileException, leaves the file
  // exactly as it was and keeps the writes pending. Raises EIniFileFlushError when the
  // writes are saved but the folder's flush failed; they are then no longer pending.
  void UpdateFile();
  // Returns what the first read of the file found of a cut write (ReadNote::None before
  // any read).
  ReadNote CutWriteNote() const { return note; }

 private:
  struct PendingWrite {
    std::string section, ident, value;
    bool guarded = false;  // applied only where the key is missing or reads as base
    std::optional<std::string> base;
  };
  // Applies W to Document, as far as its guard allows.
  static void Apply(const PendingWrite& W, IniDocument& Document);
  struct Cache;  // the file as last read or saved, with the pending writes applied

  // Returns the cached file, reading it at the first call.
  Cache& Loaded();

  std::string fileName;
  std::vector<PendingWrite> pending;
  std::unique_ptr<Cache> cache;
  ReadNote note = ReadNote::None;
};

#endif  // OKNO_PLATFORM_PROFILE_INI_FILE_H
