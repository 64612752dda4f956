/*
 * Holds one settings file as its loaded text plus a set of edits, so that reads, writes and output
 * all follow one set of rules without the text itself ever changing. IniText keys each edit by the
 * start of the line it changes and keeps sections that the text lacks apart. Because only the
 * constructor and TakeText touch the text, line positions and cached section lookups stay valid
 * between them. IniDocument picks a byte or UTF-16LE form from the first two bytes and takes and
 * returns UTF-8 either way. Output rebuilds the file as pieces, copying only what changed.
 */
#include "platform/profile/ini_text.h"

#include <map>
#include <stdexcept>

namespace {

template <class C>
using Str = std::basic_string<C>;
template <class C>
using View = std::basic_string_view<C>;

template <class C>
bool IsWs(C c) {
  // Only these three count; a form feed or NUL stays part of a name or value.
  return c == C(' ') || c == C('\t') || c == C('\v');
}

template <class C>
bool IsLineBreak(C c) {
  return c == C('\r') || c == C('\n');
}

template <class C>
C FoldAscii(C c) {
  // Only ASCII a-z fold, so "é" and "É" stay different names; for char16_t the same test applies
  // to each code unit.
  return (c >= C('a') && c <= C('z')) ? C(c - C('a') + C('A')) : c;
}

template <class C>
bool SameName(View<C> a, View<C> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

template <class C>
View<C> Trim(View<C> s) {
  size_t b = 0, e = s.size();
  while (b < e && IsWs(s[b])) ++b;
  while (e > b && IsWs(s[e - 1])) --e;
  return s.substr(b, e - b);
}

template <class C>
View<C> Unquote(View<C> s) {
  // Example: "'v'" gives "v"; a value of just two double quotes gives the empty text; "\"v'" stays
  // as it is.
  if (s.size() >= 2 && (s.front() == C('"') || s.front() == C('\'')) && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

template <class C>
Str<C> AsRead(View<C> raw) {
  // Trimming comes before unquoting: " 'a b' " reads as "a b", while "' a '" keeps its inner
  // spaces.
  return Str<C>(Unquote(Trim(raw)));
}

// One line of the text: its content is [start, contentEnd), its line break
// [contentEnd, end); contentEnd == end for an unterminated last line.
struct Line {
  size_t start, contentEnd, end;
};

enum class LineKind { Other, Header, Comment, Key };

template <class C>
struct LineInfo {
  LineKind kind = LineKind::Other;
  View<C> name;   // header or key name, trimmed
  View<C> value;  // key value, trimmed, quotes still on
};

// The text of one INI file over its code unit (char for byte files, char16_t for
// UTF-16 files) with the edits of the writes made to it.
template <class C>
class IniText {
 public:
  // Members initialize in declaration order, and text is declared before lineBreak, so
  // FirstLineBreak sees the loaded content.
  explicit IniText(Str<C> content) : text(std::move(content)), lineBreak(FirstLineBreak()) {}

  std::optional<Str<C>> Find(View<C> section, View<C> key) const {
    // Names are trimmed as the file's are, so " Main " finds [Main].
    section = Trim(section);
    key = Trim(key);
    const Section s = FindSection(section);
    if (s.found) {
      LineInfo<C> info;
      if (auto line = FindKeyLine(s, key, info)) {
        // A replacement made in this save wins over the line's text and is read back as the file
        // would read it.
        auto it = edits.find(line->start);
        if (it != edits.end() && it->second.replaced) return AsRead<C>(it->second.value);
        return Str<C>(Unquote(info.value));
      }
      // A key missing from the text may have been added after the section's anchor line in this
      // save.
      auto it = edits.find(s.anchor);
      if (it == edits.end()) return std::nullopt;
      return FindNewKey(it->second.after, key);
    }
    // A section missing from the text can hold only keys written in this save.
    for (const NewSection& ns : newSections) {
      if (SameName<C>(ns.name, section)) return FindNewKey(ns.keys, key);
    }
    return std::nullopt;
  }

  void Set(View<C> section, View<C> key, View<C> value) {
    section = Trim(section);
    key = Trim(key);
    const Section s = FindSection(section);
    if (s.found) {
      LineInfo<C> info;
      if (auto line = FindKeyLine(s, key, info)) {
        // A line that already reads as the new value stays as it is, with its spacing
        // and quotes; an earlier write to it in this save is undone.
        if (Unquote(info.value) == View<C>(AsRead(value))) {
          auto it = edits.find(line->start);
          if (it != edits.end()) it->second.replaced = false;
          return;
        }
        // The key keeps the file's spelling, e.g. "Width" for a write to "width"; a later write to
        // the same line overwrites this edit.
        Edit& e = EditOf(*line);
        e.replaced = true;
        e.name = info.name;
        e.value.assign(value);
        return;
      }
      SetNewKey(EditOf(LineAt(s.anchor)).after, key, value);
      return;
    }
    for (NewSection& ns : newSections) {
      if (SameName<C>(ns.name, section)) {
        SetNewKey(ns.keys, key, value);
        return;
      }
    }
    // The first write to an unknown section starts it; later ones with the same name in any ASCII
    // case join it and keep the first spelling.
    newSections.push_back(NewSection{Str<C>(section), {NewKey{Str<C>(key), Str<C>(value)}}});
  }

  // True when the edits change the text: a rewritten line or an added one.
  bool Changed() const {
    if (!newSections.empty()) return true;
    for (const auto& entry : edits) {
      // An edit whose replacement was undone and that carries no new keys changes nothing.
      if (entry.second.replaced || !entry.second.after.empty()) return true;
    }
    return false;
  }

  // The new content as consecutive pieces; unchanged stretches point into the text.
  void Output(std::vector<View<C>>& out) const {
    // Empty pieces are skipped, so the output never holds an empty view.
    auto emit = [&out](View<C> v) {
      if (!v.empty()) out.push_back(v);
    };
    const View<C> all(text);
    size_t pos = 0;
    // An empty text counts as ending with a break, so a new file starts directly with its header.
    bool endsWithBreak = text.empty() || IsLineBreak(text.back());
    // The map is ordered by line start, so pos only moves forward and unchanged stretches are
    // copied between edits.
    for (const auto& [start, e] : edits) {
      if (e.replaced) {
        emit(all.substr(pos, start - pos));
        emit(e.name);
        emit(equals);
        emit(e.value);
        // Resumes at the old line break, which stays as it was; the old spacing and value are
        // dropped.
        pos = e.line.contentEnd;
      }
      // A line may be both replaced and an anchor: pos then sits at its line break, which is
      // copied before the new keys.
      if (!e.after.empty()) {
        emit(all.substr(pos, e.line.end - pos));
        pos = e.line.end;
        // An unterminated last line gets a break so that the new keys start on their own line.
        if (e.line.contentEnd == e.line.end) emit(lineBreak);
        // A lone CR before an LF of the text would merge with it into one line break
        // and swallow the line that LF ends; CR LF keeps that line.
        const bool beforeLf = e.line.end < text.size() && text[e.line.end] == C('\n');
        for (size_t i = 0; i < e.after.size(); ++i) {
          const bool last = i + 1 == e.after.size();
          // Only the last new key can precede an LF of the text. In "[S]\rk=1\n\n" the break is
          // CR, and "n=2\r" followed by the blank line's LF would read as one CR LF and lose that
          // line; "n=2\r\n" keeps it.
          EmitKey(e.after[i], emit, last && beforeLf && lineBreak == cr ? crlf : lineBreak);
        }
        // New keys after the very end of the text each end with a break, so a new section needs
        // none added.
        if (e.line.end == text.size()) endsWithBreak = true;
      }
    }
    emit(all.substr(pos));
    if (newSections.empty()) return;
    // Example: the text "a=1" with a new section S gives "a=1\r\n[S]\r\n" followed by its keys.
    if (!endsWithBreak) emit(lineBreak);
    for (const NewSection& ns : newSections) {
      emit(openBracket);
      emit(ns.name);
      emit(closeBracket);
      emit(lineBreak);
      for (const NewKey& k : ns.keys) EmitKey(k, emit, lineBreak);
    }
  }

  // Gives up the text's memory and starts over empty.
  Str<C> TakeText() {
    // The moved-from string is unspecified, hence the clear; the line break returns to the default
    // of an empty text, CR LF.
    Str<C> taken = std::move(text);
    text.clear();
    lineBreak = crlf;
    edits.clear();
    newSections.clear();
    // Cached section positions refer to the text just given up, so they go with it.
    sectionCache.clear();
    return taken;
  }

  // Every readable (section, key) pair of the text as loaded.
  std::vector<std::pair<Str<C>, Str<C>>> Keys() const {
    std::vector<std::pair<Str<C>, Str<C>>> result;
    std::vector<View<C>> sections;
    std::vector<View<C>> keys;
    // Lines before the first header are never visible, since reads cannot reach them.
    bool visible = false;
    View<C> current;
    for (size_t pos = 0; pos < text.size();) {
      const Line line = LineAt(pos);
      const LineInfo<C> info = Classify(line);
      if (info.kind == LineKind::Header) {
        visible = true;
        // A header is visible only when no earlier header had its name, so the keys of a later
        // duplicate section are skipped, as reads skip them.
        for (View<C> seen : sections) visible = visible && !SameName(seen, info.name);
        if (visible) sections.push_back(info.name);
        current = info.name;
        keys.clear();
      } else if (info.kind == LineKind::Key && visible) {
        bool seen = false;
        // Only the first key line of a name counts, matching the first-wins rule of reads.
        for (View<C> k : keys) seen = seen || SameName(k, info.name);
        if (!seen) {
          keys.push_back(info.name);
          result.emplace_back(Str<C>(current), Str<C>(info.name));
        }
      }
      pos = line.end;
    }
    return result;
  }

 private:
  struct Section {
    bool found = false;
    // The body runs from the line after the header to the next header or to the end of the text.
    size_t bodyBegin = 0, bodyEnd = 0;
    size_t anchor = 0;  // start of the last key line, or of the header
  };
  struct NewKey {
    Str<C> name, value;
  };
  struct Edit {
    Line line{};
    bool replaced = false;
    View<C> name;  // the key as the file spells it
    Str<C> value;
    std::vector<NewKey> after;  // new key lines that follow this line
  };
  struct NewSection {
    Str<C> name;
    std::vector<NewKey> keys;
  };

  Str<C> FirstLineBreak() const {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == C('\n')) return Str<C>(1, C('\n'));
      if (text[i] == C('\r')) {
        if (i + 1 < text.size() && text[i + 1] == C('\n')) return Str<C>{C('\r'), C('\n')};
        return Str<C>(1, C('\r'));
      }
    }
    return Str<C>{C('\r'), C('\n')};
  }

  Line LineAt(size_t pos) const {
    const C* d = text.data();
    const size_t n = text.size();
    size_t e = pos;
    while (e < n && !IsLineBreak(d[e])) ++e;
    size_t end = e;
    // CR LF is one break, and a lone CR or LF is one: in "a\r\r\nb" the line "a" ends after its
    // first CR, then an empty line ends with the CR LF.
    if (end < n) end += (d[end] == C('\r') && end + 1 < n && d[end + 1] == C('\n')) ? 2 : 1;
    return Line{pos, e, end};
  }

  LineInfo<C> Classify(const Line& line) const {
    const View<C> s(text.data() + line.start, line.contentEnd - line.start);
    size_t i = 0;
    while (i < s.size() && IsWs(s[i])) ++i;
    LineInfo<C> info;
    // An empty line or one of only white space is Other.
    if (i == s.size()) return info;
    if (s[i] == C('[')) {
      View<C> name = s.substr(i + 1);
      const size_t close = name.find(C(']'));
      // Text after ']' is ignored, so "[Main] x" names Main; without a ']' the name runs to the
      // line end, so "[Main" names Main too.
      if (close != View<C>::npos) name = name.substr(0, close);
      info.kind = LineKind::Header;
      info.name = Trim(name);
      return info;
    }
    if (s[i] == C(';')) {
      info.kind = LineKind::Comment;
      return info;
    }
    // The split is at the first '=', so "a=b=c" is key a with value "b=c".
    const size_t eq = s.find(C('='), i);
    if (eq == View<C>::npos) return info;
    info.kind = LineKind::Key;
    info.name = Trim(s.substr(i, eq - i));
    info.value = Trim(s.substr(eq + 1));
    return info;
  }

  // The start of the first header line at or after pos, or npos. Jumps from one '['
  // to the next (memchr for byte files): a header's first non-ws character is '['.
  size_t NextHeader(size_t pos) const {
    const View<C> all(text);
    for (;;) {
      const size_t bracket = all.find(C('['), pos);
      if (bracket == View<C>::npos) return bracket;
      size_t start = bracket;
      while (start > 0 && IsWs(all[start - 1])) --start;
      // Example: in "x=[a]\n  [S]" the first '[' follows '=' and is passed over; the second
      // follows only spaces after a line break, so its line start is returned.
      if (start == 0 || IsLineBreak(all[start - 1])) return start;
      pos = bracket + 1;
    }
  }

  // The first section with the name; cached, since lookups may cross a large file.
  Section FindSection(View<C> name) const {
    // Misses are cached too; entries are matched case-blind by trimmed name.
    for (const auto& [cachedName, cached] : sectionCache) {
      if (SameName<C>(cachedName, name)) return cached;
    }
    Section s;
    // The search stops at the first header with the name, so later sections of that name are never
    // searched.
    for (size_t pos = NextHeader(0); pos != View<C>::npos;) {
      const Line line = LineAt(pos);
      if (SameName(Classify(line).name, name)) {
        s.found = true;
        s.anchor = line.start;
        s.bodyBegin = s.bodyEnd = line.end;
        break;
      }
      pos = NextHeader(line.end);
    }
    // The anchor moves to each key line of the body and so ends on the last one, or stays on the
    // header.
    while (s.found && s.bodyEnd < text.size()) {
      const Line line = LineAt(s.bodyEnd);
      const LineKind kind = Classify(line).kind;
      if (kind == LineKind::Header) break;
      if (kind == LineKind::Key) s.anchor = line.start;
      s.bodyEnd = line.end;
    }
    sectionCache.emplace_back(Str<C>(name), s);
    return s;
  }

  std::optional<Line> FindKeyLine(const Section& s, View<C> key, LineInfo<C>& info) const {
    for (size_t pos = s.bodyBegin; pos < s.bodyEnd;) {
      const Line line = LineAt(pos);
      // On a match, info holds that line's name and value, which point into the text.
      info = Classify(line);
      if (info.kind == LineKind::Key && SameName(info.name, key)) return line;
      pos = line.end;
    }
    return std::nullopt;
  }

  static std::optional<Str<C>> FindNewKey(const std::vector<NewKey>& keys, View<C> key) {
    for (const NewKey& k : keys) {
      if (SameName<C>(k.name, key)) return AsRead<C>(k.value);
    }
    return std::nullopt;
  }

  static void SetNewKey(std::vector<NewKey>& keys, View<C> key, View<C> value) {
    for (NewKey& k : keys) {
      if (SameName<C>(k.name, key)) {
        // A repeated write to a new key replaces its value in place and keeps its position among
        // the new keys.
        k.value.assign(value);
        return;
      }
    }
    keys.push_back(NewKey{Str<C>(key), Str<C>(value)});
  }

  Edit& EditOf(const Line& line) {
    // The edit is created on first use; line starts are unique, so each line has at most one edit.
    Edit& e = edits[line.start];
    e.line = line;
    return e;
  }

  template <class Emit>
  void EmitKey(const NewKey& k, Emit& emit, const Str<C>& end) const {
    emit(k.name);
    emit(equals);
    emit(k.value);
    emit(end);
  }

  Str<C> text;
  Str<C> lineBreak;
  // These constant pieces live in the object, so Output's views into them stay valid as long as
  // the object does.
  const Str<C> equals{C('=')};
  const Str<C> openBracket{C('[')};
  const Str<C> closeBracket{C(']')};
  const Str<C> cr{C('\r')};
  const Str<C> crlf{C('\r'), C('\n')};
  std::map<size_t, Edit> edits;  // by the start of the line they change
  std::vector<NewSection> newSections;
  mutable std::vector<std::pair<Str<C>, Section>> sectionCache;
};

}  // namespace

// This is the interface both encodings implement; IniDocument forwards each call to the one chosen
// from the file's first bytes.
struct IniDocument::Impl {
  virtual ~Impl() = default;
  virtual bool IsUnicode() const = 0;
  virtual bool Changed() const = 0;
  virtual std::optional<std::string> Find(std::string_view section, std::string_view key) const = 0;
  virtual void Set(std::string_view section, std::string_view key, std::string_view value) = 0;
  virtual std::vector<std::string_view> Output() = 0;
  virtual std::vector<std::pair<std::string, std::string>> Keys() const = 0;
  virtual std::string TakeBuffer() = 0;
};

namespace {

// Example: U+00E9 gives C3 A9, as 0xC0|(0xE9>>6) and 0x80|(0xE9&0x3F).
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A byte file: names and values pass through as they are.
class ByteDocument : public IniDocument::Impl {
 public:
  explicit ByteDocument(std::string bytes) : text(std::move(bytes)) {}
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
  IniText<char> text;
};

// A UTF-16LE file: the mark and an odd trailing byte are kept around the text.
class Utf16Document : public IniDocument::Impl {
 public:
  // Example: a 7-byte file splits into the mark FF FE, two code units from bytes 2 to 5, and byte
  // 6 as the odd byte; an even size leaves oddByte empty. oddByte is declared before text, so its
  // size is known when text is decoded.
  explicit Utf16Document(const std::string& bytes)
      : mark(bytes.substr(0, 2)),
        oddByte(bytes.substr(bytes.size() - bytes.size() % 2)),
        text(Decode(std::string_view(bytes).substr(2, bytes.size() - 2 - oddByte.size()))) {}
  bool IsUnicode() const override { return true; }
  bool Changed() const override { return text.Changed(); }
  std::optional<std::string> Find(std::string_view section, std::string_view key) const override {
    // Names and values convert at the boundary, with invalid UTF-8 becoming U+FFFD before the
    // search.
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
    // The whole file is re-encoded into one piece; the returned view points into encoded and lasts
    // only until the next Output or the object's end.
    encoded = mark;
    for (std::u16string_view piece : pieces) {
      for (char16_t unit : piece) {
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
  // Only the decoded text's memory is released; no byte buffer is held, so the result is empty.
  std::string TakeBuffer() override {
    text.TakeText();
    return std::string();
  }

 private:
  static std::u16string Decode(std::string_view bytes) {
    // Two bytes make one unit, low byte first.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
      units[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) |
                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return units;
  }

  std::string mark;
  std::string oddByte;
  IniText<char16_t> text;
  std::string encoded;
};

}  // namespace

std::u16string Utf8ToUtf16(std::string_view Text) {
  std::u16string out;
  out.reserve(Text.size());
  const size_t n = Text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char lead = static_cast<unsigned char>(Text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    size_t length;
    char32_t cp;
    char32_t least;
    // C0 and C1 could only start overlong forms; a lead of F5 or above, or a lone continuation
    // byte, starts nothing, so each becomes U+FFFD and costs one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    size_t j = 1;
    for (; j < length && i + j < n; ++j) {
      const unsigned char next = static_cast<unsigned char>(Text[i + j]);
      // A non-continuation byte ends the sequence unconsumed and is read again as the next lead:
      // "E2 82 41" gives U+FFFD, then "A".
      if ((next & 0xC0) != 0x80) break;
      cp = (cp << 6) | (next & 0x3F);
    }
    i += j;
    // Truncated, overlong (E0 80 80), above-range (F4 90 80 80) and surrogate forms become U+FFFD.
    // For example, E2 82 AC builds 0x2, then 0x82, then 0x20AC.
    if (j < length || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(u'\uFFFD');
    } else if (cp >= 0x10000) {
      // U+1F600 becomes D83D DE00: 0xF600 >> 10 is 0x3D, and 0xF600 & 0x3FF is 0x200.
      out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t unit = Text[i];
    // A high surrogate followed by a low one joins into one code point; any other surrogate
    // becomes U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 &&
        Text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (Text[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

void CheckIniWrite(std::string_view Section, std::string_view Key, std::string_view Value) {
  if (HasLineBreak(Section) || Section.find(']') != std::string_view::npos) {
    throw std::invalid_argument("INI section name cannot hold a line break or ']'");
  }
  const std::string_view key = Trim(Key);
  if (key.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
      key.front() == '[' || key.front() == ';') {
    throw std::invalid_argument(
        "INI key name must be non-empty, without a line break or '=', and not start with '[' "
        "or ';'");
  }
  if (HasLineBreak(Value)) throw std::invalid_argument("INI value cannot hold a line break");
}

std::string IniValueAsRead(std::string_view Raw) { return AsRead(Raw); }

IniDocument::IniDocument(std::string Bytes) {
  // Only FF FE selects UTF-16LE. Every other start, a UTF-8 mark too, and any file shorter than
  // two bytes are kept as bytes.
  if (Bytes.size() >= 2 && Bytes[0] == '\xFF' && Bytes[1] == '\xFE') {
    impl = std::make_unique<Utf16Document>(Bytes);
  } else {
    impl = std::make_unique<ByteDocument>(std::move(Bytes));
  }
}

IniDocument::~IniDocument() = default;

bool IniDocument::IsUnicode() const { return impl->IsUnicode(); }

bool IniDocument::Changed() const { return impl->Changed(); }

std::optional<std::string> IniDocument::Find(std::string_view Section, std::string_view Key) const {
  return impl->Find(Section, Key);
}

void IniDocument::Set(std::string_view Section, std::string_view Key, std::string_view Value) {
  impl->Set(Section, Key, Value);
}

std::vector<std::string_view> IniDocument::Output() { return impl->Output(); }

std::string IniDocument::OutputBytes() {
  std::string out;
  for (std::string_view piece : Output()) out += piece;
  return out;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Keys() const { return impl->Keys(); }

std::string IniDocument::TakeBuffer() { return impl->TakeBuffer(); }
