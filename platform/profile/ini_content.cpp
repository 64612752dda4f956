/*
 * Picks one of two IniContent implementations by the file's first two bytes; each wraps an
 * IniEditList over its code unit. The byte one forwards every call unchanged; the UTF-16 one
 * converts names and values to and from UTF-8 on each call and re-encodes the whole text into one
 * buffer on every Output.
 */
#include "platform/profile/ini_content.h"

#include "platform/profile/ini_codec.h"
#include "platform/profile/ini_edit_list.h"

namespace {

// A byte file: names and values pass through as they are.
class ByteContent : public IniContent {
 public:
  explicit ByteContent(std::string bytes) : text(std::move(bytes)) {}
  bool IsUnicode() const override { return false; }
  bool Changed() const override { return text.Changed(); }
  std::optional<std::string> Find(std::string_view section, std::string_view key) const override {
    return text.Find(section, key);
  }
  void Set(std::string_view section, std::string_view key, std::string_view value) override {
    text.Set(section, key, value);
  }
  std::vector<std::string_view> Output() override {
    std::vector<std::string_view> out;
    text.Output(out);
    return out;
  }
  std::vector<std::pair<std::string, std::string>> Keys() const override { return text.Keys(); }
  std::string TakeBuffer() override { return text.TakeText(); }

 private:
  ini::IniEditList<char> text;
};

// A UTF-16LE file: the mark and an odd trailing byte are kept around the text.
class Utf16Content : public IniContent {
 public:
  // Members are set in declaration order, so oddByte exists before text uses its size; e.g. 7
  // bytes give a 2-byte mark, a 1-byte odd tail and 4 bytes of text, two units. Needs at least 2
  // bytes, which OpenIniContent ensures.
  explicit Utf16Content(const std::string& bytes)
      : mark(bytes.substr(0, 2)),
        oddByte(bytes.substr(bytes.size() - bytes.size() % 2)),
        text(Decode(std::string_view(bytes).substr(2, bytes.size() - 2 - oddByte.size()))) {}
  bool IsUnicode() const override { return true; }
  bool Changed() const override { return text.Changed(); }
  std::optional<std::string> Find(std::string_view section, std::string_view key) const override {
    auto value = text.Find(Utf8ToUtf16(section), Utf8ToUtf16(key));
    if (!value) return std::nullopt;
    return Utf16ToUtf8(*value);
  }
  void Set(std::string_view section, std::string_view key, std::string_view value) override {
    text.Set(Utf8ToUtf16(section), Utf8ToUtf16(key), Utf8ToUtf16(value));
  }
  std::vector<std::string_view> Output() override {
    std::vector<std::u16string_view> pieces;
    text.Output(pieces);
    // The single piece returned points into encoded, so it stays valid until the next Output
    // rewrites that member or the object goes.
    encoded = mark;
    for (std::u16string_view piece : pieces) {
      for (char16_t unit : piece) {
        // Low byte first, as UTF-16LE requires.
        encoded.push_back(char(unit & 0xFF));
        encoded.push_back(char(unit >> 8));
      }
    }
    encoded += oddByte;
    return {encoded};
  }
  std::vector<std::pair<std::string, std::string>> Keys() const override {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& [section, key] : text.Keys()) {
      result.emplace_back(Utf16ToUtf8(section), Utf16ToUtf8(key));
    }
    return result;
  }
  std::string TakeBuffer() override {
    // The text's memory holds UTF-16 units and cannot serve as a byte buffer, so it is dropped and
    // an empty string handed back.
    text.TakeText();
    return std::string();
  }

 private:
  static std::u16string Decode(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
      units[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) |
                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return units;
  }

  std::string mark;
  std::string oddByte;
  ini::IniEditList<char16_t> text;
  std::string encoded;
};

}  // namespace

std::unique_ptr<IniContent> OpenIniContent(std::string Bytes) {
  // An empty file or one starting with a lone FF is a byte file.
  if (Bytes.size() >= 2 && Bytes[0] == '\xFF' && Bytes[1] == '\xFE') {
    return std::make_unique<Utf16Content>(Bytes);
  }
  return std::make_unique<ByteContent>(std::move(Bytes));
}
