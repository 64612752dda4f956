/*
 * Keeps the registered units in a static list, with a shared count of those started: start-up
 * raises the count unit by unit, and shutdown lowers it back to zero.
 */
#include "platform/controls/units.h"

#include <vector>

namespace {

std::vector<UnitEntry>& Registry() {
  static std::vector<UnitEntry> units;
  return units;
}

std::size_t& StartedCount() {
  static std::size_t started = 0;
  return started;
}

}  // namespace

bool RegisterUnit(UnitEntry Unit) {
  Registry().push_back(Unit);
  return true;
}

void InitializeUnits() {
  auto& units = Registry();
  // The count persists, so a repeated call starts only units added since.
  for (auto& started = StartedCount(); started < units.size(); ++started) {
    if (units[started].Initialization) units[started].Initialization();
  }
}

void FinalizeUnits() {
  auto& units = Registry();
  for (auto& started = StartedCount(); started > 0; --started) {
    if (units[started - 1].Finalization) units[started - 1].Finalization();
  }
}
