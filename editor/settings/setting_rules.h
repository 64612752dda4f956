// The companion's five main-window settings as one table: the key each is stored under
// in section MAINWINDOW, its default, and the range the settings window's fields hold it
// in. The window's fields, the command line, the placing overlay and the save all take
// their names, ranges and defaults from here.
#ifndef OKNO_EDITOR_SETTINGS_SETTING_RULES_H
#define OKNO_EDITOR_SETTINGS_SETTING_RULES_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

// Codes of the companion's initial window state; they are also the positions of the
// entries "Normal", "Minimized", "Maximized" in the window's state list.
enum WindowStateCode : std::int32_t {
  wsNoState = -1,
  wsNormal = 0,
  wsMinimized = 1,
  wsMaximized = 2,
};

// The five settings, in the order the table, the file and the fields list them.
enum class Setting : std::size_t { Width, Height, Left, Top, State };

inline constexpr std::size_t SettingCount = 5;

struct SettingRule {
  const char* Key;       // its key in section MAINWINDOW
  std::int32_t Default;  // the value a missing or unreadable key reads as
  // The bounds the settings window's field holds it in (for the state, the positions of
  // the state list's entries); equal bounds mean none.
  std::int32_t FieldMin;
  std::int32_t FieldMax;
};

inline constexpr const char* SettingsSection = "MAINWINDOW";

inline constexpr std::array<SettingRule, SettingCount> SettingRules{{
    {"WIDTH", 1150, 400, 4000},
    {"HEIGHT", 900, 200, 4000},
    {"LEFT", 0, 0, 0},
    {"TOP", 0, 0, 0},
    {"STATE", wsNormal, wsNormal, wsMaximized},
}};

// The rule of setting S.
constexpr const SettingRule& RuleOf(Setting S) { return SettingRules[static_cast<std::size_t>(S)]; }

// Whether the field of rule R has bounds.
constexpr bool Bounded(const SettingRule& R) { return R.FieldMin != R.FieldMax; }

// The lowest and highest value a person may give setting R: its field's bounds, or every
// 32-bit whole number where the field has none.
constexpr std::int32_t LowestAccepted(const SettingRule& R) {
  return Bounded(R) ? R.FieldMin : std::numeric_limits<std::int32_t>::min();
}
constexpr std::int32_t HighestAccepted(const SettingRule& R) {
  return Bounded(R) ? R.FieldMax : std::numeric_limits<std::int32_t>::max();
}

// The state code a save stores for State: a minimized state is stored as normal, so that
// the companion never opens out of sight; every other code as it is.
constexpr std::int32_t StoredState(std::int32_t State) {
  return State == wsMinimized ? std::int32_t{wsNormal} : State;
}

#endif  // OKNO_EDITOR_SETTINGS_SETTING_RULES_H
