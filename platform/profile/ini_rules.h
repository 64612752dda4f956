// The rules of the settings file: how the companion's profile functions read a file and
// what their writes leave in it. Every part of the profile engine follows them; the
// functions in this header are the ones that decide them.
//
// Encoding
//   A file starting with the bytes FF FE is UTF-16LE text: read and written as UTF-16LE,
//   the mark (and an odd trailing byte) kept. Every other file is bytes, passed through
//   as they are; a UTF-8 mark (EF BB BF) or FE FF is just bytes of the first line, so that
//   a header on that line is not one.
//
// Lines
//   A line ends at CR LF, LF or a lone CR (CR CR LF is two line ends). White space ("ws")
//   is space, tab and vertical tab, nothing else. After leading ws, a line is
//   - a header when it starts with '[': the section name runs to the first ']' (the rest
//     of the line is ignored) or, without one, to the end of the line; ws trimmed;
//   - a comment when it starts with ';' ('#' starts none, and nothing follows a value
//     as a comment: in "x=800 ;x" the value is "800 ;x");
//   - a key line when it holds '=': split at the first '=', name and value trimmed of ws;
//   - nothing otherwise (blank, or no '=').
//
// Names
//   Section and key names compare without regard to the case of ASCII letters. The names
//   asked for are trimmed of ws like the file's.
//
// Reading Section/Key
//   Only the first section with the name is searched: a later one of the same name, and
//   the lines before the first header, cannot be read. In it, the first key line with the
//   name wins. Its trimmed value loses one matching pair of outer quotes ("..." or '...');
//   "v' and "v stay as they are. "x=" reads as the empty text; a missing file, section
//   or key reads as the caller's default. Reading never creates or changes the file.
//
// Writing Section/Key=Value
//   - Every byte the write need not change stays as it was: comments, blank lines,
//     spacing, other sections and keys and their order, line ends, the mark, bytes that
//     are no valid text (NUL too).
//   - The first key line with the name, in the first section with the name, is rewritten:
//     the key as the file spells it, '=', the value. A line that already reads as the
//     value is left as it is, spacing and quotes too; the header keeps its spelling.
//   - A missing key goes right after the section's last key line (after the header when
//     it has none), ahead of the comments and blank lines that trail the section; new
//     keys follow one another in the order they were written.
//   - A missing section goes at the end of the file, without a blank line: "[Section]",
//     then its keys. A last line without a line end gets one first.
//   - New lines end with the file's first line end; a file without one (a new file too)
//     gets CR LF: a new file is "[Section]\r\nKey=Value\r\n", without a mark. In a file
//     whose lines end with a lone CR, a new line right before an LF of the file ends with
//     CR LF instead: a lone CR would merge with that LF into one line end and swallow the
//     line the LF ends.
//   - Values are written as given: no quotes added, nothing escaped.
//   - A write that could not be read back is refused (CheckIniWrite): a line break in any
//     name or value, ']' in the section name, a key that is empty after trimming, holds
//     '=' or starts with '[' or ';'.
#ifndef OKNO_PLATFORM_PROFILE_INI_RULES_H
#define OKNO_PLATFORM_PROFILE_INI_RULES_H

#include <cstddef>
#include <string>
#include <string_view>

// Raises std::invalid_argument when Section/Key=Value could not be read back once
// written: CR or LF anywhere, ']' in the section, a key that is empty (after trimming
// white space), contains '=' or starts with '[' or ';'.
void CheckIniWrite(std::string_view Section, std::string_view Key, std::string_view Value);

// Returns what a value written as the raw text Raw reads back as: white space trimmed,
// then one matching pair of outer quotes removed.
std::string IniValueAsRead(std::string_view Raw);

// The rules over a file's code unit: char for byte files, char16_t for UTF-16 files.
namespace ini {

template <class C>
using Str = std::basic_string<C>;
template <class C>
using View = std::basic_string_view<C>;

template <class C>
bool IsWs(C c) {
  return c == C(' ') || c == C('\t') || c == C('\v');
}

template <class C>
bool IsLineBreak(C c) {
  return c == C('\r') || c == C('\n');
}

template <class C>
C FoldAscii(C c) {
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
  if (s.size() >= 2 && (s.front() == C('"') || s.front() == C('\'')) && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

template <class C>
Str<C> AsRead(View<C> raw) {
  return Str<C>(Unquote(Trim(raw)));
}

// One line of a text: its content is [start, contentEnd), its line break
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

// The line of Text that starts at Pos. (LineAt and Classify run for every line a search
// passes: inline, so that they are inlined into it.)
template <class C>
inline Line LineAt(View<C> text, size_t pos) {
  const C* d = text.data();
  const size_t n = text.size();
  size_t e = pos;
  while (e < n && !IsLineBreak(d[e])) ++e;
  size_t end = e;
  if (end < n) end += (d[end] == C('\r') && end + 1 < n && d[end + 1] == C('\n')) ? 2 : 1;
  return Line{pos, e, end};
}

// What the line of Text is: a header, a comment, a key line or nothing.
template <class C>
inline LineInfo<C> Classify(View<C> text, const Line& line) {
  const View<C> s(text.data() + line.start, line.contentEnd - line.start);
  size_t i = 0;
  while (i < s.size() && IsWs(s[i])) ++i;
  LineInfo<C> info;
  if (i == s.size()) return info;
  if (s[i] == C('[')) {
    View<C> name = s.substr(i + 1);
    const size_t close = name.find(C(']'));
    if (close != View<C>::npos) name = name.substr(0, close);
    info.kind = LineKind::Header;
    info.name = Trim(name);
    return info;
  }
  if (s[i] == C(';')) {
    info.kind = LineKind::Comment;
    return info;
  }
  const size_t eq = s.find(C('='), i);
  if (eq == View<C>::npos) return info;
  info.kind = LineKind::Key;
  info.name = Trim(s.substr(i, eq - i));
  info.value = Trim(s.substr(eq + 1));
  return info;
}

// The line end that new lines of Text take: its first one, or CR LF.
template <class C>
Str<C> FirstLineBreak(View<C> text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == C('\n')) return Str<C>(1, C('\n'));
    if (text[i] == C('\r')) {
      if (i + 1 < text.size() && text[i + 1] == C('\n')) return Str<C>{C('\r'), C('\n')};
      return Str<C>(1, C('\r'));
    }
  }
  return Str<C>{C('\r'), C('\n')};
}

}  // namespace ini

#endif  // OKNO_PLATFORM_PROFILE_INI_RULES_H
