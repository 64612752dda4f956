#include "editor/wine/user_reg.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Every backslash in a key name is doubled in the file, which takes four backslashes in this
// source for each one.
const std::string Head =
    "WINE REGISTRY Version 2\n;; All keys relative to "
    "REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n";
// The key line carries a number after ] and is followed by a #time line, so the reader must pass
// over both before the values.
const std::string ShellKey =
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1797157874\n"
    "#time=1dd8aed1480922c\n";
// The key asked for uses single backslashes while the file doubles them, so matching requires the
// reader to undo that escaping.
const char* const ShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// text nullopt means the value must not be found; expandable is compared only when a value is.
struct ValueCase {
  const char* name;
  std::string body;  // after the header
  std::string valueName;
  std::optional<std::string> text;
  bool expandable;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class RegistryValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RegistryValueTest, Read) {
  const ValueCase& c = GetParam();
  // Head is prepended here, so rows give only the keys and values; rows without ShellKey bring
  // their own key line.
  const auto value = FindRegistryString(Head + c.body, ShellFolders, c.valueName);
  // ASSERT ends the row on a mismatch, so value is dereferenced only when both sides agree it
  // exists.
  ASSERT_EQ(value.has_value(), c.text.has_value());
  if (!value) return;
  EXPECT_EQ(value->Text, *c.text);
  EXPECT_EQ(value->Expandable, c.expandable);
}

// Expandable holds only for the str(2) and hex(2) rows; hex(1) reads as a plain string, and dword
// and str(7) values give nullopt rather than an error.
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryValueTest,
    ::testing::Values(
        ValueCase{"plain", ShellKey + "\"AppData\"=\"C:\\\\users\\\\ola\\\\AppData\\\\Roaming\"\n",
                  "AppData", "C:\\users\\ola\\AppData\\Roaming", false},
        // Names of keys and values match in any case; CRLF line ends are read too.
        ValueCase{"case and CRLF",
                  "[software\\\\microsoft\\\\windows\\\\currentversion\\\\explorer\\\\shell "
                  "folders] 1\r\n\"APPDATA\"=\"C:\\\\x\"\r\n",
                  "AppData", "C:\\x", false},
        // Escaped quotes and backslashes, a four-digit \x followed by a hex letter, a short
        // \x, a surrogate pair, octal and letter escapes.
        ValueCase{"escapes",
                  ShellKey + "\"AppData\"=\"C:\\\\Dane "
                             "\\\"aplikacji\\\"\\\\\\x017cA\\xf3\\xd83d\\xde00\\101\\t\"\n",
                  "AppData", "C:\\Dane \"aplikacji\"\\żAó😀A\t", false},
        // A name with an escaped quote; UTF-8 written as it is.
        ValueCase{"name escape and UTF-8",
                  ShellKey + "\"App\\\"Data\"=\"C:\\\\Dane aplikacji ąę\"\n", "App\"Data",
                  "C:\\Dane aplikacji ąę", false},
        ValueCase{"str(2)", ShellKey + "\"AppData\"=str(2):\"%USERPROFILE%\\\\AppData\"\n",
                  "AppData", "%USERPROFILE%\\AppData", true},
        // hex(2) is UTF-16LE, over lines that end in a backslash, up to its zero.
        ValueCase{"hex(2) over lines",
                  ShellKey + "\"AppData\"=hex(2):43,00,3a,00,5c,00,\\\n  78,00,00,00\n", "AppData",
                  "C:\\x", true},
        ValueCase{"hex(1)", ShellKey + "\"AppData\"=hex(1):41,00,00,00\n", "AppData", "A", false},
        ValueCase{"default value", ShellKey + "@=\"d\"\n", "", "d", false},
        ValueCase{"missing value", ShellKey + "\"Desktop\"=\"C:\\\\d\"\n", "AppData", std::nullopt,
                  false},
        ValueCase{"other key", "[Software\\\\Other] 1\n\"AppData\"=\"C:\\\\x\"\n", "AppData",
                  std::nullopt, false},
        ValueCase{"a key whose name only begins alike",
                  "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell "
                  "Folders\\\\Sub] 1\n\"AppData\"=\"C:\\\\x\"\n",
                  "AppData", std::nullopt, false},
        ValueCase{"dword is no string", ShellKey + "\"AppData\"=dword:00000001\n", "AppData",
                  std::nullopt, false},
        ValueCase{"multi-string is no string", ShellKey + "\"AppData\"=str(7):\"a\\0b\"\n",
                  "AppData", std::nullopt, false}));

// message is the whole text expected from what(), line number included.
struct BrokenCase {
  const char* name;
  std::string text;
  const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class RegistryBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// A return without an exception fails the row; an exception of another type escapes and fails it
// as well.
TEST_P(RegistryBrokenTest, Refused) {
  try {
    FindRegistryString(GetParam().text, ShellFolders, "AppData");
    FAIL() << "no error";
  } catch (const ERegistryFormatError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegistryBrokenTest,
    ::testing::Values(
        BrokenCase{"empty", "",
                   "wiersz 1: brak nagłówka „WINE REGISTRY Version 2”, to nie jest plik rejestru "
                   "Wine"},
        BrokenCase{"a Windows .reg export", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n",
                   "wiersz 1: brak nagłówka „WINE REGISTRY Version 2”, to nie jest plik rejestru "
                   "Wine"},
        BrokenCase{"cut key line", Head + "[Software\\\\Microsoft\n",
                   "wiersz 6: brak nawiasu ] zamykającego nazwę klucza"},
        BrokenCase{"cut string", Head + ShellKey + "\"AppData\"=\"C:\\\\users\n",
                   "wiersz 8: brak cudzysłowu zamykającego tekst wartości"},
        BrokenCase{"cut name", Head + ShellKey + "\"AppData=\"x\"\n",
                   "wiersz 8: brak znaku = po nazwie wartości"},
        BrokenCase{"unknown type", Head + ShellKey + "\"AppData\"=qword:1\n",
                   "wiersz 8: nieznany typ wartości"},
        BrokenCase{"bad bytes", Head + ShellKey + "\"AppData\"=hex(2):4g,00\n",
                   "wiersz 8: niepoprawne bajty wartości"},
        BrokenCase{"value before any key", Head + "\"AppData\"=\"x\"\n",
                   "wiersz 6: wartość przed pierwszym kluczem"},
        BrokenCase{"stray text", Head + ShellKey + "garbage\n", "wiersz 8: nieczytelny wiersz"}));

}  // namespace
