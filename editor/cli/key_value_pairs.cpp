/*
 * Parses the command line's KEY=VALUE pairs into a settings change and prints the current settings
 * as such lines. Both work from the shared settings table: a rule's position in SettingRules picks
 * its field in Fields and its value in SettingValues, so entry i of Fields must be the field of
 * rule i. Parsing fills at most one field per call, and only after every check has passed, so a
 * rejected pair leaves the change as it was.
 */
#include "editor/cli/key_value_pairs.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/profile/whole_number.h"

namespace {

// Where each key of the table goes in a change.
constexpr std::optional<std::int32_t> WindowSettingsChange::*const Fields[SettingCount] = {
    &WindowSettingsChange::Width, &WindowSettingsChange::Height, &WindowSettingsChange::Left,
    &WindowSettingsChange::Top, &WindowSettingsChange::State};

// The values a key takes, in Polish, for messages.
std::string AllowedValues(const SettingRule& Rule) {
  // The State rule is recognized by its address, so Rule must be the table's own entry, not a copy
  // of it.
  if (&Rule == &RuleOf(Setting::State)) return "0 (normal), 1 (minimized) lub 2 (maximized)";
  return "liczba całkowita od " + std::to_string(LowestAccepted(Rule)) + " do " +
         std::to_string(HighestAccepted(Rule));
}

const char* const StateWords[] = {"NORMAL", "MINIMIZED", "MAXIMIZED"};

// Only ASCII a to z are raised; other bytes, such as those of Polish letters in UTF-8, pass
// unchanged.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::string ParseSettingPair(const std::string& Pair, WindowSettingsChange& Change) {
  const auto eq = Pair.find('=');
  // Without an equals sign, npos makes the whole pair the key, so "width" finds WIDTH and is then
  // refused for its missing value.
  const std::string key = Upper(Pair.substr(0, eq));
  const auto rule = std::find_if(SettingRules.begin(), SettingRules.end(),
                                 [&](const SettingRule& r) { return key == r.Key; });
  if (rule == SettingRules.end()) {
    std::string keys;
    for (const SettingRule& r : SettingRules)
      keys += (keys.empty() ? "" : ", ") + std::string(r.Key);
    return "nieznany klucz „" + Pair.substr(0, eq) + "”; dozwolone klucze: " + keys;
  }
  const std::string name = rule->Key;
  const auto field = Fields[rule - SettingRules.begin()];
  const std::string allowed = name + " przyjmuje: " + AllowedValues(*rule);
  if (eq == std::string::npos || eq + 1 == Pair.size()) {
    return "brak wartości klucza " + name + "; " + allowed;
  }
  // The repeat is caught before the value is read, so "WIDTH=5" followed by "WIDTH=x" reports the
  // key given twice, not the bad value.
  if (Change.*field) return "klucz " + name + " podano dwa razy";
  const std::string text = Pair.substr(eq + 1);
  const std::int32_t lowest = LowestAccepted(*rule), highest = HighestAccepted(*rule);
  std::optional<std::int64_t> value = ParseDecimal(text, lowest, highest);
  // Words are tried only for STATE, and only when the number was not taken: "Maximized" becomes
  // MAXIMIZED and takes its index, 2.
  if (!value && field == &WindowSettingsChange::State) {
    const std::string word = Upper(text);
    for (std::int32_t i = 0; i < 3; ++i) {
      if (word == StateWords[i]) value = i;
    }
  }
  // The range is checked here for every value, including one that came from a word.
  if (!value || *value < lowest || *value > highest) {
    return "niepoprawna wartość „" + text + "”; " + allowed;
  }
  Change.*field = static_cast<std::int32_t>(*value);
  return std::string();
}

std::string SettingsLines(const WindowSettings& S) {
  const auto values = SettingValues(S);
  std::string lines;
  for (size_t i = 0; i < SettingCount; ++i) {
    const SettingRule& rule = SettingRules[i];
    // For example, a stored state of 7 clamps to 2, which differs from the stored value, so it
    // prints as normal; a width beyond its range prints as that range's end.
    std::int32_t value = std::clamp(values[i], LowestAccepted(rule), HighestAccepted(rule));
    // A state the list does not hold shows as the list shows nothing chosen: normal.
    if (&rule == &RuleOf(Setting::State) && value != values[i]) value = wsNormal;
    lines += std::string(rule.Key) + "=" + std::to_string(value) + "\n";
  }
  return lines;
}
