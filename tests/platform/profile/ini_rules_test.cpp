// Reading keys as the companion reads them, and the names and values a write refuses.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/profile/ini_document.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/ini_rules.h"
#include "support/ini_test_util.h"

using namespace std::string_literals;

namespace {

// One row of the read table: the raw bytes of the file, the section and key asked for, and what
// the lookup must give.
struct ReadCase {
  const char* name;
  std::string file;
  std::string section, key;
  // When set, these are the exact bytes expected, which may include a zero byte (see
  // BytesPassThrough).
  std::optional<std::string> value;  // nothing: the key does not read
};

// Rows built with the s suffix keep their embedded zero bytes; a plain char literal would end at
// the first one.
const ReadCase ReadCases[] = {
    {"Plain", "[A]\r\nx=1\r\n", "A", "x", "1"},
    {"CaseInsensitiveNames", "[mainWindow]\r\nWidth=1\r\n", "MAINWINDOW", "WIDTH", "1"},
    {"NamesTrimmed", "[ \tA\v ]\r\n\t x \v= 1\r\n", "A", "x", "1"},
    {"QueryNamesTrimmed", "[A]\r\nx=1\r\n", " A ", "\tx ", "1"},
    {"HeaderWithoutBracket", "[A\nx=1\n", "A", "x", "1"},
    {"TextAfterBracketIgnored", "[A]B]\nx=1\n", "A", "x", "1"},
    {"IndentedHeader", "  [A]\nx=1\n", "A", "x", "1"},
    {"EmptyValue", "[A]\nx=\n", "A", "x", ""},
    {"BlankValue", "[A]\nx=  \t\n", "A", "x", ""},
    {"NoInlineComments", "[A]\nx=800 ;x\n", "A", "x", "800 ;x"},
    {"SplitAtFirstEquals", "[A]\nx = a = b \n", "A", "x", "a = b"},
    {"OtherControlsNotTrimmed", "[A]\nx=\fv\r\n", "A", "x", "\fv"},
    {"DoubleQuotesRemovedAfterTrim", "[A]\nx= \"  v  \" \n", "A", "x", "  v  "},
    {"SingleQuotesRemoved", "[A]\nx='v'\n", "A", "x", "v"},
    {"OnlyOnePairRemoved", "[A]\nx=\"\"v\"\"\n", "A", "x", "\"v\""},
    {"EmptyQuotes", "[A]\nx=\"\"\n", "A", "x", ""},
    {"LoneQuoteKept", "[A]\nx=\"\n", "A", "x", "\""},
    {"MismatchedQuotesKept", "[A]\nx=\"v'\n", "A", "x", "\"v'"},
    {"UnclosedQuoteKept", "[A]\nx=\"v\n", "A", "x", "\"v"},
    {"FirstKeyWins", "[A]\nx=1\nX=2\n", "A", "x", "1"},
    {"OnlyFirstSectionSearched", "[A]\nx=1\n[a]\ny=2\n", "A", "y", std::nullopt},
    {"KeyBeforeFirstHeader", "x=1\n[A]\n", "A", "x", std::nullopt},
    {"KeyBeforeFirstHeaderUnreachable", "x=1\n", "", "x", std::nullopt},
    {"EmptySectionName", "[]\nx=1\n", "", "x", "1"},
    {"MissingSection", "[A]\nx=1\n", "B", "x", std::nullopt},
    {"MissingKey", "[A]\nx=1\n", "A", "y", std::nullopt},
    {"LineWithoutEqualsIsNoKey", "[A]\nx\n", "A", "x", std::nullopt},
    {"KeyEndsAtNextHeader", "[A]\n[B]\nx=1\n", "A", "x", std::nullopt},
    {"Comment", "[A]\n;x=1\n", "A", ";x", std::nullopt},
    {"IndentedComment", "[A]\n \t;x=1\nx=2\n", "A", "x", "2"},
    {"HashIsNoComment", "[A]\n#x=1\n", "A", "#x", "1"},
    {"CrLineEnds", "[A]\rx=1\ry=2", "A", "y", "2"},
    {"MixedLineEnds", "[A]\r\nx=1\ny=2\rz=3", "A", "z", "3"},
    {"CrCrLfIsTwoBreaks", "[A]\r\r\nx=1\r\n", "A", "x", "1"},
    {"Utf8MarkHidesFirstHeader", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", std::nullopt},
    {"Utf8MarkBeforeOtherLine", "\xEF\xBB\xBF\r\n[A]\r\nx=1\r\n", "A", "x", "1"},
    {"BytesPassThrough", "[A]\nx=\xFF\xC3(\0z\n"s, "A", "x", "\xFF\xC3(\0z"s},
    {"Utf16File", Utf16Mark + U16("[Ałą]\r\nx = \"żółw\" \r\n"), "ałą", "X", "żółw"},
    {"Utf16LoneSurrogateReadsAsReplacement",
     Utf16Mark + U16("[A]\r\nx=") + "\x00\xDC"s + U16("\r\n"), "A", "x", "\xEF\xBF\xBD"},
    {"Utf16OddByteIgnored", Utf16Mark + U16("[A]\r\nx=1") + "\n", "A", "x", "1"},
    {"Utf16WithoutMarkIsBytes", U16("[A]\r\nx=1\r\n"), "A", "x", std::nullopt},
};

// An empty fixture: each row of ReadCases becomes one instance of the test below.
class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsAsTheCompanionDoes) {
  const ReadCase& c = GetParam();
  // The in-memory parser is checked first, on the bytes alone, with no file involved.
  EXPECT_EQ(IniDocument(c.file).Find(c.section, c.key), c.value);

  // The same bytes then go through a real file, so GetPrivateProfileString has to agree with
  // IniDocument on every row.
  TempFolder folder;
  const std::string file = folder / "x.ini";
  WriteBytes(file, c.file);
  // A key that does not read yields the default, so the expected text is the default whenever
  // value is empty.
  EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", file),
            c.value.value_or("<default>"));
  // Reading must leave the file exactly as it was written.
  EXPECT_EQ(ReadBytes(file), c.file);
}

// The name generator names each instance after its row, for example Keys/IniReadTest.Utf16File, so
// row names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Keys, IniReadTest, ::testing::ValuesIn(ReadCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Each refused triple must be rejected both by the standalone check and by TIniFile::WriteString.
TEST(IniWriteCheckTest, RefusesWhatCouldNotBeReadBack) {
  struct Case {
    std::string section, key, value;
  };
  // By the read rules above, each of these breaks a line, ends a section name early, leaves the
  // key empty or blank once trimmed, splits at its '=', starts a header or starts a comment after
  // trimming.
  const Case refused[] = {
      {"A\r", "x", "1"},  {"A\nB", "x", "1"}, {"A]", "x", "1"}, {"A", "", "1"},
      {"A", " \t", "1"},  {"A", "x=y", "1"},  {"A", "[x", "1"}, {"A", " ;x", "1"},
      {"A", "x\ny", "1"}, {"A", "x", "1\r"},  {"A", "x", "\n"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.section + "/" + c.key + "/" + c.value);
    EXPECT_THROW(CheckIniWrite(c.section, c.key, c.value), std::invalid_argument);
    // The folder does not exist, so the expected invalid_argument has to come from the argument
    // check and not from a failed write.
    TIniFile ini("/nonexistent/okno.ini");
    EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), std::invalid_argument);
  }
  // These are let through: '[' at the start of a section, ']' in a key, ';' or '#' not leading a
  // key, '=' or quotes in a value, and a zero byte that the s suffix keeps.
  const Case accepted[] = {
      {"", "x", ""},    {"[A", "x]", " \"v\" "}, {"A", "x;", ";v"},
      {"A", "#x", "="}, {"A", "x", "\0"s},
  };
  // Only the check runs for these, so no file is touched.
  for (const Case& c : accepted) {
    EXPECT_NO_THROW(CheckIniWrite(c.section, c.key, c.value));
  }
}

}  // namespace
