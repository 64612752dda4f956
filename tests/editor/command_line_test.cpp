/*
 * Table-driven tests of the command-line unit: ChooseStartAction picks the start action from the
 * arguments and the three display variables, ParseCommandLine reads the settings commands into a
 * StartCommand, and the text functions build the version, help and error messages. Each table row
 * is one case run through the same TEST_P body; PrintTo shows a row by its arguments and the rows
 * are named by position. Parsing is always done with no display set, so a window is chosen there
 * only through Qt's -platform or -display options.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/cli/command_line.h"
#include "editor/cli/key_value_pairs.h"

namespace {

// The three fields are DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, in the order DeadDisplayText
// prints them; kX11 sets only DISPLAY.
const DisplayVariables kNoDisplay{};
const DisplayVariables kX11{":0", "", ""};

struct ActionCase {
  std::vector<std::string> args;
  DisplayVariables env;
  StartAction expected;
};

// Shows a case by its arguments in test listings and failure messages.
void PrintTo(const ActionCase& c, std::ostream* os) {
  *os << "args:";
  // Each argument is quoted, so an empty argument stays visible in the listing.
  for (const std::string& a : c.args) *os << " '" << a << "'";
}

class StartActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(StartActionTest, Chosen) {
  EXPECT_EQ(ChooseStartAction(GetParam().args, GetParam().env), GetParam().expected);
}

// Qt's options that take a value (-qwindowtitle, -style, -platform, -display) consume the next
// argument, so in -style -h --version the -h is a value and --version is the first option of ours.
// -platform with nothing after it names no platform, so that case stays NoDisplay. Matching is
// exact: -help, --Help, -v, --version=1 and a lone - are not options.
INSTANTIATE_TEST_SUITE_P(
    Table, StartActionTest,
    ::testing::Values(
        // Our options work with or without a display; the first one decides.
        ActionCase{{"--version"}, kNoDisplay, StartAction::ShowVersion},
        ActionCase{{"--help"}, kNoDisplay, StartAction::ShowHelp},
        ActionCase{{"-h"}, kX11, StartAction::ShowHelp},
        ActionCase{{"plik.ini", "-h", "--version"}, kX11, StartAction::ShowHelp},
        ActionCase{{"--version", "--help"}, kX11, StartAction::ShowVersion},
        // Any one variable is enough; an empty one counts as unset.
        ActionCase{{}, kX11, StartAction::RunWindow},
        ActionCase{{}, {"", "wayland-0", ""}, StartAction::RunWindow},
        ActionCase{{}, {"", "", "offscreen"}, StartAction::RunWindow},
        ActionCase{{}, kNoDisplay, StartAction::NoDisplay},
        ActionCase{{"--verbose", "x"}, kNoDisplay, StartAction::NoDisplay},
        // Qt's options that name a platform or an X display, with one or two dashes.
        ActionCase{{"-platform", "offscreen"}, kNoDisplay, StartAction::RunWindow},
        ActionCase{{"--platform", "wayland"}, kNoDisplay, StartAction::RunWindow},
        ActionCase{{"-display", ":1"}, kNoDisplay, StartAction::RunWindow},
        ActionCase{{"-platform"}, kNoDisplay, StartAction::NoDisplay},
        // The value of one of Qt's options is not one of ours.
        ActionCase{{"-qwindowtitle", "--help"}, kX11, StartAction::RunWindow},
        ActionCase{{"-style", "-h", "--version"}, kX11, StartAction::ShowVersion},
        // Unknown and look-alike arguments are ignored.
        ActionCase{{"-help", "--Help", "-v", "--version=1", "-"}, kX11, StartAction::RunWindow}),
    // Names by position: the default names print the cases' bytes, pointers included,
    // which differ from one run to the next, so no test would be found under its name.
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

// The adjacent literals join at compile time, so OKNO_VERSION must expand to a string literal; the
// text ends with one newline.
TEST(CommandLineTextsTest, VersionIsTheProgramsNameAndVersion) {
  EXPECT_EQ(VersionText(), "okno_tarnel " OKNO_VERSION "\n");
}

TEST(CommandLineTextsTest, HelpNamesTheFileAndTheOptionsInPolish) {
  // rfind with position 0 tests that the help starts with the usage line; the settings-file path
  // passed in must appear on a line of its own, indented by two spaces.
  const std::string help = HelpText("/home/ala/.config/BRELMOK/Tarnel/tarnel_fb.ini");
  EXPECT_EQ(help.rfind("Użycie: okno_tarnel", 0), 0u);
  EXPECT_NE(help.find("\n  /home/ala/.config/BRELMOK/Tarnel/tarnel_fb.ini\n"), std::string::npos);
  EXPECT_NE(help.find("-h, --help"), std::string::npos);
  EXPECT_NE(help.find("--version"), std::string::npos);
  EXPECT_NE(help.find("Tarnel FB"), std::string::npos);
}

TEST(CommandLineTextsTest, NoDisplayIsOneLine) {
  const std::string text = NoDisplayText();
  // The first newline being the last byte means the text is one line ending in a newline.
  EXPECT_EQ(text.find('\n'), text.size() - 1);
  EXPECT_NE(text.find("DISPLAY"), std::string::npos);
}

}  // namespace

namespace {

// The keys a --set writes, as one comparable value.
using Keys = std::tuple<std::optional<std::int32_t>, std::optional<std::int32_t>,
                        std::optional<std::int32_t>, std::optional<std::int32_t>,
                        std::optional<std::int32_t>>;

// Field order matches Keys: Width, Height, Left, Top, State, so each row lists the keys in that
// order.
Keys KeysOf(const WindowSettingsChange& c) { return {c.Width, c.Height, c.Left, c.Top, c.State}; }

// Short name for an absent key in the table rows.
constexpr std::nullopt_t no = std::nullopt;

// Every field after action has a default, so a row names only what it checks; error is a part of
// the message, not all of it.
struct ParseCase {
  std::vector<std::string> args;
  StartAction action;
  std::string file = "";
  Keys keys = {};
  std::string error = "";   // a part of the message of a BadUsage
  std::string prefix = "";  // --wine-prefix's folder
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << "args:";
  for (const std::string& a : c.args) *os << " '" << a << "'";
}

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, Read) {
  const ParseCase& c = GetParam();
  // No display is set here: the rows that reach RunWindow get there through -platform alone.
  const StartCommand command = ParseCommandLine(c.args, kNoDisplay);
  EXPECT_EQ(command.Action, c.action);
  if (c.action == StartAction::BadUsage) {
    // A usage error must start with the program's name, contain the expected part and be one line
    // ending in a newline; file, prefix and keys are not checked then.
    EXPECT_EQ(command.Error.rfind("okno_tarnel: ", 0), 0u) << command.Error;
    EXPECT_NE(command.Error.find(c.error), std::string::npos) << command.Error;
    EXPECT_EQ(command.Error.find('\n'), command.Error.size() - 1) << command.Error;
    return;
  }
  EXPECT_EQ(command.Error, "");
  EXPECT_EQ(command.File, c.file);
  // WinePrefix holds the folder as given, relative or not, as the row with p shows.
  EXPECT_EQ(command.WinePrefix, c.prefix);
  EXPECT_EQ(KeysOf(command.Change), c.keys);
}

// The range text of LEFT and TOP, the full range of std::int32_t.
const std::string kAnyWhole = "od -2147483648 do 2147483647";

// Key names match regardless of case and are reported upper-cased (top= gives TOP); STATE also
// takes normal, minimized and maximized in any case, for 0, 1 and 2. Values take a leading + and
// leading zeros (WIDTH=0400 gives 400) but not hex, fractions, spaces or a lone sign. The pairs
// after --set end at the next option, so --set --file a has none. An option's value is taken as it
// is even when it looks like an option (--wine-prefix --help).
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCommandLineTest,
    ::testing::Values(
        // The commands, with and without a file, need no display.
        ParseCase{{"--get"}, StartAction::GetValues},
        ParseCase{{"--get", "--file", "x.ini"}, StartAction::GetValues, "x.ini"},
        ParseCase{{"--file=/etc/skel/a b.ini", "--defaults"},
                  StartAction::WriteDefaults,
                  "/etc/skel/a b.ini"},
        ParseCase{{"--set", "LEFT=0", "top=-5", "State=maximized"},
                  StartAction::SetValues,
                  "",
                  Keys{no, no, 0, -5, 2}},
        ParseCase{{"--set", "WIDTH=400", "HEIGHT=4000", "--file", "a", "--set", "STATE=1"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "opcję --set podano dwa razy"},
        ParseCase{{"--file", "a", "--set", "WIDTH=4000", "HEIGHT=200", "STATE=MINIMIZED"},
                  StartAction::SetValues,
                  "a",
                  Keys{4000, 200, no, no, 1}},
        ParseCase{{"--set", "LEFT=2147483647", "TOP=-2147483648", "STATE=+0", "WIDTH=0400"},
                  StartAction::SetValues,
                  "",
                  Keys{400, no, 2147483647, -2147483647 - 1, 0}},
        ParseCase{{"--set", "state=Normal"}, StartAction::SetValues, "", Keys{no, no, no, no, 0}},
        // --file alone is the window's; its value is never an option of ours.
        ParseCase{{"--file", "x.ini"}, StartAction::NoDisplay, "x.ini"},
        ParseCase{{"--file", "--help", "-platform", "offscreen"}, StartAction::RunWindow, "--help"},
        // Help and version win over everything else.
        ParseCase{{"--set", "WIDTH=1", "--help"}, StartAction::ShowHelp},
        ParseCase{{"--file", "x.ini", "-h"}, StartAction::ShowHelp},
        ParseCase{{"--get", "--get", "--version"}, StartAction::ShowVersion},
        // Bad pairs name the key and its range.
        ParseCase{{"--set"}, StartAction::BadUsage, "", {}, "brak par KLUCZ=WARTOŚĆ po --set"},
        ParseCase{{"--set", "--file", "a"}, StartAction::BadUsage, "", {}, "brak par"},
        ParseCase{{"--set", "WIDTH=399"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "„399”; WIDTH przyjmuje: liczba całkowita od 400 do 4000"},
        ParseCase{{"--set", "HEIGHT=4001"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "HEIGHT przyjmuje: liczba całkowita od 200 do 4000"},
        ParseCase{{"--set", "HEIGHT=12.5"}, StartAction::BadUsage, "", {}, "„12.5”; HEIGHT"},
        ParseCase{{"--set", "WIDTH=0x500"}, StartAction::BadUsage, "", {}, "od 400 do 4000"},
        ParseCase{{"--set", "LEFT=2147483648"}, StartAction::BadUsage, "", {}, "LEFT przyjmuje"},
        ParseCase{{"--set", "TOP=-2147483649"}, StartAction::BadUsage, "", {}, kAnyWhole},
        ParseCase{{"--set", "TOP= 5"}, StartAction::BadUsage, "", {}, "TOP przyjmuje"},
        ParseCase{{"--set", "LEFT=+"}, StartAction::BadUsage, "", {}, "LEFT przyjmuje"},
        ParseCase{{"--set", "STATE=3"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "STATE przyjmuje: 0 (normal), 1 (minimized) lub 2 (maximized)"},
        ParseCase{{"--set", "STATE=zwykły"}, StartAction::BadUsage, "", {}, "STATE przyjmuje"},
        ParseCase{{"--set", "LEFT=1", "FOO=1"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "nieznany klucz „FOO”; dozwolone klucze: WIDTH, HEIGHT, LEFT, TOP, STATE"},
        ParseCase{{"--set", "=5"}, StartAction::BadUsage, "", {}, "nieznany klucz „”"},
        ParseCase{{"--set", "WIDTH"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "brak wartości klucza WIDTH; WIDTH przyjmuje: liczba całkowita od 400"},
        ParseCase{{"--set", "top="}, StartAction::BadUsage, "", {}, "brak wartości klucza TOP"},
        ParseCase{{"--set", "WIDTH=500", "width=600"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "klucz WIDTH podano dwa razy"},
        // Options that do not go together, and arguments that are not ours.
        ParseCase{{"--get", "--set", "LEFT=0"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "opcji --get i --set nie można użyć razem"},
        ParseCase{{"--defaults", "--get"}, StartAction::BadUsage, "", {}, "razem"},
        ParseCase{{"--get", "extra"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "nieoczekiwany argument „extra” przy --get"},
        ParseCase{{"LEFT=0", "--set", "TOP=0"}, StartAction::BadUsage, "", {}, "„LEFT=0”"},
        ParseCase{
            {"--defaults", "-platform", "offscreen"}, StartAction::BadUsage, "", {}, "„-platform”"},
        ParseCase{
            {"--get", "--file"}, StartAction::BadUsage, "", {}, "brak ścieżki pliku po --file"},
        ParseCase{{"--file"}, StartAction::BadUsage, "", {}, "brak ścieżki"},
        ParseCase{{"--get", "--file="}, StartAction::BadUsage, "", {}, "pusta ścieżka"},
        ParseCase{{"--file", "a", "--file", "b", "--get"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "opcję --file podano dwa razy"},
        // --wine-prefix names a prefix for the window and the commands alike; --where is a
        // command of its own.
        ParseCase{{"--wine-prefix", "/p", "--get"}, StartAction::GetValues, "", {}, "", "/p"},
        ParseCase{{"--wine-prefix=p", "--file", "a"}, StartAction::NoDisplay, "a", {}, "", "p"},
        ParseCase{{"--where"}, StartAction::ShowTarget},
        ParseCase{
            {"--where", "--wine-prefix", "--help"}, StartAction::ShowTarget, "", {}, "", "--help"},
        ParseCase{{"--where", "--get"}, StartAction::BadUsage, "", {}, "nie można użyć razem"},
        ParseCase{{"--wine-prefix"}, StartAction::BadUsage, "", {}, "brak katalogu prefiksu"},
        ParseCase{{"--where", "--wine-prefix="}, StartAction::BadUsage, "", {}, "pusty katalog"},
        ParseCase{{"--wine-prefix", "a", "--wine-prefix=b", "--where"},
                  StartAction::BadUsage,
                  "",
                  {},
                  "opcję --wine-prefix podano dwa razy"}),
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

// SettingsLines clamps WIDTH to 400 to 4000 and HEIGHT to 200 to 4000 and turns a STATE outside 0
// to 2 into 0, while LEFT and TOP pass through unchanged; for example {100, 5000, ...} prints
// WIDTH=400 and HEIGHT=4000, and STATE 7 or -1 prints 0.
TEST(SettingsLinesTest, ShowsTheValuesAsTheWindowDoes) {
  EXPECT_EQ(SettingsLines({1150, 900, 0, 0, 0}),
            "WIDTH=1150\nHEIGHT=900\nLEFT=0\nTOP=0\nSTATE=0\n");
  EXPECT_EQ(SettingsLines({100, 5000, -32000, 2147483647, 1}),
            "WIDTH=400\nHEIGHT=4000\nLEFT=-32000\nTOP=2147483647\nSTATE=1\n");
  EXPECT_EQ(SettingsLines({9000, -1, 0, 0, 2}), "WIDTH=4000\nHEIGHT=200\nLEFT=0\nTOP=0\nSTATE=2\n");
  EXPECT_EQ(SettingsLines({400, 200, 0, 0, 7}), "WIDTH=400\nHEIGHT=200\nLEFT=0\nTOP=0\nSTATE=0\n");
  EXPECT_EQ(SettingsLines({400, 200, 0, 0, -1}), "WIDTH=400\nHEIGHT=200\nLEFT=0\nTOP=0\nSTATE=0\n");
}

TEST(CommandLineTextsTest, DeadDisplayNamesWhatWasTried) {
  // -qwindowtitle consumes the first -display as its value, so only -display :77 is listed; the
  // three variables come first, then the Qt options with their values.
  const std::string text =
      DeadDisplayText({"-qwindowtitle", "-display", "-display", ":77", "--platform", "xcb"},
                      {":5", "wayland-1", "bogus"});
  EXPECT_EQ(text.find('\n'), text.size() - 1);
  EXPECT_NE(text.find("DISPLAY=:5, WAYLAND_DISPLAY=wayland-1, QT_QPA_PLATFORM=bogus, "
                      "-display :77, --platform xcb)"),
            std::string::npos)
      << text;
}

TEST(CommandLineTextsTest, HelpDescribesTheCommandsStatusesAndExample) {
  const std::string help = HelpText("/x/tarnel_fb.ini");
  // The help must name every command, the WINEPREFIX variable, the exit codes and a usage example.
  for (const char* part :
       {"--get", "--set KLUCZ=WARTOŚĆ", "--defaults", "--file PLIK", "--wine-prefix KATALOG",
        "--where", "WINEPREFIX", "Kod wyjścia", "  2  niepoprawne użycie",
        "sudo -u UŻYTKOWNIK okno_tarnel --set LEFT=0 TOP=0 STATE=0"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  std::size_t start = 0;
  // Each pass measures one line, from start up to its newline.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    // Columns, not bytes: Polish letters take two bytes in UTF-8.
    std::size_t columns = 0;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so counting all other bytes counts
    // characters; ś, two bytes, counts once.
    for (std::size_t i = start; i < end; ++i) columns += (help[i] & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << help.substr(start, end - start);
  }
}

}  // namespace
