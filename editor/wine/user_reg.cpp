/*
 * Reads Wine's registry text line by line to find one string value. FindRegistryString checks the
 * header, then tracks whether the current key section matches Key. It decodes every value line's
 * name and data through ReadEscaped, ReadType and ReadBytes, and keeps the last match. Escaped
 * text is decoded to UTF-16 and converted to UTF-8 before names are compared. Value lines outside
 * the wanted key are parsed too, so a malformed line anywhere raises ERegistryFormatError with its
 * line number.
 */
#include "editor/wine/user_reg.h"

#include <cstddef>
#include <vector>

#include "platform/profile/ini_codec.h"

namespace {

const char* const Header = "WINE REGISTRY Version 2";

// Line numbers in the message count from 1, as the caller passes them.
[[noreturn]] void Fail(std::size_t line, const std::string& reason) {
  throw ERegistryFormatError("wiersz " + std::to_string(line) + ": " + reason);
}

// UTF-16 units as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf8(const std::u16string& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    // A high surrogate directly followed by a low one forms one code point. For example, D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else if (u >= 0xD800 && u < 0xE000) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(char16_t(cp));
  } else {
    out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
    out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one character that is not escaped at Pos: a UTF-8 sequence, or one byte taken as
// Latin-1 where the bytes are no UTF-8.
void ReadPlain(const std::string& text, std::size_t& pos, std::u16string& out) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  // A lead byte below 0xC2 takes no continuation bytes, so it is handled as a single byte below.
  const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
  char32_t cp = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : lead & 0x1F;
  // The check pos + extra < text.size() makes sure every continuation byte exists before it is
  // read.
  bool valid = lead >= 0x80 && extra > 0 && pos + extra < text.size();
  for (int i = 1; valid && i <= extra; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[pos + i]);
    valid = (next & 0xC0) == 0x80;
    cp = (cp << 6) | (next & 0x3F);
  }
  // An ASCII byte, or a sequence that fails, is pushed as a UTF-16 unit of the same value. A lone
  // 0xE9, for example, becomes U+00E9.
  if (lead < 0x80 || !valid) {
    out.push_back(lead);
    ++pos;
    return;
  }
  AppendUtf16(out, cp);
  pos += extra + 1;
}

// Reads Wine's escaped text from Pos up to the first unescaped End, leaving Pos after
// End; nothing when End does not come.
std::optional<std::u16string> ReadEscaped(const std::string& text, std::size_t& pos, char end) {
  std::u16string out;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == end) {
      ++pos;
      return out;
    }
    // A backslash that ends the text has nothing to escape and is kept as a plain character.
    if (c != '\\' || pos + 1 == text.size()) {
      ReadPlain(text, pos, out);
      continue;
    }
    const char e = text[++pos];
    ++pos;
    // "\x41" gives 'A' and "\x263A" gives U+263A. A "\x" with no hex digit after it yields the
    // letter x itself.
    if (e == 'x') {
      char16_t unit = 0;
      int digits = 0;
      for (; digits < 4 && pos < text.size() && HexDigit(text[pos]) >= 0; ++digits) {
        unit = char16_t(unit * 16 + HexDigit(text[pos++]));
      }
      out.push_back(digits ? unit : u'x');
    } else if (e >= '0' && e <= '7') {
      char16_t unit = char16_t(e - '0');
      for (int i = 0; i < 2 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++i) {
        unit = char16_t(unit * 8 + (text[pos++] - '0'));
      }
      out.push_back(unit);
    } else {
      static const char letters[] = "abtnvfre";
      static const char16_t codes[] = {7, 8, 9, 10, 11, 12, 13, 27};
      char16_t unit = char16_t(static_cast<unsigned char>(e));
      for (int i = 0; i < 8; ++i) {
        if (e == letters[i]) unit = codes[i];
      }
      out.push_back(unit);
    }
  }
  return std::nullopt;
}

// Only ASCII letters fold; bytes of UTF-8 sequences must match exactly.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Splits on LF and drops one CR before it. A final newline adds no empty line, but empty lines in
// the middle are kept, so that line numbers stay right.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The value's type from the text after '=' ("\"", "str(2):\"", "hex(7):", "dword:"), and
// where its data starts.
struct DataType {
  unsigned long Type;  // REG_SZ 1, REG_EXPAND_SZ 2, REG_BINARY 3, REG_DWORD 4, ...
  bool Hex;            // the data is comma-separated bytes
  std::size_t Start;
};

// The forms are tested in order. For a bare quote, Start stays on the quote itself. "hex(2):"
// gives type 2 with Hex set, and "str(2):" gives type 2 read as quoted text. At most eight type
// digits are read, and a closing "):" must follow them.
std::optional<DataType> ReadType(const std::string& text, std::size_t pos) {
  if (text.compare(pos, 1, "\"") == 0) return DataType{1, false, pos};
  if (text.compare(pos, 6, "dword:") == 0) return DataType{4, false, pos + 6};
  if (text.compare(pos, 4, "str:") == 0) return DataType{1, false, pos + 4};
  if (text.compare(pos, 4, "hex:") == 0) return DataType{3, true, pos + 4};
  const bool str = text.compare(pos, 4, "str(") == 0;
  if (!str && text.compare(pos, 4, "hex(") != 0) return std::nullopt;
  pos += 4;
  unsigned long type = 0;
  const std::size_t digits = pos;
  for (; pos < text.size() && HexDigit(text[pos]) >= 0 && pos - digits < 8; ++pos) {
    type = type * (str ? 10 : 16) + unsigned(HexDigit(text[pos]));
  }
  if (pos == digits || text.compare(pos, 2, "):") != 0) return std::nullopt;
  return DataType{type, !str, pos + 2};
}

// Reads comma-separated hexadecimal bytes; nothing when they are not such bytes.
std::optional<std::string> ReadBytes(const std::string& text, std::size_t pos) {
  std::string bytes;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos == text.size()) break;
    int value = 0, digits = 0;
    for (; digits < 2 && pos < text.size() && HexDigit(text[pos]) >= 0; ++digits) {
      value = value * 16 + HexDigit(text[pos++]);
    }
    if (digits == 0) return std::nullopt;
    bytes.push_back(char(value));
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos < text.size() && text[pos++] != ',') return std::nullopt;
  }
  return bytes;
}

// UTF-16LE bytes up to the first zero unit.
std::u16string Utf16Bytes(const std::string& bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = char16_t(static_cast<unsigned char>(bytes[i]) |
                                   static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit == 0) break;
    units.push_back(unit);
  }
  return units;
}

}  // namespace

std::optional<RegistryString> FindRegistryString(const std::string& Text, const std::string& Key,
                                                 const std::string& Name) {
  const std::vector<std::string> lines = Lines(Text);
  std::string first = lines.empty() ? std::string() : lines[0];
  // A UTF-8 byte-order mark is removed only from the header line.
  if (first.compare(0, 3, "\xEF\xBB\xBF") == 0) first.erase(0, 3);
  if (first != Header) {
    Fail(1, "brak nagłówka „" + std::string(Header) + "”, to nie jest plik rejestru Wine");
  }
  std::optional<RegistryString> found;
  bool inKey = false, anyKey = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // lines[0] is the header, so index i is file line i + 1.
    const std::size_t number = i + 1;
    std::string line = lines[i];
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // Position 1 skips the opening '[' or '"'; whatever follows the closing ']' of a key line is
    // not read.
    std::size_t pos = 1;
    if (line[0] == '[') {
      const auto key = ReadEscaped(line, pos, ']');
      if (!key) Fail(number, "brak nawiasu ] zamykającego nazwę klucza");
      // Decoding turns the doubled backslashes of key names in the file into the single ones Key
      // uses. Each key line decides anew whether the following values belong to Key.
      inKey = SameName(Utf8(*key), Key);
      anyKey = true;
      continue;
    }
    if (line[0] != '"' && line[0] != '@') Fail(number, "nieczytelny wiersz");
    if (!anyKey) Fail(number, "wartość przed pierwszym kluczem");
    // An '@' line names the default value, whose name is empty.
    std::optional<std::u16string> name(std::u16string{});
    if (line[0] == '"') name = ReadEscaped(line, pos, '"');
    if (!name) Fail(number, "brak cudzysłowu zamykającego nazwę wartości");
    if (pos == line.size() || line[pos] != '=') Fail(number, "brak znaku = po nazwie wartości");
    const auto type = ReadType(line, pos + 1);
    if (!type) Fail(number, "nieznany typ wartości");
    // Bytes continue on the next lines after a line that ends with a backslash.
    while (type->Hex && !line.empty() && line.back() == '\\' && i + 1 < lines.size()) {
      line.pop_back();
      const std::string& next = lines[++i];
      line += next.substr(std::min(next.find_first_not_of(" \t"), next.size()));
    }
    const bool wanted = inKey && SameName(Utf8(*name), Name);
    std::optional<std::u16string> data;
    if (type->Hex) {
      const auto bytes = ReadBytes(line, type->Start);
      if (!bytes) Fail(number, "niepoprawne bajty wartości");
      // Hex data of any type is decoded as UTF-16, but only types 1 and 2 are kept below.
      data = Utf16Bytes(*bytes);
    } else if (type->Type != 4) {
      std::size_t at = type->Start;
      if (at == line.size() || line[at] != '"') Fail(number, "brak cudzysłowu przed tekstem");
      ++at;
      data = ReadEscaped(line, at, '"');
      if (!data) Fail(number, "brak cudzysłowu zamykającego tekst wartości");
    }
    if (!wanted) continue;
    // A later line for the same name replaces an earlier one, and a later non-string value clears
    // the result.
    if (type->Type == 1 || type->Type == 2) {
      found = RegistryString{Utf8(*data), type->Type == 2};
    } else {
      found.reset();
    }
  }
  return found;
}
