/*
 * Reads the argument list into a StartCommand in one pass. ParseCommandLine picks out help and
 * version, the four administrator commands, --file and --wine-prefix, and steps over the values of
 * Qt's own options. Along the way it keeps only the first usage fault and the first argument that
 * is not ours. After the pass, a fault wins first, then the window or no-display choice, then
 * checks that apply only to commands. The text builders below use the same QtOptionName and
 * TakesValue as the parser, so both read Qt's options alike.
 */
#include "editor/cli/command_line.h"

#include <cstdlib>
#include <string>

#include "editor/cli/key_value_pairs.h"
#include "editor/settings/setting_rules.h"

namespace {

std::string Variable(const char* name) {
  // An unset variable and an empty one both give "", which is why DisplayVariables treats an empty
  // value as unset.
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Qt's own command-line options, without their leading dash, that take the next
// argument as their value.
bool TakesValue(const std::string& option) {
  // Matched exactly after the dashes are removed. "-platform" and "--platform" both match, but
  // "-platform=xcb" does not, because it becomes "platform=xcb".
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

// Qt's option in Arg without its one or two leading dashes; empty for anything else.
std::string QtOptionName(const std::string& arg) {
  // A lone "-" or any argument without a leading dash gives an empty name. For example,
  // "--display" gives "display", "-style" gives "style" and "---x" gives "-x".
  if (arg.size() < 2 || arg[0] != '-') return std::string();
  return arg.substr(arg.compare(0, 2, "--") == 0 ? 2 : 1);
}

StartCommand Bad(const std::string& message) {
  StartCommand command;
  command.Action = StartAction::BadUsage;
  // The prefix and line end are added here, so every BadUsage message can be printed unchanged.
  command.Error = "okno_tarnel: " + message + "\n";
  return command;
}

// The range and default of S as the help lists them.
std::string RangeText(Setting S) {
  const SettingRule& rule = RuleOf(S);
  // Bounded rules show FieldMin and FieldMax; the others are described as any 32-bit number. The
  // default is always appended.
  const std::string range =
      Bounded(rule) ? "od " + std::to_string(rule.FieldMin) + " do " + std::to_string(rule.FieldMax)
                    : std::string("liczba 32-bitowa");
  return range + " (domyślnie " + std::to_string(rule.Default) + ")";
}

}  // namespace

DisplayVariables DisplayVariablesNow() {
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

StartCommand ParseCommandLine(const std::vector<std::string>& Args, const DisplayVariables& Env) {
  // Starts true when any display variable has text. A -platform or -display option found later in
  // the pass can also set it.
  bool displayNamed =
      !Env.Display.empty() || !Env.WaylandDisplay.empty() || !Env.QtQpaPlatform.empty();
  StartCommand command;
  std::string commandName;  // the option that chose an administrator's command
  std::string error;        // the first fault in our own options
  std::string stray;        // the first argument that is not ours
  bool fileGiven = false;
  bool pairsGiven = false;
  // Keeps only the first text given to a slot, so Bad reports the first fault found and the stray
  // message names the first foreign argument.
  const auto note = [](std::string& slot, const std::string& text) {
    if (slot.empty()) slot = text;
  };
  for (std::size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    // Returns at once, so help or version wins over any fault or command seen before or after it.
    // Any --file or --set seen so far is dropped.
    if (arg == "--version" || arg == "--help" || arg == "-h") {
      StartCommand answer;
      answer.Action = arg == "--version" ? StartAction::ShowVersion : StartAction::ShowHelp;
      return answer;
    }
    if (arg == "--get" || arg == "--set" || arg == "--defaults" || arg == "--where") {
      // A repeated or conflicting command only records a fault. Parsing goes on, and the later
      // option overwrites Action, but the recorded fault is returned after the loop anyway.
      if (commandName == arg) {
        note(error, "opcję " + arg + " podano dwa razy");
      } else if (!commandName.empty()) {
        note(error, "opcji " + commandName + " i " + arg + " nie można użyć razem");
      }
      commandName = arg;
      command.Action = arg == "--get"        ? StartAction::GetValues
                       : arg == "--set"      ? StartAction::SetValues
                       : arg == "--defaults" ? StartAction::WriteDefaults
                                             : StartAction::ShowTarget;
      // Takes every following argument that does not start with '-' as a pair. For example, "--set
      // LEFT=0 TOP=-5 --file x" takes two pairs, since "TOP=-5" starts with 'T'. pairsGiven is set
      // even when a pair is faulty.
      for (; arg == "--set" && i + 1 < Args.size() && Args[i + 1].rfind('-', 0) != 0; ++i) {
        pairsGiven = true;
        const std::string fault = ParseSettingPair(Args[i + 1], command.Change);
        if (!fault.empty()) note(error, fault);
      }
      continue;
    }
    if (arg == "--file" || arg.rfind("--file=", 0) == 0) {
      // The separate form always takes the next argument as the path, even one starting with '-',
      // so that value is never read as an option.
      const bool joined = arg != "--file";
      if (!joined && i + 1 == Args.size()) {
        note(error, "brak ścieżki pliku po --file");
        continue;
      }
      // "--file=" is seven characters, so "--file=/tmp/a.ini" gives "/tmp/a.ini".
      const std::string path = joined ? arg.substr(7) : Args[++i];
      if (fileGiven) note(error, "opcję --file podano dwa razy");
      if (path.empty()) note(error, "pusta ścieżka pliku po --file");
      fileGiven = true;
      // After a duplicate the last path is kept, but the recorded fault still ends the parse as
      // BadUsage.
      command.File = path;
      continue;
    }
    if (arg == "--wine-prefix" || arg.rfind("--wine-prefix=", 0) == 0) {
      const bool joined = arg != "--wine-prefix";
      if (!joined && i + 1 == Args.size()) {
        note(error, "brak katalogu prefiksu Wine po --wine-prefix");
        continue;
      }
      // "--wine-prefix=" is fourteen characters long.
      const std::string folder = joined ? arg.substr(14) : Args[++i];
      // A duplicate is detected by a non-empty earlier value. An empty first value has already
      // recorded its own fault, which is the one reported.
      if (!command.WinePrefix.empty()) note(error, "opcję --wine-prefix podano dwa razy");
      if (folder.empty()) note(error, "pusty katalog prefiksu Wine po --wine-prefix");
      command.WinePrefix = folder;
      continue;
    }
    const std::string option = QtOptionName(arg);
    // The option's value is skipped so that it is neither ours nor a stray. A value-taking option
    // at the very end has no value to skip and does not set displayNamed.
    if (!option.empty() && TakesValue(option) && i + 1 < Args.size()) {
      if (option == "platform" || option == "display") displayNamed = true;
      ++i;
    }
    // Qt's options and every other unrecognised argument land here. They are ignored for the
    // window, but with a command the first of them makes the parse BadUsage.
    note(stray, arg);
  }
  // The order matters. Faults in our options come first. Without a command, stray arguments are
  // left to Qt and only the display decides. With a command, strays and a --set without pairs are
  // rejected.
  if (!error.empty()) return Bad(error);
  if (commandName.empty()) {
    command.Action = displayNamed ? StartAction::RunWindow : StartAction::NoDisplay;
    return command;
  }
  if (!stray.empty()) {
    return Bad("nieoczekiwany argument „" + stray + "” przy " + commandName);
  }
  if (command.Action == StartAction::SetValues && !pairsGiven) {
    return Bad("brak par KLUCZ=WARTOŚĆ po --set (klucze: WIDTH, HEIGHT, LEFT, TOP, STATE)");
  }
  return command;
}

StartAction ChooseStartAction(const std::vector<std::string>& Args, const DisplayVariables& Env) {
  return ParseCommandLine(Args, Env).Action;
}

std::string VersionText() { return std::string("okno_tarnel ") + OKNO_VERSION + "\n"; }

// The ranges come from the same rules through RangeText, so the help follows the setting rules.
// IniFileName is inserted exactly as given.
std::string HelpText(const std::string& IniFileName) {
  return "Użycie: okno_tarnel [--file PLIK | --wine-prefix KATALOG] [OPCJA_QT]...\n"
         "  lub:  okno_tarnel --get [--file PLIK | --wine-prefix KATALOG]\n"
         "  lub:  okno_tarnel --set KLUCZ=WARTOŚĆ... [--file PLIK | --wine-prefix KATALOG]\n"
         "  lub:  okno_tarnel --defaults [--file PLIK | --wine-prefix KATALOG]\n"
         "  lub:  okno_tarnel --where [--file PLIK | --wine-prefix KATALOG]\n"
         "\n"
         "Okno pakietu Tarnel FB: ustawia szerokość, wysokość, położenie i stan, z jakimi\n"
         "program Tarnel FB otwiera swoje główne okno. Zmiany obowiązują od następnego\n"
         "uruchomienia programu Tarnel FB.\n"
         "\n"
         "Plik ustawień (sekcja MAINWINDOW) poza Wine:\n"
         "  " +
         IniFileName +
         "\n"
         "Pod Wine program Tarnel FB czyta plik BRELMOK\\Tarnel\\tarnel_fb.ini w folderze\n"
         "AppData prefiksu Wine. Bez --file, --wine-prefix i WINEPREFIX okno_tarnel szuka\n"
         "tego pliku w ~/.wine oraz w prefiksach winetricks, Bottles i PlayOnLinux; gdy\n"
         "istnieje dokładnie jeden plik, zmienia ten, gdy kilka, okno pyta, który wybrać,\n"
         "a polecenia kończą się kodem 2. Który plik zostanie zmieniony, pokazuje --where.\n"
         "\n"
         "Opcje:\n"
         "  -h, --help        wyświetla tę pomoc i kończy działanie\n"
         "  --version         wyświetla wersję programu i kończy działanie\n"
         "  --file PLIK       używa pliku PLIK, tak jak go podano (jego katalog musi\n"
         "                    istnieć), zamiast pliku ustawień użytkownika; także w oknie\n"
         "  --wine-prefix KATALOG\n"
         "                    zmienia plik programu Tarnel FB w prefiksie Wine KATALOG\n"
         "                    (przed zmienną WINEPREFIX; --file ma pierwszeństwo)\n"
         "\n"
         "Polecenia bez okna (nie potrzebują ekranu graficznego):\n"
         "  --get             wypisuje pięć wartości tak, jak pokazuje je okno,\n"
         "                    po jednej KLUCZ=WARTOŚĆ w wierszu\n"
         "  --set KLUCZ=WARTOŚĆ...\n"
         "                    zmienia tylko podane klucze; nic nie wypisuje\n"
         "  --defaults        zapisuje pięć wartości domyślnych; nic nie wypisuje\n"
         "  --where           wypisuje, który plik zmienia program, i wszystkie\n"
         "                    znalezione pliki ustawień programu Tarnel FB\n"
         "Zapis jest taki sam jak w oknie: zmienia tylko te klucze, wymienia plik\n"
         "w jednym kroku i czeka na swoją kolej, gdy plik zapisuje otwarte okno.\n"
         "\n"
         "Klucze (wielkość liter bez znaczenia):\n"
         "  WIDTH   szerokość, " +
         RangeText(Setting::Width) + "\n  HEIGHT  wysokość, " + RangeText(Setting::Height) +
         "\n"
         "  LEFT    odległość od lewej krawędzi ekranu, " +
         RangeText(Setting::Left) +
         "\n"
         "  TOP     odległość od górnej krawędzi ekranu, " +
         RangeText(Setting::Top) +
         "\n"
         "  STATE   0 lub normal (domyślnie), 1 lub minimized (zapisywany jako 0),\n"
         "          2 lub maximized\n"
         "\n"
         "Kod wyjścia:\n"
         "  0  wykonano\n"
         "  1  nie można odczytać lub zapisać pliku (pozostaje taki, jaki był),\n"
         "     błędny prefiks Wine, nie można pisać na standardowe wyjście albo brak\n"
         "     ekranu dla okna\n"
         "  2  niepoprawne użycie albo kilka plików ustawień do wyboru; nic nie zostało\n"
         "     odczytane ani zapisane\n"
         "\n"
         "Przykład: okno programu Tarnel FB otwiera się poza ekranem; przez SSH:\n"
         "  sudo -u UŻYTKOWNIK okno_tarnel --set LEFT=0 TOP=0 STATE=0\n"
         "\n"
         "Działają też standardowe opcje Qt, np. -platform xcb lub -platform wayland.\n";
}

std::string NoDisplayText() {
  return "okno_tarnel: brak ekranu graficznego (nie ustawiono DISPLAY ani WAYLAND_DISPLAY); "
         "uruchom program na pulpicie X11 lub Wayland.\n";
}

std::string DeadDisplayText(const std::vector<std::string>& Args, const DisplayVariables& Env) {
  std::string tried;
  // Joins the items with ", " in the order they are added.
  const auto add = [&tried](const std::string& text) {
    tried += (tried.empty() ? "" : ", ") + text;
  };
  // Variables are listed first, in a fixed order, and then the command-line options as typed.
  if (!Env.Display.empty()) add("DISPLAY=" + Env.Display);
  if (!Env.WaylandDisplay.empty()) add("WAYLAND_DISPLAY=" + Env.WaylandDisplay);
  if (!Env.QtQpaPlatform.empty()) add("QT_QPA_PLATFORM=" + Env.QtQpaPlatform);
  // Stops one short of the end because each named option needs its following value. Skipping the
  // value of every value-taking option mirrors the parser, so a value is never read as an option.
  for (std::size_t i = 0; i + 1 < Args.size(); ++i) {
    const std::string option = QtOptionName(Args[i]);
    // A plain argument gives an empty name, which TakesValue rejects.
    if (!TakesValue(option)) continue;
    if (option == "platform" || option == "display") add(Args[i] + " " + Args[i + 1]);
    ++i;
  }
  return "okno_tarnel: brak ekranu graficznego (nie udało się otworzyć: " + tried +
         "); uruchom program na pulpicie X11 lub Wayland.\n";
}
