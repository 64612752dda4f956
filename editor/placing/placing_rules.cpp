/*
 * Computes, in desktop pixels, which part of the window a point holds and where a drag, an arrow
 * key or a quick placing puts the window. DragWindow builds every screen's snap lines for each
 * axis with SnapLines. On a move it shifts the whole rectangle and snaps the nearest of its edges
 * and centre on each axis. On a resize it snaps each gripped edge alone through Snapped, then
 * clamps the size to SizeLimits. The guides found along the way are filtered to the lines the
 * resulting window still touches and then handed back.
 */
#include "editor/placing/placing_rules.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The lines a dragged edge snaps to along one axis: every screen's two edges and centre,
// and its work area's edges.
std::vector<std::int64_t> SnapLines(const std::vector<ScreenInfo>& Screens, bool Horizontal) {
  // Each screen adds five lines and duplicates are kept. For example, a screen at Left 0 with
  // Width 1920, and a work area from 0 to 1920, gives 0, 960, 1920, 0 and 1920.
  std::vector<std::int64_t> lines;
  for (const ScreenInfo& s : Screens) {
    const std::int64_t start = Horizontal ? s.Geometry.Left : s.Geometry.Top;
    const std::int64_t size = Horizontal ? s.Geometry.Width : s.Geometry.Height;
    const DesktopRect work = WorkAreaOf(s);
    lines.insert(lines.end(), {start, start + size / 2, start + size});
    lines.insert(lines.end(),
                 {Horizontal ? work.Left : work.Top, Horizontal ? work.Right() : work.Bottom()});
  }
  return lines;
}

// Shift is the line minus the point; Line is kept so it can be reported as a guide.
struct Snap {
  std::int64_t Shift = 0;
  std::int64_t Line = 0;
};

// The shift that brings the nearest of Points onto the nearest line within SnapDistance.
std::optional<Snap> SnapShift(const std::vector<std::int64_t>& Points,
                              const std::vector<std::int64_t>& Lines) {
  std::optional<Snap> best;
  for (std::int64_t p : Points) {
    for (std::int64_t line : Lines) {
      const std::int64_t shift = line - p;
      if (std::llabs(shift) <= SnapDistance &&
          (!best || std::llabs(shift) < std::llabs(best->Shift)))
        best = Snap{shift, line};
    }
  }
  return best;
}

// A moved edge at Edge pulled onto a line when Snap says so; the line goes to Guides.
std::int64_t Snapped(std::int64_t Edge, const std::vector<std::int64_t>& Lines, bool On,
                     std::vector<std::int64_t>* Guides) {
  // With snapping off, nothing is added to Guides.
  if (!On) return Edge;
  const std::optional<Snap> snap = SnapShift({Edge}, Lines);
  if (!snap) return Edge;
  if (Guides) Guides->push_back(snap->Line);
  return Edge + snap->Shift;
}

}  // namespace

bool MovesLeft(Grip G) { return G == Grip::Left || G == Grip::TopLeft || G == Grip::BottomLeft; }
bool MovesTop(Grip G) { return G == Grip::Top || G == Grip::TopLeft || G == Grip::TopRight; }
bool MovesRight(Grip G) {
  return G == Grip::Right || G == Grip::TopRight || G == Grip::BottomRight;
}
bool MovesBottom(Grip G) {
  return G == Grip::Bottom || G == Grip::BottomLeft || G == Grip::BottomRight;
}

// The hit band reaches Margin both outside and inside R. Left wins over right and top over bottom,
// so a window narrower than twice the margin still grips its left edge. For example, Left 100 with
// Right() 300 and Margin 6: X from 94 to 105 grips left, X from 294 to 305 grips right, and X from
// 106 to 293 lies inside.
Grip GripAt(const DesktopRect& R, std::int64_t X, std::int64_t Y, std::int64_t Margin) {
  if (X < R.Left - Margin || X >= R.Right() + Margin || Y < R.Top - Margin ||
      Y >= R.Bottom() + Margin)
    return Grip::None;
  const bool left = X < R.Left + Margin;
  const bool right = !left && X >= R.Right() - Margin;
  const bool top = Y < R.Top + Margin;
  const bool bottom = !top && Y >= R.Bottom() - Margin;
  if (top) return left ? Grip::TopLeft : (right ? Grip::TopRight : Grip::Top);
  if (bottom) return left ? Grip::BottomLeft : (right ? Grip::BottomRight : Grip::Bottom);
  if (left) return Grip::Left;
  if (right) return Grip::Right;
  return Grip::Move;
}

DesktopRect DragWindow(const DesktopRect& Start, Grip G, std::int64_t Dx, std::int64_t Dy,
                       const std::vector<ScreenInfo>& Screens, bool Snap, const SizeLimits& Limits,
                       SnapGuides* Guides) {
  const std::vector<std::int64_t> columns = SnapLines(Screens, true);
  const std::vector<std::int64_t> rows = SnapLines(Screens, false);
  SnapGuides guides;
  DesktopRect r = Start;
  // Grip::None returns Start unchanged and does not write Guides.
  if (G == Grip::None) return r;
  if (G == Grip::Move) {
    r.Left += Dx;
    r.Top += Dy;
    if (Snap) {
      // Each axis snaps on its own, and one shift moves the whole window, so a move never changes
      // the size. For example, Left 1915 snaps by +5 onto a screen edge at 1920.
      if (const auto s = SnapShift({r.Left, r.Left + r.Width / 2, r.Right()}, columns)) {
        r.Left += s->Shift;
        guides.Columns.push_back(s->Line);
      }
      if (const auto s = SnapShift({r.Top, r.Top + r.Height / 2, r.Bottom()}, rows)) {
        r.Top += s->Shift;
        guides.Rows.push_back(s->Line);
      }
    }
  } else {
    if (MovesLeft(G)) {
      // The right edge stays fixed: the width is clamped and Left is recomputed from Right(), so a
      // clamped width can leave Left off the line it snapped to.
      const std::int64_t left = Snapped(Start.Left + Dx, columns, Snap, &guides.Columns);
      r.Width = std::clamp(Start.Right() - left, Limits.MinWidth, Limits.MaxWidth);
      r.Left = Start.Right() - r.Width;
    } else if (MovesRight(G)) {
      const std::int64_t right = Snapped(Start.Right() + Dx, columns, Snap, &guides.Columns);
      r.Width = std::clamp(right - Start.Left, Limits.MinWidth, Limits.MaxWidth);
    }
    if (MovesTop(G)) {
      const std::int64_t top = Snapped(Start.Top + Dy, rows, Snap, &guides.Rows);
      r.Height = std::clamp(Start.Bottom() - top, Limits.MinHeight, Limits.MaxHeight);
      r.Top = Start.Bottom() - r.Height;
    } else if (MovesBottom(G)) {
      const std::int64_t bottom = Snapped(Start.Bottom() + Dy, rows, Snap, &guides.Rows);
      r.Height = std::clamp(bottom - Start.Top, Limits.MinHeight, Limits.MaxHeight);
    }
    // A line holds only when the size limits left the edge on it.
    const auto keep = [](std::vector<std::int64_t>& Lines, std::int64_t A, std::int64_t B) {
      Lines.erase(std::remove_if(Lines.begin(), Lines.end(),
                                 [&](std::int64_t L) { return L != A && L != B; }),
                  Lines.end());
    };
    // For example, a left edge snapped to 1920 but pushed to 1900 by MinWidth loses its guide at
    // 1920.
    keep(guides.Columns, r.Left, r.Right());
    keep(guides.Rows, r.Top, r.Bottom());
  }
  // Guides is overwritten, so a drag that snaps to nothing clears the earlier lines.
  if (Guides) *Guides = guides;
  return r;
}

DesktopRect CentredIn(const DesktopRect& R, const DesktopRect& Area) {
  // The integer halves round toward zero, and a rectangle larger than Area gets a negative offset
  // and overhangs both sides. For example, Width 801 in a 1920-wide area lands at Area.Left + 559.
  return {Area.Left + (Area.Width - R.Width) / 2, Area.Top + (Area.Height - R.Height) / 2, R.Width,
          R.Height};
}

DesktopRect HalfOf(const DesktopRect& Area, bool Right, const SizeLimits& Limits) {
  // An odd width gives the extra pixel to the right half: 1921 splits into 960 and 961.
  const std::int64_t half = Area.Width / 2;
  const DesktopRect r =
      Right ? DesktopRect{Area.Left + half, Area.Top, Area.Width - half, Area.Height}
            : DesktopRect{Area.Left, Area.Top, half, Area.Height};
  return WithinLimits(r, Limits);
}

DesktopRect CornerAt(const DesktopRect& R, const DesktopRect& Area, bool Far) {
  if (!Far) return {Area.Left, Area.Top, R.Width, R.Height};
  return {Area.Right() - R.Width, Area.Bottom() - R.Height, R.Width, R.Height};
}

DesktopRect ArrowStep(const DesktopRect& R, Arrow Key, bool Shift, bool Ctrl,
                      const SizeLimits& Limits) {
  // A move is not limited; only a Ctrl resize is brought within Limits, and it keeps Left and Top.
  const std::int64_t step = Shift ? 10 : 1;
  const std::int64_t dx = Key == Arrow::Left ? -step : (Key == Arrow::Right ? step : 0);
  const std::int64_t dy = Key == Arrow::Up ? -step : (Key == Arrow::Down ? step : 0);
  DesktopRect r = R;
  if (Ctrl) {
    r.Width += dx;
    r.Height += dy;
    return WithinLimits(r, Limits);
  }
  r.Left += dx;
  r.Top += dy;
  return r;
}

DesktopRect WithinLimits(const DesktopRect& R, const SizeLimits& Limits) {
  return {R.Left, R.Top, std::clamp(R.Width, Limits.MinWidth, Limits.MaxWidth),
          std::clamp(R.Height, Limits.MinHeight, Limits.MaxHeight)};
}
