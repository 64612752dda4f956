#include "editor/cli/key_value_pairs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/profile/whole_number.h"

namespace {

struct KeyRule {
  const char* Name;
  std::optional<std::int32_t> WindowSettingsChange::*Field;
  std::int32_t Min, Max;
  const char* Allowed;  // the allowed values, in Polish, for messages
};

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

const KeyRule Rules[] = {
    {"WIDTH", &WindowSettingsChange::Width, 400, 4000, "liczba całkowita od 400 do 4000"},
    {"HEIGHT", &WindowSettingsChange::Height, 200, 4000, "liczba całkowita od 200 do 4000"},
    {"LEFT", &WindowSettingsChange::Left, Min32, Max32,
     "liczba całkowita od -2147483648 do 2147483647"},
    {"TOP", &WindowSettingsChange::Top, Min32, Max32,
     "liczba całkowita od -2147483648 do 2147483647"},
    {"STATE", &WindowSettingsChange::State, wsNormal, wsMaximized,
     "0 (normal), 1 (minimized) lub 2 (maximized)"},
};

const char* const StateWords[] = {"NORMAL", "MINIMIZED", "MAXIMIZED"};

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::string ParseSettingPair(const std::string& Pair, WindowSettingsChange& Change) {
  const auto eq = Pair.find('=');
  const std::string key = Upper(Pair.substr(0, eq));
  const auto rule = std::find_if(std::begin(Rules), std::end(Rules),
                                 [&](const KeyRule& r) { return key == r.Name; });
  if (rule == std::end(Rules)) {
    return "nieznany klucz „" + Pair.substr(0, eq) +
           "”; dozwolone klucze: WIDTH, HEIGHT, LEFT, TOP, STATE";
  }
  const std::string allowed = std::string(rule->Name) + " przyjmuje: " + rule->Allowed;
  if (eq == std::string::npos || eq + 1 == Pair.size()) {
    return "brak wartości klucza " + std::string(rule->Name) + "; " + allowed;
  }
  if (Change.*(rule->Field)) return "klucz " + std::string(rule->Name) + " podano dwa razy";
  const std::string text = Pair.substr(eq + 1);
  std::optional<std::int64_t> value = ParseDecimal(text, rule->Min, rule->Max);
  if (!value && rule->Field == &WindowSettingsChange::State) {
    const std::string word = Upper(text);
    for (std::int32_t i = 0; i < 3; ++i) {
      if (word == StateWords[i]) value = i;
    }
  }
  if (!value || *value < rule->Min || *value > rule->Max) {
    return "niepoprawna wartość „" + text + "”; " + allowed;
  }
  Change.*(rule->Field) = static_cast<std::int32_t>(*value);
  return std::string();
}

std::string SettingsLines(const WindowSettings& S) {
  const std::int32_t state = S.State >= wsNormal && S.State <= wsMaximized ? S.State : wsNormal;
  return "WIDTH=" + std::to_string(std::clamp(S.Width, Rules[0].Min, Rules[0].Max)) +
         "\nHEIGHT=" + std::to_string(std::clamp(S.Height, Rules[1].Min, Rules[1].Max)) +
         "\nLEFT=" + std::to_string(S.Left) + "\nTOP=" + std::to_string(S.Top) +
         "\nSTATE=" + std::to_string(state) + "\n";
}
