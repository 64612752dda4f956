// Whole numbers read from text: the settings file's values, the command line's and the
// number fields' text.
#ifndef OKNO_PLATFORM_PROFILE_WHOLE_NUMBER_H
#define OKNO_PLATFORM_PROFILE_WHOLE_NUMBER_H

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

// Reads Text as a decimal whole number with an optional sign ('+' or '-') and nothing
// else around it, from Min to Max. Returns nothing for any other text or a number beyond
// that range.
inline std::optional<std::int64_t> ParseDecimal(std::string_view Text, std::int64_t Min,
                                                std::int64_t Max) {
  if (!Text.empty() && Text[0] == '+') {
    Text.remove_prefix(1);
    if (!Text.empty() && Text[0] == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  const char* end = Text.data() + Text.size();
  const auto [stop, error] = std::from_chars(Text.data(), end, value);
  if (error != std::errc() || stop != end || value < Min || value > Max) return std::nullopt;
  return value;
}

// Reads Text as a 32-bit whole number as the settings file holds it: "0x" or "0X"
// followed by hexadecimal digits up to 0xFFFFFFFF (taken as the number's 32-bit pattern,
// so 0xFFFFFFFF is -1), or a decimal number with an optional sign. Returns nothing for
// any other text.
inline std::optional<std::int32_t> ParseIniWholeNumber(std::string_view Text) {
  if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
    std::uint32_t pattern = 0;
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data() + 2, end, pattern, 16);
    if (error != std::errc() || stop != end) return std::nullopt;
    return static_cast<std::int32_t>(pattern);
  }
  const std::optional<std::int64_t> value = ParseDecimal(Text, INT32_MIN, INT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

#endif  // OKNO_PLATFORM_PROFILE_WHOLE_NUMBER_H
