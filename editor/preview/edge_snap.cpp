/*
 * Snaps a rectangle onto edges. Each screen adds the start and end of itself and of its work area
 * on both axes. Each axis then moves by the smallest shift, within Distance, that puts either edge
 * of R on one of those lines.
 */
#include "editor/preview/edge_snap.h"

#include <cstdlib>
#include <optional>

namespace {

// The shift that brings Start or End onto the nearest of Lines within Distance.
std::int64_t Shift(std::int64_t Start, std::int64_t End, const std::vector<std::int64_t>& Lines,
                   std::int64_t Distance) {
  std::optional<std::int64_t> best;
  for (std::int64_t line : Lines) {
    for (std::int64_t edge : {Start, End}) {
      const std::int64_t shift = line - edge;
      // On a tie the first shift found is kept, because only a strictly smaller one replaces it.
      // With no line in reach, the shift is 0.
      if (std::llabs(shift) <= Distance && (!best || std::llabs(shift) < std::llabs(*best)))
        best = shift;
    }
  }
  return best.value_or(0);
}

}  // namespace

DesktopRect SnapToScreenEdges(const DesktopRect& R, const std::vector<ScreenInfo>& Screens,
                              std::int64_t Distance) {
  std::vector<std::int64_t> columns;
  std::vector<std::int64_t> rows;
  for (const ScreenInfo& s : Screens) {
    const DesktopRect work = WorkAreaOf(s);
    columns.insert(columns.end(), {s.Geometry.Left, s.Geometry.Right(), work.Left, work.Right()});
    rows.insert(rows.end(), {s.Geometry.Top, s.Geometry.Bottom(), work.Top, work.Bottom()});
  }
  DesktopRect r = R;
  r.Left += Shift(R.Left, R.Right(), columns, Distance);
  r.Top += Shift(R.Top, R.Bottom(), rows, Distance);
  return r;
}
