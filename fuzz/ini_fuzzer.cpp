// libFuzzer target of the INI document. Input: three length bytes, then the section,
// key and value of a write, then the file's bytes. Checks that any file parses, that a
// write reads back, that every other key reads as before, that the save changes
// nothing but the written line (or adds lines, closing an unterminated last line), and
// that writing the value a key already reads as changes no byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/profile/ini_codec.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/ini_rules.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "property broken: %s\n", what);
    abort();
  }
}

template <class C>
struct Line {
  std::basic_string<C> content, end;
  bool operator==(const Line& o) const { return content == o.content && end == o.end; }
};

template <class C>
std::vector<Line<C>> SplitLines(const std::basic_string<C>& text) {
  std::vector<Line<C>> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = pos;
    while (e < text.size() && text[e] != C('\r') && text[e] != C('\n')) ++e;
    size_t next = e;
    if (next < text.size()) {
      next +=
          (text[next] == C('\r') && next + 1 < text.size() && text[next + 1] == C('\n')) ? 2 : 1;
    }
    lines.push_back({text.substr(pos, e - pos), text.substr(e, next - e)});
    pos = next;
  }
  return lines;
}

template <class C>
std::basic_string<C> Trimmed(const std::basic_string<C>& s) {
  auto ws = [](C c) { return c == C(' ') || c == C('\t') || c == C('\v'); };
  size_t b = 0, e = s.size();
  while (b < e && ws(s[b])) ++b;
  while (e > b && ws(s[e - 1])) --e;
  return s.substr(b, e - b);
}

template <class C>
std::basic_string<C> Folded(const std::basic_string<C>& s) {
  std::basic_string<C> f = Trimmed(s);
  for (C& c : f) c = (c >= C('a') && c <= C('z')) ? C(c - C('a') + C('A')) : c;
  return f;
}

// The output must be the input with one line's content replaced by Key=Value (keeping
// its line end), or with one or two lines (a header, then Key=Value) inserted at one
// place, after closing the last line with the file's line end when it had none.
template <class C>
void CheckOnlyWrittenLinesChanged(const std::basic_string<C>& before,
                                  const std::basic_string<C>& after,
                                  const std::basic_string<C>& section,
                                  const std::basic_string<C>& key,
                                  const std::basic_string<C>& value) {
  const auto a = SplitLines(before);
  const auto b = SplitLines(after);
  std::basic_string<C> lineEnd{C('\r'), C('\n')};
  for (const auto& l : a) {
    if (!l.end.empty()) {
      lineEnd = l.end;
      break;
    }
  }
  size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
         a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
    ++suffix;
  }
  const size_t removed = a.size() - prefix - suffix;
  size_t added = b.size() - prefix - suffix;
  const std::basic_string<C> keyLine = Trimmed(key) + C('=') + value;
  if (a.size() == b.size()) {
    Check(removed <= 1, "more than one line rewritten");
    if (removed == 0) return;
    Check(a[prefix].end == b[prefix].end, "rewritten line lost its line end");
    const auto& content = b[prefix].content;
    const std::basic_string<C> tail = C('=') + value;
    Check(content.size() >= tail.size() &&
              content.compare(content.size() - tail.size(), tail.size(), tail) == 0,
          "rewritten line does not end with =value");
    Check(Folded(content.substr(0, content.size() - tail.size())) == Folded(key),
          "rewritten line names another key");
    return;
  }
  Check(b.size() > a.size(), "lines lost");
  size_t first = prefix;
  if (removed == 1) {
    Check(prefix == a.size() - 1 && a[prefix].end.empty(), "a line other than the last changed");
    Check(b[prefix].content == a[prefix].content && b[prefix].end == lineEnd,
          "last line not closed with the file's line end");
    ++first;
    --added;
  } else {
    Check(removed == 0, "lines removed");
  }
  Check(added == 1 || added == 2, "unexpected number of new lines");
  for (size_t i = first; i < first + added; ++i) {
    // A new line ending in a lone CR that an LF follows ends in CR LF instead.
    const bool beforeLf =
        i + 1 < b.size() && b[i + 1].content.empty() && b[i + 1].end[0] == C('\n');
    const bool crlf = lineEnd.size() == 1 && lineEnd[0] == C('\r') && i + 1 == first + added &&
                      beforeLf && b[i].end == std::basic_string<C>{C('\r'), C('\n')};
    Check(b[i].end == lineEnd || crlf, "new line's line end");
  }
  if (added == 2) {
    Check(b[first].content == C('[') + Trimmed(section) + C(']'), "new header");
  }
  Check(b[first + added - 1].content == keyLine, "new key line");
}

std::u16string Units(const std::string& bytes) {
  std::u16string units;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    units.push_back(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
  }
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool twoWrites = data[0] & 0x80;
  const size_t lengths[3] = {size_t(data[0] & 0x0F), size_t(data[1] & 0x0F),
                             size_t(data[2] & 0x1F)};
  size_t pos = 3;
  std::string parts[3];
  for (int i = 0; i < 3; ++i) {
    if (size - pos < lengths[i]) return 0;
    parts[i].assign(reinterpret_cast<const char*>(data) + pos, lengths[i]);
    pos += lengths[i];
  }
  const std::string& section = parts[0];
  const std::string& key = parts[1];
  const std::string& value = parts[2];
  const std::string file(reinterpret_cast<const char*>(data) + pos, size - pos);

  IniDocument before(file);
  Check(before.OutputBytes() == file, "unedited document not saved byte for byte");
  const auto keys = before.Keys();
  // Names with unpaired surrogates of a UTF-16 file are listed with U+FFFD in their
  // place, and a name with U+FFFD does not find them.
  const std::string replacement = "\xEF\xBF\xBD";
  for (const auto& [s, k] : keys) {
    if (before.IsUnicode() && (s + k).find(replacement) != std::string::npos) continue;
    Check(before.Find(s, k).has_value(), "listed key does not read");
  }
  before.Find(section, key);

  try {
    CheckIniWrite(section, key, value);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const bool unicode = before.IsUnicode();
  // What a name or value is once it went through the file's encoding.
  auto stored = [unicode](const std::string& s) {
    return unicode ? Utf16ToUtf8(Utf8ToUtf16(s)) : s;
  };
  const std::string key2 = "Z" + key;
  const std::string value2(value.rbegin(), value.rend());

  IniDocument doc(file);
  doc.Set(section, key, value);
  if (twoWrites) doc.Set(section, key2, value2);
  const std::string out = doc.OutputBytes();
  Check(doc.Changed() == (out != file), "Changed() does not match the output");
  // A write of the value the key already reads as leaves the file byte for byte.
  const bool alreadyThere = before.Find(section, key) == IniValueAsRead(stored(value));
  if (alreadyThere &&
      (!twoWrites || before.Find(section, key2) == IniValueAsRead(stored(value2)))) {
    Check(out == file, "write of an unchanged value changed the file");
  }
  IniDocument after(out);
  Check(after.IsUnicode() == unicode, "encoding changed");

  const std::string expected = IniValueAsRead(stored(value));
  Check(doc.Find(section, key) == expected, "written value does not read back before the save");
  Check(after.Find(section, key) == expected, "written value does not read back from the file");
  if (twoWrites) {
    Check(after.Find(section, key2) == IniValueAsRead(stored(value2)), "second value");
  }
  for (const auto& [s, k] : keys) {
    if (Folded(stored(s)) == Folded(stored(section)) &&
        (Folded(stored(k)) == Folded(stored(key)) ||
         (twoWrites && Folded(stored(k)) == Folded(stored(key2))))) {
      continue;
    }
    Check(after.Find(s, k) == before.Find(s, k), "another key reads differently");
  }
  if (twoWrites) return 0;

  if (!unicode) {
    CheckOnlyWrittenLinesChanged(file, out, section, key, value);
  } else {
    Check(out.compare(0, 2, file, 0, 2) == 0, "byte-order mark changed");
    Check(out.size() % 2 == file.size() % 2, "odd trailing byte lost");
    if (file.size() % 2) Check(out.back() == file.back(), "odd trailing byte changed");
    CheckOnlyWrittenLinesChanged(Units(file), Units(out), Utf8ToUtf16(section), Utf8ToUtf16(key),
                                 Utf8ToUtf16(value));
  }
  return 0;
}
