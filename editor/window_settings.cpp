/*
 * Reads and writes the main window's width, height, left, top and state as whole numbers in the
 * MAINWINDOW section of an INI file, and names which file that is. Each value read goes through
 * ParseWholeNumber, and a missing or unreadable value becomes the default (ReadWindowSettings) or
 * keeps the snapshot's own value (ReadWindowSettingsSnapshot). Every write turns a minimized state
 * into the normal one. WriteWindowSettingsChange first applies the change to a copy of the file in
 * memory and writes through TIniFile only when that copy differs. A name set by
 * SetTargetIniFileName takes the place of the default file name in both name functions.
 */
#include "editor/window_settings.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/files/recovery_copy.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/ini_snapshot.h"
#include "suite/suite_folders.h"

namespace {

const char* const Section = "MAINWINDOW";
// The order here is the order of the value arrays below and the index into Texts, Changed and
// Base.
const std::array<const char*, 5> Keys = {"WIDTH", "HEIGHT", "LEFT", "TOP", "STATE"};

int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // Letters count in either case, and a digit not below the base gives -1, so in base 10 'a' is
  // refused; 'B' in base 16 gives 11.
  return d < base ? d : -1;
}

// Reads Text as a 32-bit whole number: "0x"/"0X" followed by up to eight hexadecimal
// digits (taken as the number's 32-bit pattern, so 0xFFFFFFFF is -1), or a decimal
// number with an optional sign. Anything else gives no number.
std::optional<std::int32_t> ParseWholeNumber(const std::string& text) {
  // More than two characters are needed, so "0x" alone is read as decimal and fails at the 'x'.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const int base = hex ? 16 : 10;
  std::size_t pos = hex ? 2 : 0;
  bool negative = false;
  // Only decimal takes a sign; "0x-1" fails at the '-'.
  if (!hex && pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return std::nullopt;
  // A negative decimal may reach one past INT32_MAX, so "-2147483648" reads while "2147483648"
  // does not.
  const std::uint64_t limit =
      hex ? 0xFFFFFFFFu : std::uint64_t{std::numeric_limits<std::int32_t>::max()} + negative;
  std::uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int d = DigitValue(text[pos], base);
    if (d < 0) return std::nullopt;
    value = value * base + static_cast<std::uint64_t>(d);
    // The check runs after each digit, so the 64-bit value stays below the limit times the base
    // plus 15 and cannot overflow.
    if (value > limit) return std::nullopt;
  }
  if (hex) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  // Negating in 64 bits before narrowing keeps -2147483648 exact.
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                            : static_cast<std::int64_t>(value));
}

std::int32_t ReadKey(TIniFile& ini, const char* key, std::int32_t fallback) {
  // An absent key reads as "", which fails to parse, so it gives Fallback just as "abc" does.
  return ParseWholeNumber(ini.ReadString(Section, key, "")).value_or(fallback);
}

// Calls Write(key, value) for each key C holds, a minimized state as normal.
template <typename Writer>
void ApplyChange(const WindowSettingsChange& C, const Writer& Write) {
  if (C.Width) Write("WIDTH", *C.Width);
  if (C.Height) Write("HEIGHT", *C.Height);
  if (C.Left) Write("LEFT", *C.Left);
  if (C.Top) Write("TOP", *C.Top);
  if (C.State) Write("STATE", *C.State == wsMinimized ? std::int32_t{wsNormal} : *C.State);
}

// The override lives in this function-local static; empty means none is set.
std::string& TargetOverride() {
  static std::string name;
  return name;
}

}  // namespace

std::string TargetIniFileName() {
  if (!TargetOverride().empty()) return TargetOverride();
  return IniFileNameFor(ProgramDataDir("BRELMOK/Tarnel"), "tarnel_fb.exe");
}

std::string FindTargetIniFileName() {
  if (!TargetOverride().empty()) return TargetOverride();
  return IniFileNameFor(FindProgramDataDir("BRELMOK/Tarnel"), "tarnel_fb.exe");
}

void SetTargetIniFileName(const std::string& FileName) { TargetOverride() = FileName; }

WindowSettings ReadWindowSettings(const std::string& FileName) {
  TIniFile ini(FileName);
  const WindowSettings& d = DefaultWindowSettings;
  return WindowSettings{ReadKey(ini, "WIDTH", d.Width), ReadKey(ini, "HEIGHT", d.Height),
                        ReadKey(ini, "LEFT", d.Left), ReadKey(ini, "TOP", d.Top),
                        ReadKey(ini, "STATE", d.State)};
}

WindowSettingsSnapshot ReadWindowSettingsSnapshot(const std::string& FileName) {
  IniSnapshot read = ReadIniSnapshot(FileName);
  WindowSettingsSnapshot snapshot;
  snapshot.Error = read.Error;
  snapshot.Steady = read.Steady;
  snapshot.StillMs = read.StillMs;
  // On a read error the snapshot returns with nothing taken from the file.
  if (read.Error != 0) return snapshot;
  const IniDocument document(std::move(read.Bytes));
  std::int32_t* values[] = {&snapshot.Settings.Width, &snapshot.Settings.Height,
                            &snapshot.Settings.Left, &snapshot.Settings.Top,
                            &snapshot.Settings.State};
  for (size_t i = 0; i < Keys.size(); ++i) {
    snapshot.Texts[i] = document.Find(Section, Keys[i]);
    if (snapshot.Texts[i]) {
      // A key present with unparsable text keeps its text in Texts while its number stays as the
      // snapshot was built.
      if (const auto number = ParseWholeNumber(*snapshot.Texts[i])) *values[i] = *number;
    }
  }
  return snapshot;
}

void WriteWindowSettingsMerged(const std::string& FileName, const WindowSettings& S,
                               const std::array<bool, 5>& Changed,
                               const WindowSettingsTexts& Base) {
  const std::int32_t values[] = {S.Width, S.Height, S.Left, S.Top,
                                 S.State == wsMinimized ? std::int32_t{wsNormal} : S.State};
  TIniFile ini(FileName);
  for (size_t i = 0; i < Keys.size(); ++i) {
    const std::string text = std::to_string(values[i]);
    // A changed key is always overwritten; any other key goes through WriteStringUnlessChanged
    // with the text in Base.
    if (Changed[i]) {
      ini.WriteString(Section, Keys[i], text);
    } else {
      ini.WriteStringUnlessChanged(Section, Keys[i], text, Base[i]);
    }
  }
  // The file is updated once, after all five keys are set.
  ini.UpdateFile();
}

void WriteWindowSettings(const std::string& FileName, const WindowSettings& S) {
  WriteWindowSettingsChange(FileName, {S.Width, S.Height, S.Left, S.Top, S.State});
}

void WriteWindowSettingsChange(const std::string& FileName, const WindowSettingsChange& C) {
  // A change the file holds already writes nothing, so that it succeeds also where the
  // file could not be written (a read-only file or mount).
  std::string bytes;
  // Any nonzero result skips the comparison and goes straight to writing.
  if (ReadRecoveredFile(FileName, bytes, IniFileSizeLimit) == 0) {
    IniDocument document(std::move(bytes));
    ApplyChange(C, [&](const char* key, std::int32_t value) {
      document.Set(Section, key, std::to_string(value));
    });
    // Only when every value already matched does the write stop here.
    if (!document.Changed()) return;
  }
  TIniFile ini(FileName);
  ApplyChange(C,
              [&](const char* key, std::int32_t value) { ini.WriteInteger(Section, key, value); });
  ini.UpdateFile();
}
