#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/command_line.h"

namespace {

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
  for (const std::string& a : c.args) *os << " '" << a << "'";
}

class StartActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(StartActionTest, Chosen) {
  EXPECT_EQ(ChooseStartAction(GetParam().args, GetParam().env), GetParam().expected);
}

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
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CommandLineTextsTest, VersionIsTheProgramsNameAndVersion) {
  EXPECT_EQ(VersionText(), "okno_tarnel 1.0.0.0\n");
}

TEST(CommandLineTextsTest, HelpNamesTheFileAndTheOptionsInPolish) {
  const std::string help = HelpText("/home/ala/.config/BRELMOK/Tarnel/tarnel_fb.ini");
  EXPECT_EQ(help.rfind("Użycie: okno_tarnel", 0), 0u);
  EXPECT_NE(help.find("\n  /home/ala/.config/BRELMOK/Tarnel/tarnel_fb.ini\n"), std::string::npos);
  EXPECT_NE(help.find("-h, --help"), std::string::npos);
  EXPECT_NE(help.find("--version"), std::string::npos);
  EXPECT_NE(help.find("Tarnel FB"), std::string::npos);
}

TEST(CommandLineTextsTest, NoDisplayIsOneLine) {
  const std::string text = NoDisplayText();
  EXPECT_EQ(text.find('\n'), text.size() - 1);
  EXPECT_NE(text.find("DISPLAY"), std::string::npos);
}

}  // namespace
