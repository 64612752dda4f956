// Start-up and shutdown of the suite support unit. The start-up registers itself with the
// platform's units from a static initializer, so the application object runs it once it
// exists, before the program creates its window.
#include "suite/suite_startup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <system_error>

#include "platform/controls/t_application.h"
#include "platform/controls/units.h"
#include "platform/texts/res_strings.h"
#include "platform/texts/text_translator.h"
#include "suite/suite_folders.h"

namespace {

struct TResStringReplacement {
  TResStringRec* Rec;
  const char* Text;
};

// The Polish texts of the platform's dialogs and errors, applied in this order.
const TResStringReplacement PolishTexts[] = {
    {&SMsgDlgWarning, "Ostrzeżenie"},
    {&SMsgDlgError, "Błąd"},
    {&SMsgDlgInformation, "Informacja"},
    {&SMsgDlgConfirm, "Pytanie"},
    {&SMsgDlgYes, "&Tak"},
    {&SMsgDlgNo, "&Nie"},
    {&SMsgDlgOK, "&OK"},
    {&SMsgDlgCancel, "&Anuluj"},
    {&SMsgDlgHelp, "&Pomoc"},
    {&SMsgDlgHelpNone, "Pomoc niedostępna"},
    {&SMsgDlgHelpHelp, "Pomoc"},
    {&SMsgDlgAbort, "Pr&zerwij"},
    {&SMsgDlgRetry, "Powtó&rz"},
    {&SMsgDlgIgnore, "&Ignoruj"},
    {&SMsgDlgAll, "&Wszystko"},
    {&SMsgDlgNoToAll, "N&ie wszyst."},
    {&SMsgDlgYesToAll, "&Tak wszyst."},
    {&SInvalidTabIndex, "Numer zakładki spoza zakresu"},
    {&SInvalidTabPosition, "Pozycja zakładki niezgodna z bieżącym stylem zakładki"},
    {&SInvalidTabStyle, "Styl zakładki niezgodny z bieżącą pozycją zakładki"},
    {&SInvalidBitmap, "Obraz bitmapy nie jest poprawny"},
    {&SInvalidIcon, "Obraz ikony nie jest poprawny"},
    {&SInvalidMetafile, "Metaplik jest niepoprawny"},
    {&SInvalidPixelFormat, "Niepoprawny format w pikselach"},
    {&SInvalidImage, "Niepoprawny obraz"},
};

const char* const FamilyMarkers[] = {"TARNEL", "GALDERIS", "VORDELKA"};

int StartupCount = 0;
QPointer<TTextTranslator> Translator;

std::string FileNamePart(const std::string& Path) { return Path.substr(Path.rfind('/') + 1); }

// Full path of the running executable, UTF-8; empty when it cannot be had.
std::string RunningExePath() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath().toStdString();
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

// Where the suite start-up runs: this registers it with the unit registry
// (platform/controls/units.h), whose start-ups TApplication's constructor runs. The
// suite_startup target is an object library, so that this initializer is always linked.
[[maybe_unused]] const bool registered = RegisterUnit({SuiteStartup, SuiteShutdown});

}  // namespace

bool IsSuiteFamilyName(const std::string& ExePath) {
  // Full Unicode case mapping, independent of the user's language, so that for example
  // a Turkish locale does not turn the i of "galderis" into a dotted capital.
  const QString name = QString::fromUtf8(FileNamePart(ExePath)).toUpper();
  for (const char* marker : FamilyMarkers) {
    if (name.contains(QLatin1String(marker))) return true;
  }
  return false;
}

std::string DefaultDataFolderFor(const std::string& ExePath) {
  if (IsSuiteFamilyName(ExePath)) return "BRELMOK/Tarnel";
  std::string name = FileNamePart(ExePath);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return "BRELMOK/" + name;
}

bool IsSuiteFamilyExe() { return IsSuiteFamilyName(RunningExePath()); }

void SuiteStartup() {
  if (StartupCount++ > 0) return;
  DefaultDataFolder = DefaultDataFolderFor(RunningExePath());
  if (Application) Application->UpdateFormatSettings = false;
  for (const auto& replacement : PolishTexts) ReplaceResString(*replacement.Rec, replacement.Text);
  if (auto* app = QCoreApplication::instance(); app && !Translator) {
    Translator = new TTextTranslator(app);
    QCoreApplication::installTranslator(Translator);
  }
}

void SuiteShutdown() {
  if (StartupCount == 0) return;
  StartupCount = 0;
  DefaultDataFolder.clear();
}
