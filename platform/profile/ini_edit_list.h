// The edit list of one settings file: its text over its code unit (char for byte files,
// char16_t for UTF-16 files) and the edits of the writes made to it, keyed by the line
// they change, with the output that puts the two together. Shared by the byte and the
// UTF-16 content; see ini_rules.h for the rules it follows.
#ifndef OKNO_PLATFORM_PROFILE_INI_EDIT_LIST_H
#define OKNO_PLATFORM_PROFILE_INI_EDIT_LIST_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile/ini_rules.h"

namespace ini {
// Unnamed: ini_content.cpp is the one includer, and internal linkage lets the section
// search inline the line scans (the 14 MB benchmark runs 1.3% more instructions without).
namespace {

template <class C>
class IniEditList {
 public:
  explicit IniEditList(Str<C> content)
      : text(std::move(content)), lineBreak(FirstLineBreak<C>(text)) {}

  // Returns the value of Key in Section as the text reads after the edits, or nothing.
  std::optional<Str<C>> Find(View<C> section, View<C> key) const {
    section = Trim(section);
    key = Trim(key);
    const Section s = FindSection(section);
    if (s.found) {
      LineInfo<C> info;
      if (auto line = FindKeyLine(s, key, info)) {
        auto it = edits.find(line->start);
        if (it != edits.end() && it->second.replaced) return AsRead<C>(it->second.value);
        return Str<C>(Unquote(info.value));
      }
      auto it = edits.find(s.anchor);
      if (it == edits.end()) return std::nullopt;
      return FindNewKey(it->second.after, key);
    }
    for (const NewSection& ns : newSections) {
      if (SameName<C>(ns.name, section)) return FindNewKey(ns.keys, key);
    }
    return std::nullopt;
  }

  // Records the write of Key=Value in Section.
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
    newSections.push_back(NewSection{Str<C>(section), {NewKey{Str<C>(key), Str<C>(value)}}});
  }

  // True when the edits change the text: a rewritten line or an added one.
  bool Changed() const {
    if (!newSections.empty()) return true;
    for (const auto& entry : edits) {
      if (entry.second.replaced || !entry.second.after.empty()) return true;
    }
    return false;
  }

  // The new content as consecutive pieces; unchanged stretches point into the text.
  void Output(std::vector<View<C>>& out) const {
    auto emit = [&out](View<C> v) {
      if (!v.empty()) out.push_back(v);
    };
    const View<C> all(text);
    size_t pos = 0;
    bool endsWithBreak = text.empty() || IsLineBreak(text.back());
    for (const auto& [start, e] : edits) {
      if (e.replaced) {
        emit(all.substr(pos, start - pos));
        emit(e.name);
        emit(equals);
        emit(e.value);
        pos = e.line.contentEnd;
      }
      if (!e.after.empty()) {
        emit(all.substr(pos, e.line.end - pos));
        pos = e.line.end;
        if (e.line.contentEnd == e.line.end) emit(lineBreak);
        // A lone CR before an LF of the text would merge with it into one line break
        // and swallow the line that LF ends; CR LF keeps that line.
        const bool beforeLf = e.line.end < text.size() && text[e.line.end] == C('\n');
        for (size_t i = 0; i < e.after.size(); ++i) {
          const bool last = i + 1 == e.after.size();
          EmitKey(e.after[i], emit, last && beforeLf && lineBreak == cr ? crlf : lineBreak);
        }
        if (e.line.end == text.size()) endsWithBreak = true;
      }
    }
    emit(all.substr(pos));
    if (newSections.empty()) return;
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
    Str<C> taken = std::move(text);
    text.clear();
    lineBreak = crlf;
    edits.clear();
    newSections.clear();
    sectionCache.clear();
    return taken;
  }

  // Every readable (section, key) pair of the text as loaded.
  std::vector<std::pair<Str<C>, Str<C>>> Keys() const {
    std::vector<std::pair<Str<C>, Str<C>>> result;
    std::vector<View<C>> sections;
    std::vector<View<C>> keys;
    bool visible = false;
    View<C> current;
    for (size_t pos = 0; pos < text.size();) {
      const Line line = LineAt(pos);
      const LineInfo<C> info = Classify(line);
      if (info.kind == LineKind::Header) {
        visible = true;
        for (View<C> seen : sections) visible = visible && !SameName(seen, info.name);
        if (visible) sections.push_back(info.name);
        current = info.name;
        keys.clear();
      } else if (info.kind == LineKind::Key && visible) {
        bool seen = false;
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

  Line LineAt(size_t pos) const { return ini::LineAt<C>(text, pos); }
  LineInfo<C> Classify(const Line& line) const { return ini::Classify<C>(text, line); }

  // The start of the first header line at or after pos, or npos. Jumps from one '['
  // to the next (memchr for byte files): a header's first non-ws character is '['.
  size_t NextHeader(size_t pos) const {
    const View<C> all(text);
    for (;;) {
      const size_t bracket = all.find(C('['), pos);
      if (bracket == View<C>::npos) return bracket;
      size_t start = bracket;
      while (start > 0 && IsWs(all[start - 1])) --start;
      if (start == 0 || IsLineBreak(all[start - 1])) return start;
      pos = bracket + 1;
    }
  }

  // The first section with the name; cached, since lookups may cross a large file.
  Section FindSection(View<C> name) const {
    for (const auto& [cachedName, cached] : sectionCache) {
      if (SameName<C>(cachedName, name)) return cached;
    }
    Section s;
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
        k.value.assign(value);
        return;
      }
    }
    keys.push_back(NewKey{Str<C>(key), Str<C>(value)});
  }

  Edit& EditOf(const Line& line) {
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
}  // namespace ini

#endif  // OKNO_PLATFORM_PROFILE_INI_EDIT_LIST_H
