/*
 * Converts between Qt's device-independent pixels and device pixels, rounding a half up, with a
 * ratio of 0 or less taken as 1. It also chooses a screen's true device side among the lengths
 * that round to the same reported side.
 */
#include "editor/preview/device_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double Valid(double Ratio) { return Ratio > 0 ? Ratio : 1.0; }

}  // namespace

std::int64_t ToDevicePixels(double Independent, double Ratio) {
  // A tiny allowance keeps a product such as 853.3333 × 1.5 on the whole pixel it stands for.
  return static_cast<std::int64_t>(std::floor(Independent * Valid(Ratio) + 0.5 + 1e-9));
}

std::int64_t ToIndependentPixels(std::int64_t Device, double Ratio) {
  return static_cast<std::int64_t>(std::floor(Device / Valid(Ratio) + 0.5 + 1e-9));
}

std::int64_t ScreenSideInDevicePixels(std::int64_t Side, double Ratio, std::int64_t Start,
                                      const std::vector<std::int64_t>& Edges) {
  const double r = Valid(Ratio);
  const std::int64_t nearest = ToDevicePixels(static_cast<double>(Side), r);
  std::vector<std::int64_t> candidates;
  // Example at ratio 1.5 and side 1707: nearest is 2561. Both 2560 and 2561 report 1707, so 2560
  // wins by being even, unless an edge picks 2561.
  for (std::int64_t d = nearest - 2; d <= nearest + 2; ++d) {
    if (d > 0 && ToIndependentPixels(d, r) == Side) candidates.push_back(d);
  }
  if (candidates.empty()) return nearest;
  for (std::int64_t d : candidates) {
    if (std::find(Edges.begin(), Edges.end(), Start + d) != Edges.end()) return d;
  }
  const double exact = static_cast<double>(Side) * r;
  std::stable_sort(candidates.begin(), candidates.end(), [exact](std::int64_t a, std::int64_t b) {
    if ((a % 2 == 0) != (b % 2 == 0)) return a % 2 == 0;
    return std::abs(a - exact) < std::abs(b - exact);
  });
  return candidates.front();
}
