// Wine's registry files (user.reg, system.reg of a prefix): the text in which Wine saves
// its registry, read for single string values.
#ifndef OKNO_EDITOR_WINE_USER_REG_H
#define OKNO_EDITOR_WINE_USER_REG_H

#include <optional>
#include <stdexcept>
#include <string>

// A text that does not follow Wine's registry format; what() says in Polish which line
// and why ("wiersz 12: ...").
class ERegistryFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A string value in UTF-8: REG_SZ, or REG_EXPAND_SZ whose %VARIABLES% are not expanded.
struct RegistryString {
  std::string Text;
  bool Expandable = false;
};

// Returns the value Name of the key Key in Text, the whole content of a Wine registry file
// ("WINE REGISTRY Version 2"). Key is the key's name relative to the file's root, its
// parts joined by single backslashes; key and value names match without regard to the
// case of ASCII letters, and the empty Name is the key's default value (@). Reads Wine's
// escapes (\\, \", \n and the other letters, \xNNNN UTF-16 units with up to four hex
// digits, octal \NNN) and the string types: "...", str:, str(2): (expandable), hex(1):
// and hex(2): bytes in UTF-16. Returns nothing when the key or the value is missing or
// the value holds no string. Raises ERegistryFormatError when Text is not such a file or
// one of its lines cannot be read.
std::optional<RegistryString> FindRegistryString(const std::string& Text, const std::string& Key,
                                                 const std::string& Name);

#endif  // OKNO_EDITOR_WINE_USER_REG_H
