/*
 * Checks how PrefixAppDataDir finds a Wine prefix's AppData folder from its user.reg and how
 * PrefixIniFileName places the companion's file below it. Each row writes a fixture prefix in a
 * TempFolder with the given Shell Folders and User Shell Folders values and runs optional setup
 * such as extra folders or drive links. The result is then compared with an expected path below
 * the prefix, where <user> stands for this process's user name. A second table builds broken
 * prefixes and compares the exact EWinePrefixError message, where <p> stands for the prefix path.
 */
#include "editor/wine/wine_prefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "support/temp_folder.h"
#include "fixture_prefix.h"

namespace {

struct AppDataCase {
  const char* name;
  std::string shell;      // Shell Folders' AppData, as written in user.reg
  std::string userShell;  // User Shell Folders' AppData
  std::string expected;   // below the prefix; <user> is this process's user name
  std::function<void(const std::string& prefix)> setup;
};

void PrintTo(const AppDataCase& c, std::ostream* os) { *os << c.name; }

// Replaces only the first <user> (6 characters); each expected path holds at most one.
std::string WithUser(std::string text) {
  const auto at = text.find("<user>");
  if (at != std::string::npos) text.replace(at, 6, OwnUserName());
  return text;
}

class AppDataTest : public ::testing::TestWithParam<AppDataCase> {};

TEST_P(AppDataTest, Found) {
  const AppDataCase& c = GetParam();
  TempFolder tmp;
  const std::string prefix = tmp / "prefix";
  // Every prefix gets drive_c, its users folder and the c: link, so rows only add what differs.
  WritePrefix(prefix, UserReg(c.shell, c.userShell));
  if (c.setup) c.setup(prefix);
  // The folder is asked for with a trailing slash but expected without it, so the slash must not
  // double in the result; the file is asked for without one.
  EXPECT_EQ(PrefixAppDataDir(prefix + "/"), prefix + "/" + WithUser(c.expected));
  EXPECT_EQ(PrefixIniFileName(prefix),
            prefix + "/" + WithUser(c.expected) + "/BRELMOK/Tarnel/tarnel_fb.ini");
}

// Rows cover the registry value taking priority over any guess, the order of the two keys,
// variable expansion, the default when both are absent, case matching of folder names, and a
// second drive.
INSTANTIATE_TEST_SUITE_P(
    Table, AppDataTest,
    ::testing::Values(
        // The registry's folder, where no guess would look: a localised name, an old
        // prefix's Application Data, another user name.
        AppDataCase{"localised",
                    "\"C:\\\\users\\\\ola\\\\Dane aplikacji\"",
                    "",
                    "drive_c/users/ola/Dane aplikacji",
                    {}},
        AppDataCase{"old prefix",
                    "\"C:\\\\windows\\\\profiles\\\\jan\\\\Application Data\"",
                    "str(2):\"%USERPROFILE%\\\\AppData\\\\Roaming\"",
                    "drive_c/windows/profiles/jan/Application Data",
                    {}},
        // Shell Folders comes first; an expandable value there is expanded too.
        AppDataCase{"Shell Folders first",
                    "str(2):\"%USERPROFILE%\\\\Dane\"",
                    "\"C:\\\\elsewhere\"",
                    "drive_c/users/<user>/Dane",
                    {}},
        // Without Shell Folders' value: User Shell Folders with its variables.
        AppDataCase{"User Shell Folders",
                    "",
                    "str(2):\"%UserProfile%\\\\AppData\\\\Roaming\"",
                    "drive_c/users/<user>/AppData/Roaming",
                    {}},
        AppDataCase{
            "USERNAME", "", "str(2):\"C:\\\\Profile\\\\%USERNAME%\"", "drive_c/Profile/<user>", {}},
        // Neither: Wine's own default.
        AppDataCase{"neither", "", "", "drive_c/users/<user>/AppData/Roaming", {}},
        // Names are matched to the folders there without regard to case, as Wine does; a
        // name not found stays as written.
        AppDataCase{"case of names", "\"c:\\\\USERS\\\\Ola\\\\appdata\\\\Roaming\"", "",
                    "drive_c/users/ola/AppData/Roaming",
                    [](const std::string& prefix) {
                      // Only the user folder and AppData exist on disk, so those names take the
                      // case found there while Roaming, not found, keeps the case written in the
                      // registry.
                      std::filesystem::create_directories(prefix + "/drive_c/users/ola/AppData");
                    }},
        // Another drive, through its link in dosdevices.
        AppDataCase{"drive D", "\"D:\\\\Dane\\\\Roaming\"", "", "elsewhere/Dane/Roaming",
                    [](const std::string& prefix) {
                      // elsewhere stands in as drive D: the d: link leads to it by an absolute
                      // path, unlike the relative c: link, so D:\Dane\Roaming resolves below it.
                      std::filesystem::create_directories(prefix + "/elsewhere");
                      std::filesystem::create_symlink(prefix + "/elsewhere",
                                                      prefix + "/dosdevices/d:");
                    }}));

// message is compared whole after every <p> is replaced by the prefix path.
struct FaultCase {
  const char* name;
  std::function<void(const std::string& prefix)> setup;
  std::string message;  // <p> is the prefix
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class PrefixFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Each row starts from an empty temporary folder; setup alone decides what exists at the prefix
// path.
TEST_P(PrefixFaultTest, Refused) {
  TempFolder tmp;
  const std::string prefix = tmp / "prefix";
  GetParam().setup(prefix);
  std::string expected = GetParam().message;
  // Every <p> is replaced, since messages name the prefix several times; searching again from the
  // front works because the inserted path holds no <p>.
  for (auto at = expected.find("<p>"); at != std::string::npos; at = expected.find("<p>")) {
    expected.replace(at, 3, prefix);
  }
  try {
    // Called without a trailing slash, so the messages show the prefix exactly as passed.
    PrefixAppDataDir(prefix);
    FAIL() << "no error";
  } catch (const EWinePrefixError& e) {
    EXPECT_EQ(std::string(e.what()), expected);
  }
}

// The first rows fail before parsing: no folder, no user.reg, and user.reg as a folder; a
// malformed file wraps the registry reader's own message, line number included.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefixFaultTest,
    ::testing::Values(
        FaultCase{"no folder", [](const std::string&) {},
                  "„<p>” nie jest prefiksem Wine: nie ma takiego pliku ani katalogu"},
        FaultCase{"no user.reg",
                  [](const std::string& p) { std::filesystem::create_directories(p + "/drive_c"); },
                  "„<p>” nie jest prefiksem Wine: brak pliku user.reg"},
        FaultCase{
            "user.reg unreadable",
            [](const std::string& p) { std::filesystem::create_directories(p + "/user.reg"); },
            "nie można odczytać rejestru Wine <p>/user.reg: to jest katalog"},
        FaultCase{"user.reg malformed",
                  [](const std::string& p) { WritePrefix(p, UserReg("\"C:\\\\users\\\\ola", "")); },
                  "rejestr Wine <p>/user.reg jest uszkodzony (wiersz 8: brak cudzysłowu "
                  "zamykającego tekst wartości)"},
        FaultCase{"drive without a link",
                  [](const std::string& p) { WritePrefix(p, UserReg("\"E:\\\\Dane\"", "")); },
                  "folder AppData „E:\\Dane” z rejestru <p>/user.reg: prefiks Wine <p> nie ma "
                  "dysku E: (brak dowiązania <p>/dosdevices/e:)"},
        FaultCase{"link loop",
                  [](const std::string& p) {
                    // d: and e: lead to each other by relative names, so resolving drive D never
                    // ends; the message names the first link.
                    WritePrefix(p, UserReg("\"D:\\\\Dane\"", ""));
                    std::filesystem::create_symlink("e:", p + "/dosdevices/d:");
                    std::filesystem::create_symlink("d:", p + "/dosdevices/e:");
                  },
                  "folder AppData „D:\\Dane” z rejestru <p>/user.reg: dowiązanie "
                  "<p>/dosdevices/d: tworzy pętlę dowiązań"},
        FaultCase{"link to nothing",
                  [](const std::string& p) {
                    WritePrefix(p, UserReg("\"D:\\\\Dane\"", ""));
                    // An absolute link to a path that does not exist; the message gives the target
                    // and the system's reason.
                    std::filesystem::create_symlink("/nonexistent-okno", p + "/dosdevices/d:");
                  },
                  "folder AppData „D:\\Dane” z rejestru <p>/user.reg: dysk D: prefiksu Wine <p> "
                  "prowadzi do /nonexistent-okno, którego nie ma (nie ma takiego pliku ani "
                  "katalogu)"},
        FaultCase{
            "no drive letter",
            [](const std::string& p) { WritePrefix(p, UserReg("\"\\\\\\\\serwer\\\\dane\"", "")); },
            "folder AppData „\\\\serwer\\dane” z rejestru <p>/user.reg: „\\\\serwer\\dane” "
            "nie jest ścieżką z literą dysku"},
        FaultCase{"unknown variable",
                  [](const std::string& p) {
                    // Only User Shell Folders is set, with a variable the expander does not know,
                    // so the error names that variable instead of leaving it in the path.
                    WritePrefix(p, UserReg("", "str(2):\"%APPDATA_HOME%\\\\x\""));
                  },
                  "rejestr Wine <p>/user.reg podaje folder AppData „%APPDATA_HOME%\\x” ze zmienną "
                  "%APPDATA_HOME%, której program nie zna"}));

}  // namespace
