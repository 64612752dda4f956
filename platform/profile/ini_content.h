// A settings file's content in its encoding: a byte file, whose names and values pass
// through as they are, or a UTF-16LE file, whose names and values are converted from
// and to UTF-8. Both hold their text in an edit list.
#ifndef OKNO_PLATFORM_PROFILE_INI_CONTENT_H
#define OKNO_PLATFORM_PROFILE_INI_CONTENT_H

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The content of one file behind the interface of IniDocument (see there).
class IniContent {
 public:
  virtual ~IniContent() = default;
  virtual bool IsUnicode() const = 0;
  virtual bool Changed() const = 0;
  virtual std::optional<std::string> Find(std::string_view section, std::string_view key) const = 0;
  virtual void Set(std::string_view section, std::string_view key, std::string_view value) = 0;
  virtual std::vector<std::string_view> Output() = 0;
  virtual std::vector<std::pair<std::string, std::string>> Keys() const = 0;
  virtual std::string TakeBuffer() = 0;
};

// Returns the content of a file whose bytes are Bytes: UTF-16LE text when they start
// with FF FE, bytes otherwise.
std::unique_ptr<IniContent> OpenIniContent(std::string Bytes);

#endif  // OKNO_PLATFORM_PROFILE_INI_CONTENT_H
