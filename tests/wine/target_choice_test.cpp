/*
 * Table-driven checks of ChooseTargetFile, which picks the file to edit from a TargetRequest. The
 * file option comes first, then a named prefix (option before variable), and otherwise a search of
 * the native location and known Wine prefix folders under a home folder. Each row builds a
 * throwaway home in a TempFolder, lays out native files and fixture prefixes there, fills the
 * request, and compares the chosen source, file and candidates, all written relative to that home
 * so the table does not depend on the temporary path. When several files turn up, the test also
 * checks that the refusal message lists each one and both ways to choose. A last test checks that
 * named prefixes that cannot serve raise EWinePrefixError.
 */
#include "editor/wine/target_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/wine/target_texts.h"
#include "editor/wine/wine_prefix.h"
#include "support/temp_folder.h"
#include "fixture_prefix.h"

namespace {

// The companion's file in a fixture prefix at Prefix, whose AppData is where Wine puts it.
std::string IniIn(const std::string& prefix) {
  // The folder under drive_c/users is the one Prefix writes into user.reg as AppData, not this
  // process's user name, so the expected path holds whatever that fixture registry says.
  return prefix + "/drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel/tarnel_fb.ini";
}

// A prefix at Prefix with the companion's file, or without it.
void Prefix(const std::string& prefix, bool withFile = true) {
  // Shell Folders names AppData outright and User Shell Folders is left empty, so finding the file
  // needs no variable expansion and no user name of this process.
  WritePrefix(prefix, UserReg("\"C:\\\\users\\\\ola\\\\AppData\\\\Roaming\"", ""));
  // With withFile false the prefix is complete but holds no companion file, which the search must
  // not count as a candidate.
  if (withFile) WriteIni(IniIn(prefix));
}

// home is the fake home folder given to the search; native is the full path of the native file
// under it, passed as NativeFile.
struct Home {
  std::string home, native;
};

// One row: setup lays out files under the home, request adds options and variables on top of
// NativeFile and Home, and the remaining fields are the expected outcome.
struct ChoiceCase {
  const char* name;
  std::function<void(const Home&)> setup;
  std::function<void(const Home&, TargetRequest&)> request;  // options and variables
  TargetSource source;
  std::string file;                   // relative to the home folder; "" when none
  std::vector<std::string> prefixes;  // of the candidates, relative to home ("-" native)
};

// Lets gtest print a row by its name in failure output instead of dumping its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// For rows that rely on the search alone, with no option or variable set.
const auto NoRequest = [](const Home&, TargetRequest&) {};

class TargetChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TargetChoiceTest, Chosen) {
  const ChoiceCase& c = GetParam();
  // Each row gets its own home, so files written by one row never reach another.
  TempFolder tmp;
  // The native path is built from the same relative path as NativeRel, so rows can expect
  // NativeRel for the native file.
  const Home home{tmp.Path(), tmp / ".config/BRELMOK/Tarnel/tarnel_fb.ini"};
  c.setup(home);
  TargetRequest request;
  // Only NativeFile and Home are filled here; DataHome, the options, the variable and SearchAlways
  // stay at their defaults unless a row's request sets them.
  request.NativeFile = home.native;
  request.Home = home.home;
  c.request(home, request);
  const TargetChoice choice = ChooseTargetFile(request);
  EXPECT_EQ(choice.Source, c.source);
  // An empty file in the row means no file is chosen and is compared as the empty string;
  // otherwise the row's relative path is joined to the home with one slash.
  EXPECT_EQ(choice.File, c.file.empty() ? "" : home.home + "/" + c.file);
  std::vector<std::string> prefixes;
  for (const CandidateFile& f : choice.Candidates) {
    // Prefixes are cut back to paths relative to home by dropping the home and its slash, e.g.
    // /tmp/okno-ini-ab12cd/.wine with home /tmp/okno-ini-ab12cd gives ".wine"; an empty prefix
    // marks the native file and becomes "-".
    prefixes.push_back(f.Prefix.empty() ? "-" : f.Prefix.substr(home.home.size() + 1));
  }
  // Compared as vectors, so the order in which candidates are listed is checked as well as their
  // set.
  EXPECT_EQ(prefixes, c.prefixes);
  // Only a refusal has a message to check; for other sources SeveralFilesMessage is not called.
  if (c.source == TargetSource::Several) {
    // The refusal names every file and how to choose.
    const std::string message = SeveralFilesMessage(choice);
    for (const CandidateFile& f : choice.Candidates) {
      EXPECT_NE(message.find(f.Path), std::string::npos) << message;
    }
    // The message must show both the file option and the prefix option, each with its placeholder,
    // so the user learns both ways out.
    EXPECT_NE(message.find("--file PLIK"), std::string::npos);
    EXPECT_NE(message.find("--wine-prefix KATALOG"), std::string::npos);
  }
}

const std::string NativeRel = ".config/BRELMOK/Tarnel/tarnel_fb.ini";
const std::string WineIni = ".wine/drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel/tarnel_fb.ini";

// Rows go from the plain search, through each known prefix folder, to refusals, duplicates and
// broken prefixes, and end with named choices that bypass the search.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing anywhere: the native file",
                   [](const Home&) {},
                   NoRequest,
                   TargetSource::Native,
                   NativeRel,
                   {}},
        ChoiceCase{"only the native file",
                   [](const Home& h) { WriteIni(h.native); },
                   NoRequest,
                   TargetSource::Found,
                   NativeRel,
                   {"-"}},
        ChoiceCase{"a prefix without the file counts for nothing",
                   [](const Home& h) { Prefix(h.home + "/.wine", false); },
                   NoRequest,
                   TargetSource::Native,
                   NativeRel,
                   {}},
        ChoiceCase{"~/.wine",
                   [](const Home& h) { Prefix(h.home + "/.wine"); },
                   NoRequest,
                   TargetSource::Found,
                   WineIni,
                   {".wine"}},
        ChoiceCase{"winetricks",
                   [](const Home& h) { Prefix(h.home + "/.local/share/wineprefixes/gra"); },
                   NoRequest,
                   TargetSource::Found,
                   ".local/share/wineprefixes/gra/drive_c/users/ola/AppData/Roaming/BRELMOK/"
                   "Tarnel/tarnel_fb.ini",
                   {".local/share/wineprefixes/gra"}},
        ChoiceCase{"Bottles in XDG_DATA_HOME",
                   [](const Home& h) { Prefix(h.home + "/data/bottles/bottles/Tarnel"); },
                   [](const Home& h, TargetRequest& r) { r.DataHome = h.home + "/data"; },
                   TargetSource::Found,
                   "data/bottles/bottles/Tarnel/drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel/"
                   "tarnel_fb.ini",
                   {"data/bottles/bottles/Tarnel"}},
        ChoiceCase{"Bottles from Flathub",
                   [](const Home& h) {
                     // The search must also look under .var/app of a Flatpak install, not only in
                     // the XDG data folder.
                     Prefix(h.home + "/.var/app/com.usebottles.bottles/data/bottles/bottles/b");
                   },
                   NoRequest,
                   TargetSource::Found,
                   ".var/app/com.usebottles.bottles/data/bottles/bottles/b/drive_c/users/ola/"
                   "AppData/Roaming/BRELMOK/Tarnel/tarnel_fb.ini",
                   {".var/app/com.usebottles.bottles/data/bottles/bottles/b"}},
        ChoiceCase{"PlayOnLinux",
                   [](const Home& h) { Prefix(h.home + "/.PlayOnLinux/wineprefix/Tarnel"); },
                   NoRequest,
                   TargetSource::Found,
                   ".PlayOnLinux/wineprefix/Tarnel/drive_c/users/ola/AppData/Roaming/BRELMOK/"
                   "Tarnel/tarnel_fb.ini",
                   {".PlayOnLinux/wineprefix/Tarnel"}},
        // Two files: refused by name, in the order searched.
        ChoiceCase{"native and ~/.wine",
                   [](const Home& h) {
                     // Both the native file and a file in ~/.wine exist, so there are two
                     // candidates, nothing is chosen, and the native one is listed first.
                     WriteIni(h.native);
                     Prefix(h.home + "/.wine");
                   },
                   NoRequest,
                   TargetSource::Several,
                   "",
                   {"-", ".wine"}},
        ChoiceCase{"two winetricks prefixes",
                   [](const Home& h) {
                     // Written b before a yet expected a before b: the row requires candidates in
                     // name order, whatever order the folders were created or listed in.
                     Prefix(h.home + "/.local/share/wineprefixes/b");
                     Prefix(h.home + "/.local/share/wineprefixes/a");
                   },
                   NoRequest,
                   TargetSource::Several,
                   "",
                   {".local/share/wineprefixes/a", ".local/share/wineprefixes/b"}},
        // One prefix reached by two names is one file.
        ChoiceCase{"a prefix linked into winetricks",
                   [](const Home& h) {
                     // w in the winetricks folder is a symlink to ~/.wine, so two search paths
                     // reach one file; the row expects a single candidate under the .wine name.
                     Prefix(h.home + "/.wine");
                     std::filesystem::create_directories(h.home + "/.local/share/wineprefixes");
                     std::filesystem::create_symlink(h.home + "/.wine",
                                                     h.home + "/.local/share/wineprefixes/w");
                   },
                   NoRequest,
                   TargetSource::Found,
                   WineIni,
                   {".wine"}},
        // A prefix found whose registry cannot be read is skipped (with its reason).
        ChoiceCase{"a broken prefix is skipped",
                   [](const Home& h) {
                     // The .wine prefix is made unreadable by overwriting its user.reg; the search
                     // must skip it rather than fail and still find the ok prefix as the only
                     // candidate.
                     Prefix(h.home + "/.wine");
                     WriteBytes(h.home + "/.wine/user.reg", "garbage");
                     Prefix(h.home + "/.local/share/wineprefixes/ok");
                   },
                   NoRequest,
                   TargetSource::Found,
                   ".local/share/wineprefixes/ok/drive_c/users/ola/AppData/Roaming/BRELMOK/"
                   "Tarnel/tarnel_fb.ini",
                   {".local/share/wineprefixes/ok"}},
        // Named: --file wins over both, the option over the variable; the named prefix's
        // file need not exist, and other files do not matter.
        ChoiceCase{"--file wins",
                   [](const Home& h) {
                     // Both prefixes hold a file and all three ways of naming are set below, so
                     // every other source would have something to offer.
                     Prefix(h.home + "/.wine");
                     Prefix(h.home + "/p");
                   },
                   [](const Home& h, TargetRequest& r) {
                     // mine.ini is never written, yet it is chosen: the file option is taken as
                     // given, and no candidates are listed.
                     r.FileOption = h.home + "/mine.ini";
                     r.PrefixOption = h.home + "/p";
                     r.PrefixVariable = h.home + "/.wine";
                   },
                   TargetSource::FileOption,
                   "mine.ini",
                   {}},
        ChoiceCase{"--wine-prefix wins over WINEPREFIX",
                   [](const Home& h) {
                     // The variable's prefix has a file and the option's prefix has none, so
                     // choosing p shows the option wins even over a prefix that could serve.
                     Prefix(h.home + "/.wine");
                     Prefix(h.home + "/p", false);
                   },
                   [](const Home& h, TargetRequest& r) {
                     // The trailing slash must not reach the result: the expected file is
                     // p/drive_c with one slash.
                     r.PrefixOption = h.home + "/p/";
                     r.PrefixVariable = h.home + "/.wine";
                   },
                   TargetSource::PrefixOption,
                   "p/drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel/tarnel_fb.ini",
                   {}},
        ChoiceCase{"WINEPREFIX",
                   [](const Home& h) {
                     // The native and .wine files would make the search refuse, but the variable
                     // names p, so p's absent file is chosen and the search is not run.
                     WriteIni(h.native);
                     Prefix(h.home + "/.wine");
                     Prefix(h.home + "/p", false);
                   },
                   [](const Home& h, TargetRequest& r) { r.PrefixVariable = h.home + "/p"; },
                   TargetSource::PrefixVariable,
                   "p/drive_c/users/ola/AppData/Roaming/BRELMOK/Tarnel/tarnel_fb.ini",
                   {}},
        // --where looks for the candidates also when one is named.
        ChoiceCase{"named, and searched",
                   [](const Home& h) {
                     WriteIni(h.native);
                     Prefix(h.home + "/.wine");
                   },
                   [](const Home& h, TargetRequest& r) {
                     // SearchAlways keeps the named choice but still fills Candidates with
                     // everything found, native first.
                     r.PrefixVariable = h.home + "/.wine";
                     r.SearchAlways = true;
                   },
                   TargetSource::PrefixVariable,
                   WineIni,
                   {"-", ".wine"}}));

// Two named prefixes that cannot serve: a folder that does not exist given by option, then a
// relative path given by the variable.
TEST(TargetChoice, NamedPrefixThatCannotServe) {
  TempFolder tmp;
  TargetRequest request;
  request.NativeFile = tmp / "native.ini";
  // tmp/none is never created.
  request.PrefixOption = tmp / "none";
  EXPECT_THROW(ChooseTargetFile(request), EWinePrefixError);
  // Cleared so the variable is tried; while the option is set it would be taken first and raise
  // the first error again.
  request.PrefixOption.clear();
  request.PrefixVariable = "relative/prefix";
  try {
    ChooseTargetFile(request);
    FAIL() << "no error";
  } catch (const EWinePrefixError& e) {
    // The message quotes the variable and its value as given and gives the reason: Wine needs an
    // absolute path.
    EXPECT_EQ(std::string(e.what()),
              "zmienna WINEPREFIX=relative/prefix nie jest ścieżką bezwzględną, a takiej wymaga "
              "Wine");
  }
}

}  // namespace
