// Exact bytes of a settings file after writes: what the companion's own profile
// functions would have left. Each case: the file before (or no file), the writes of
// one save, and the file after.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile/ini_file.h"
#include "platform/profile/ini_rules.h"
#include "support/ini_test_util.h"

using namespace std::string_literals;

namespace {

// One WriteString call: section, key and value.
struct Write {
  std::string section, key, value;
};

// The name also becomes the test name's suffix, so it may hold only letters, digits and
// underscores.
struct GoldenCase {
  const char* name;
  std::optional<std::string> before;  // nothing: no file
  std::vector<Write> writes;
  std::string after;
};

// The five window keys in write order; starting from no file, they give NewFile.
const std::vector<Write> FiveKeys = {{"MAINWINDOW", "WIDTH", "1150"},
                                     {"MAINWINDOW", "HEIGHT", "900"},
                                     {"MAINWINDOW", "LEFT", "0"},
                                     {"MAINWINDOW", "TOP", "0"},
                                     {"MAINWINDOW", "STATE", "0"}};

// A file made from nothing gets CRLF line ends, with the keys in write order under one header.
const std::string NewFile =
    "[MAINWINDOW]\r\nWIDTH=1150\r\nHEIGHT=900\r\nLEFT=0\r\nTOP=0\r\nSTATE=0\r\n";

// Grouped by rule; each after value is the exact byte content expected from one save of the
// writes, applied in order.
const GoldenCase Cases[] = {
    // New and empty files, line ends.
    {"NoFile", std::nullopt, FiveKeys, NewFile},
    {"EmptyFile", "", FiveKeys, NewFile},
    {"KeyRewrittenInPlace",
     "[MAINWINDOW]\r\nWIDTH=800\r\nHEIGHT=600\r\n",
     {{"MAINWINDOW", "WIDTH", "1024"}},
     "[MAINWINDOW]\r\nWIDTH=1024\r\nHEIGHT=600\r\n"},
    {"LfFileGetsLfLines",
     "[MAINWINDOW]\nWIDTH=800\n",
     {{"MAINWINDOW", "TOP", "5"}, {"OTHER", "A", "1"}},
     "[MAINWINDOW]\nWIDTH=800\nTOP=5\n[OTHER]\nA=1\n"},
    {"CrFileGetsCrLines",
     "[A]\rx=1\r",
     {{"A", "y", "2"}, {"B", "z", "3"}},
     "[A]\rx=1\ry=2\r[B]\rz=3\r"},
    {"MixedLineEndsUseTheFirst",
     "[A]\nx=1\r\n[B]\r\ny=1\r\n",
     {{"C", "z", "1"}},
     "[A]\nx=1\r\n[B]\r\ny=1\r\n[C]\nz=1\n"},
    {"RewrittenLineKeepsItsOwnLineEnd",
     "[A]\r\nx=1\ny=2\rz=3\r\n",
     {{"A", "x", "10"}, {"A", "y", "20"}, {"A", "z", "30"}},
     "[A]\r\nx=10\ny=20\rz=30\r\n"},
    {"LoneCrBeforeLfKeepsTheBlankLine",
     "[A]\rx=1\n\n[B]\r",
     {{"A", "y", "2"}},
     "[A]\rx=1\ny=2\r\n\n[B]\r"},
    {"FileWithoutLineEndGetsCrLf", "[A]", {{"A", "x", "1"}}, "[A]\r\nx=1\r\n"},
    {"UnterminatedLastKeyRewrittenWithoutLineEnd", "[A]\nx=1", {{"A", "x", "22"}}, "[A]\nx=22"},
    {"UnterminatedLastLineClosedBeforeNewKey", "[A]\nx=1", {{"A", "y", "2"}}, "[A]\nx=1\ny=2\n"},
    {"UnterminatedLastLineClosedBeforeNewSection",
     "[A]\nx=1",
     {{"B", "y", "2"}},
     "[A]\nx=1\n[B]\ny=2\n"},
    {"UnterminatedLastLineRewrittenThenClosed",
     "[A]\r\nx=1",
     {{"A", "x", "5"}, {"A", "y", "6"}, {"B", "z", "7"}},
     "[A]\r\nx=5\r\ny=6\r\n[B]\r\nz=7\r\n"},
    {"UnterminatedCommentClosedBeforeNewSection",
     "[A]\r\nx=1\r\n; end",
     {{"B", "y", "2"}},
     "[A]\r\nx=1\r\n; end\r\n[B]\r\ny=2\r\n"},

    // Names: spelling kept, letter case ignored, white space trimmed.
    {"SpellingOfHeaderAndKeyKept",
     "[mainwindow]\r\n  Width = 800 \r\n",
     {{"MAINWINDOW", "WIDTH", "1"}},
     "[mainwindow]\r\nWidth=1\r\n"},
    {"HeaderWithSpacesTabsAndVt",
     "[ \tMainWindow\v ]\r\nWIDTH=1\r\n",
     {{"MAINWINDOW", "WIDTH", "2"}},
     "[ \tMainWindow\v ]\r\nWIDTH=2\r\n"},
    {"IndentedHeader", " \t[A]\r\nx=1\r\n", {{"a", "X", "2"}}, " \t[A]\r\nx=2\r\n"},
    {"HeaderWithoutClosingBracket", "[A\r\nx=1\r\n", {{"A", "x", "2"}}, "[A\r\nx=2\r\n"},
    {"TextAfterHeaderIgnored", "[A] junk ]\r\nx=1\r\n", {{"A", "x", "2"}}, "[A] junk ]\r\nx=2\r\n"},
    {"KeySplitAtFirstEquals", "[A]\r\nx = a=b\r\n", {{"A", "x", "c"}}, "[A]\r\nx=c\r\n"},
    {"WrittenNamesTrimmed",
     "[A]\r\n",
     {{" B\t", " y ", "1"}, {"A", "\vx", "2"}},
     "[A]\r\nx=2\r\n[B]\r\ny=1\r\n"},

    // Only the first section and the first key of a name count.
    {"FirstOfDuplicateSections",
     "[A]\r\nx=1\r\n[B]\r\n[a]\r\nx=2\r\ny=3\r\n",
     {{"A", "y", "9"}, {"A", "x", "8"}},
     "[A]\r\nx=8\r\ny=9\r\n[B]\r\n[a]\r\nx=2\r\ny=3\r\n"},
    {"FirstOfDuplicateKeys", "[A]\r\nx=1\r\nX=2\r\n", {{"A", "x", "5"}}, "[A]\r\nx=5\r\nX=2\r\n"},
    {"KeysBeforeFirstHeaderBelongToNoSection",
     "x=1\r\n[A]\r\n",
     {{"A", "x", "2"}},
     "x=1\r\n[A]\r\nx=2\r\n"},
    {"SameKeyTwiceInOneSave",
     "[A]\r\n",
     {{"A", "x", "1"}, {"A", "X", "2"}, {"B", "y", "3"}, {"b", "Y", "4"}},
     "[A]\r\nx=2\r\n[B]\r\ny=4\r\n"},

    // Where new keys go: after the last key line, before trailing comments and blanks.
    {"NewKeyBeforeTrailingCommentsAndBlanks",
     "[A]\r\nx=1\r\n; c\r\n\r\n[B]\r\nq=0\r\n",
     {{"A", "y", "2"}, {"A", "z", "3"}},
     "[A]\r\nx=1\r\ny=2\r\nz=3\r\n; c\r\n\r\n[B]\r\nq=0\r\n"},
    {"NewKeyAfterHeaderWhenNoKeyLine",
     "[A]\r\n; c\r\n\r\nnot a key\r\n[B]\r\n",
     {{"A", "x", "1"}},
     "[A]\r\nx=1\r\n; c\r\n\r\nnot a key\r\n[B]\r\n"},
    {"CommentWithEqualsIsNoKeyLine",
     "[A]\r\nx=1\r\n ;y=2\r\n",
     {{"A", "y", "3"}},
     "[A]\r\nx=1\r\ny=3\r\n ;y=2\r\n"},
    {"HashIsNoComment",
     "[A]\r\n#x=1\r\n\r\n",
     {{"A", "z", "1"}, {"A", "#x", "2"}},
     "[A]\r\n#x=2\r\nz=1\r\n\r\n"},
    {"LineWithEmptyKeyNameIsAKeyLine",
     "[A]\r\n=v\r\n\r\n",
     {{"A", "x", "1"}},
     "[A]\r\n=v\r\nx=1\r\n\r\n"},
    {"KeyLineAfterBlankLinesIsTheLastKeyLine",
     "[A]\r\nx=1\r\n\r\ny=2\r\n; c\r\n",
     {{"A", "z", "3"}},
     "[A]\r\nx=1\r\n\r\ny=2\r\nz=3\r\n; c\r\n"},
    {"NewSectionAtEndWithoutBlankLine",
     "[A]\r\nx=1\r\n\r\n",
     {{"MAINWINDOW", "WIDTH", "1"}, {"MAINWINDOW", "HEIGHT", "2"}},
     "[A]\r\nx=1\r\n\r\n[MAINWINDOW]\r\nWIDTH=1\r\nHEIGHT=2\r\n"},

    // Values go as given.
    {"ValuesWrittenAsGiven",
     "[A]\r\nx=\"1\"\r\n",
     {{"A", "x", " \"q\" "}, {"A", "y", ""}, {"A", "z", "a ;b"}},
     "[A]\r\nx= \"q\" \r\ny=\r\nz=a ;b\r\n"},

    // A key line that already reads as the value written stays as it is.
    {"UnchangedValuesKeepTheirSpellingAndQuotes",
     "[MAINWINDOW]\r\nWIDTH = 1500\r\nHEIGHT=\"1000\"\r\nLEFT='0'\r\nTOP=\t7 \r\n",
     {{"MAINWINDOW", "WIDTH", "1500"},
      {"MAINWINDOW", "HEIGHT", "1000"},
      {"MAINWINDOW", "LEFT", "0"},
      {"MAINWINDOW", "TOP", "8"},
      {"MAINWINDOW", "STATE", "0"}},
     "[MAINWINDOW]\r\nWIDTH = 1500\r\nHEIGHT=\"1000\"\r\nLEFT='0'\r\nTOP=8\r\nSTATE=0\r\n"},
    {"QuotedValueThatReadsDifferentlyIsRewritten",
     "[A]\nx=\"1 \"\ny=2\n",
     {{"A", "x", "1"}, {"A", "y", "\"2\""}},
     "[A]\nx=1\ny=2\n"},
    {"Utf16UnchangedValueKept",
     Utf16Mark + U16("[A]\r\nx = \"ż\"\r\n"),
     {{"A", "x", "ż"}},
     Utf16Mark + U16("[A]\r\nx = \"ż\"\r\n")},

    // Encodings and bytes that are no text.
    {"Utf8MarkHidesFirstHeader",
     "\xEF\xBB\xBF[MAINWINDOW]\r\nWIDTH=1\r\n",
     {{"MAINWINDOW", "WIDTH", "2"}},
     "\xEF\xBB\xBF[MAINWINDOW]\r\nWIDTH=1\r\n[MAINWINDOW]\r\nWIDTH=2\r\n"},
    {"Utf16BeMarkIsJustBytes", "\xFE\xFF[A]\n", {{"A", "x", "1"}}, "\xFE\xFF[A]\n[A]\nx=1\n"},
    {"NulAndInvalidBytesKept",
     "[A]\r\n\0\xFF\xFE=\x80\r\nx=1\r\n\xC3(\r\n\0"s,
     {{"A", "x", "2"}, {"A", "y", "3"}},
     "[A]\r\n\0\xFF\xFE=\x80\r\nx=2\r\ny=3\r\n\xC3(\r\n\0"s},
    {"NulInsideHeaderAndNames",
     "[A\0B]\r\nk\0=1\r\n"s,
     {{"A\0B"s, "k\0"s, "2"}},
     "[A\0B]\r\nk\0=2\r\n"s},
    {"Utf16FileWrittenAsUtf16",
     Utf16Mark + U16("[A]\r\nx=1\r\n; ż\r\n"),
     {{"A", "x", "2"}, {"A", "ł", "ó"}, {"Ś", "k", "v"}},
     Utf16Mark + U16("[A]\r\nx=2\r\nł=ó\r\n; ż\r\n[Ś]\r\nk=v\r\n")},
    {"Utf16LfFile",
     Utf16Mark + U16("[a]\nx=1"),
     {{"A", "y", "2"}},
     Utf16Mark + U16("[a]\nx=1\ny=2\n")},
    {"Utf16OnlyMark", Utf16Mark, {{"A", "x", "1"}}, Utf16Mark + U16("[A]\r\nx=1\r\n")},
    {"Utf16OddTrailingByteKeptAtEnd",
     Utf16Mark + U16("[A]\r\nx=1") + "Z",
     {{"A", "x", "2"}, {"B", "y", "3"}},
     Utf16Mark + U16("[A]\r\nx=2\r\n[B]\r\ny=3\r\n") + "Z"},
    {"Utf16NulAndLoneSurrogateKept",
     Utf16Mark + U16("[A]\r\n") + "\0\0\x00\xD8=\0"s + U16("\r\n"),
     {{"A", "x", "1"}},
     Utf16Mark + U16("[A]\r\n") + "\0\0\x00\xD8=\0"s + U16("\r\nx=1\r\n")},
};

// A name as the file compares it: trimmed, ASCII letters in capitals.
std::string Folded(const std::string& name) {
  // Trims space, tab and vertical tab from both ends, then uppercases only a to z, leaving other
  // bytes as they are. Example: in " ab\t", b is 1 and the last non-blank index is 2, so substr(1,
  // 2+1-1) gives "ab", which becomes "AB".
  const size_t b = name.find_first_not_of(" \t\v");
  // An empty or all-blank name folds to ""; passing npos as the start to substr would throw
  // out_of_range.
  if (b == std::string::npos) return "";
  std::string s = name.substr(b, name.find_last_not_of(" \t\v") + 1 - b);
  for (char& c : s) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  return s;
}

// Runs FileAfterSaveHasExactBytes once for each entry of Cases.
class IniGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// Three checks per case: the exact bytes after one combined save, the same bytes after one save
// per write, and each written key read back.
TEST_P(IniGoldenTest, FileAfterSaveHasExactBytes) {
  const GoldenCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder / "tarnel_fb.ini";
  // With no before, no file exists, which tests creating the file.
  if (c.before) WriteBytes(file, *c.before);
  {
    TIniFile ini(file);
    for (const Write& w : c.writes) ini.WriteString(w.section, w.key, w.value);
    // All writes are collected and saved in a single UpdateFile.
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadBytes(file), c.after);

  // Saving one key at a time gives the same file.
  TempFolder other;
  // A second folder, so the one-save-per-write route starts from the same before state.
  const std::string file2 = other / "tarnel_fb.ini";
  if (c.before) WriteBytes(file2, *c.before);
  // Each call saves at once; the final file must match the single combined save byte for byte.
  for (const Write& w : c.writes) WritePrivateProfileString(w.section, w.key, w.value, file2);
  EXPECT_EQ(ReadBytes(file2), c.after);

  // Every write reads back as the file would give it.
  for (const Write& w : c.writes) {
    SCOPED_TRACE(w.section + "/" + w.key);
    // Searches from the end for the last write to the same folded section and key, since a later
    // write replaces an earlier one. In SameKeyTwiceInOneSave, x=1 then X=2 expects 2. The search
    // always finds at least w itself.
    const auto last = std::find_if(c.writes.rbegin(), c.writes.rend(), [&](const Write& x) {
      return Folded(x.section) == Folded(w.section) && Folded(x.key) == Folded(w.key);
    });
    // Compares against the written value in the form it reads back as, since a read can differ
    // from the bytes written, as with quoted or padded values.
    EXPECT_EQ(GetPrivateProfileString(w.section, w.key, "<none>", file),
              IniValueAsRead(last->value));
  }
}

// The case name becomes the test name's suffix, for example
// Writes/IniGoldenTest.FileAfterSaveHasExactBytes/NoFile.
INSTANTIATE_TEST_SUITE_P(Writes, IniGoldenTest, ::testing::ValuesIn(Cases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
