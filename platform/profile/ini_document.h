// The in-memory INI document: the file's bytes as the companion's profile functions
// read them, plus the edits that writes make. Only the lines a write has to change are
// touched; everything else is handed back byte for byte when the file is saved.
#ifndef OKNO_PLATFORM_PROFILE_INI_DOCUMENT_H
#define OKNO_PLATFORM_PROFILE_INI_DOCUMENT_H

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniContent;

// One INI file's content with pending edits. A file starting with FF FE is UTF-16LE
// text (the mark and an odd trailing byte are kept); any other file is bytes.
// Names and values at this interface are UTF-8 (passed through as bytes for byte files).
class IniDocument {
 public:
  // Takes the whole content of the file (empty for a missing file).
  explicit IniDocument(std::string Bytes);
  ~IniDocument();
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;

  // True when the content is UTF-16LE text.
  bool IsUnicode() const;

  // True when the edits made so far change the content; false when every write set a
  // key to a value it already read as, so that the file need not be written.
  bool Changed() const;

  // Returns the value of Key in the first section named Section, as the file would read
  // after the edits made so far, or nothing when the section or key is missing.
  std::optional<std::string> Find(std::string_view Section, std::string_view Key) const;

  // Sets Key=Value in Section: rewrites the key's line, adds the key to the section or
  // adds the section at the end. A key line that already reads as Value is left as it
  // is. The caller checks the names first (CheckIniWrite).
  void Set(std::string_view Section, std::string_view Key, std::string_view Value);

  // Returns the new content of the file as consecutive pieces. The views point into
  // this document and stay valid until it is changed or destroyed.
  std::vector<std::string_view> Output();

  // Returns the new content of the file as one string.
  std::string OutputBytes();

  // Hands over the buffer of a byte file's content, so that the next read of the file
  // can reuse its memory; the document is empty afterwards.
  std::string TakeBuffer();

  // Returns every (section, key) pair that reads from the content as loaded: the first
  // section of each name, the first key of each name in it, names as the file spells them.
  // Meant for checks of small files: the time grows with the square of the names.
  std::vector<std::pair<std::string, std::string>> Keys() const;

 private:
  std::unique_ptr<IniContent> content;
};

#endif  // OKNO_PLATFORM_PROFILE_INI_DOCUMENT_H
