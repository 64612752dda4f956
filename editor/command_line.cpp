/*
 * Decides from the arguments and the display variables whether to print the version or help,
 * report a missing display, or run the window, and holds the texts those choices print. Arguments
 * it does not know are stepped over, because the toolkit reads them itself.
 */
#include "editor/command_line.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // A missing variable and an empty one both become an empty string, which ChooseStartAction
  // treats as unset.
  return value ? value : "";
}

// Qt's own command-line options, without their leading dash, that take the next
// argument as their value.
bool TakesValue(const std::string& option) {
  // Matched exactly against the option without its dashes, so a form such as "-platform=xcb" is
  // not recognized and takes no value.
  static const char* const options[] = {
      "platform", "platformpluginpath", "platformtheme", "plugin",
      "display",  "qwindowgeometry",    "geometry",      "qwindowtitle",
      "title",    "qwindowicon",        "icon",          "name",
      "style",    "stylesheet",         "session",
  };
  for (const char* o : options) {
    if (option == o) return true;
  }
  return false;
}

}  // namespace

DisplayVariables DisplayVariablesNow() {
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

StartAction ChooseStartAction(const std::vector<std::string>& Args, const DisplayVariables& Env) {
  bool displayNamed =
      !Env.Display.empty() || !Env.WaylandDisplay.empty() || !Env.QtQpaPlatform.empty();
  for (std::size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    if (arg == "--version") return StartAction::ShowVersion;
    if (arg == "--help" || arg == "-h") return StartAction::ShowHelp;
    // A lone "-" and plain words are not options; "--" leaves an empty name, which takes no value.
    if (arg.size() < 2 || arg[0] != '-') continue;
    const std::string option = arg.substr(arg.compare(0, 2, "--") == 0 ? 2 : 1);
    // The value is skipped only when one follows: "-platform --help" runs the window without
    // showing help, while a trailing "-platform" names no display.
    if (TakesValue(option) && i + 1 < Args.size()) {
      if (option == "platform" || option == "display") displayNamed = true;
      ++i;
    }
  }
  return displayNamed ? StartAction::RunWindow : StartAction::NoDisplay;
}

std::string VersionText() { return std::string("okno_tarnel ") + OKNO_VERSION + "\n"; }

std::string HelpText(const std::string& IniFileName) {
  return "Użycie: okno_tarnel [OPCJA]\n"
         "\n"
         "Okno pakietu Tarnel FB: ustawia szerokość, wysokość, położenie i stan, z jakimi\n"
         "program Tarnel FB otwiera swoje główne okno. Zmiany obowiązują od następnego\n"
         "uruchomienia programu Tarnel FB.\n"
         "\n"
         "Plik ustawień (sekcja MAINWINDOW):\n"
         "  " +
         IniFileName +
         "\n"
         "\n"
         "Opcje:\n"
         "  -h, --help     wyświetla tę pomoc i kończy działanie\n"
         "  --version      wyświetla wersję programu i kończy działanie\n"
         "Działają też standardowe opcje Qt, np. -platform xcb lub -platform wayland.\n";
}

std::string NoDisplayText() {
  return "okno_tarnel: brak ekranu graficznego (nie ustawiono DISPLAY ani WAYLAND_DISPLAY); "
         "uruchom program na pulpicie X11 lub Wayland.\n";
}
