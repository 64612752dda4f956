/*
 * Enforces the rules a write must keep and maps raw value text to what a read returns, both built
 * on the ini helpers so that writes and reads apply the same trimming and quoting.
 */
#include "platform/profile/ini_rules.h"

#include <stdexcept>

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

void CheckIniWrite(std::string_view Section, std::string_view Key, std::string_view Value) {
  if (HasLineBreak(Section) || Section.find(']') != std::string_view::npos) {
    throw std::invalid_argument("INI section name cannot hold a line break or ']'");
  }
  // The key is checked after trimming: "  k " is checked as "k".
  const std::string_view key = ini::Trim(Key);
  if (key.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos ||
      key.front() == '[' || key.front() == ';') {
    throw std::invalid_argument(
        "INI key name must be non-empty, without a line break or '=', and not start with '[' "
        "or ';'");
  }
  if (HasLineBreak(Value)) throw std::invalid_argument("INI value cannot hold a line break");
}

std::string IniValueAsRead(std::string_view Raw) { return ini::AsRead(Raw); }
