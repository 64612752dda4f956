/*
 * Works out where the companion's window lands on the screens, and turns that into the editor's
 * note texts, captions and screen-map shapes. LandWindow is the core: NoteFor, LandingDescription,
 * LandingCaption and DrawMap each call it on the same screens and window, so they agree on the
 * screen index and its flags. Rectangles are half-open, with Right and Bottom one past the last
 * pixel, and use 64-bit numbers. The helpers in the anonymous namespace keep that convention.
 */
#include "editor/preview/window_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/window_settings.h"

namespace {

// An empty rectangle counts as zero, so a negative width times a negative height can never give a
// positive area.
std::int64_t Area(const DesktopRect& R) { return R.IsEmpty() ? 0 : R.Width * R.Height; }

// Half-open on both axes: a point at X == Right() or Y == Bottom() lies outside.
bool Contains(const DesktopRect& R, std::int64_t X, std::int64_t Y) {
  return X >= R.Left && X < R.Right() && Y >= R.Top && Y < R.Bottom();
}

// Squared distance from the point to the nearest pixel of R.
double DistanceSquared(const DesktopRect& R, double X, double Y) {
  // Each axis is zero inside the rectangle's columns or rows and is measured to the last pixel,
  // Right() - 1. For example, Left 0, Width 1920 and X 2000 give dx = 81.
  const double dx = X < R.Left ? R.Left - X : (X > R.Right() - 1 ? X - (R.Right() - 1) : 0);
  const double dy = Y < R.Top ? R.Top - Y : (Y > R.Bottom() - 1 ? Y - (R.Bottom() - 1) : 0);
  return dx * dx + dy * dy;
}

// The bounding box of both, gaps included. It does not skip empty inputs, so a default rectangle
// at 0,0 would stretch the result to the origin.
DesktopRect United(const DesktopRect& A, const DesktopRect& B) {
  const std::int64_t left = std::min(A.Left, B.Left);
  const std::int64_t top = std::min(A.Top, B.Top);
  return {left, top, std::max(A.Right(), B.Right()) - left, std::max(A.Bottom(), B.Bottom()) - top};
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
std::int64_t RoundToInt64(double V) { return static_cast<std::int64_t>(std::llround(V)); }

// Index is 0-based and must be valid; the text shows it 1-based.
std::string ScreenName(const std::vector<ScreenInfo>& Screens, int Index) {
  std::string name = "ekranie " + std::to_string(Index + 1);
  if (Screens[Index].Primary) name += " (głównym)";
  return name;
}

// The empty string is reached only if Kind holds a value the switch does not name.
const char* FieldName(FieldKind Kind) {
  switch (Kind) {
    case FieldKind::Width:
      return "Szerokość";
    case FieldKind::Height:
      return "Wysokość";
    case FieldKind::Left:
      return "Odległość od lewej";
    case FieldKind::Top:
      return "Odległość od góry";
  }
  return "";
}

}  // namespace

bool operator==(const DesktopRect& A, const DesktopRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Width == B.Width && A.Height == B.Height;
}

// Touching edges, such as A.Right() == B.Left, give an empty rectangle, returned as the default.
DesktopRect Intersected(const DesktopRect& A, const DesktopRect& B) {
  const std::int64_t left = std::max(A.Left, B.Left);
  const std::int64_t top = std::max(A.Top, B.Top);
  const std::int64_t right = std::min(A.Right(), B.Right());
  const std::int64_t bottom = std::min(A.Bottom(), B.Bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// Only the size is scaled; the origin stays as reported. For example, 1280x720 at ratio 1.5 gives
// 1920x1080.
DesktopRect ScreenDesktopRect(int X, int Y, int Width, int Height, double DevicePixelRatio) {
  return {X, Y, RoundToInt64(Width * DevicePixelRatio), RoundToInt64(Height * DevicePixelRatio)};
}

// The offset from the screen's origin and the size are divided by the ratio, and a ratio of 0 or
// below counts as 1. For example, a screen at X 1920 with ratio 1.5 and R.Left 2220 gives 1920 +
// round(300 / 1.5) = 2120. Each size stays at least 1.
DesktopRect ToDeviceIndependent(const DesktopRect& R, int ScreenX, int ScreenY,
                                double DevicePixelRatio) {
  const double r = DevicePixelRatio > 0 ? DevicePixelRatio : 1.0;
  return {ScreenX + RoundToInt64((R.Left - ScreenX) / r),
          ScreenY + RoundToInt64((R.Top - ScreenY) / r),
          std::max<std::int64_t>(1, RoundToInt64(R.Width / r)),
          std::max<std::int64_t>(1, RoundToInt64(R.Height / r))};
}

// Only the size is raised to 1; the position is kept, even -32000.
DesktopRect NormalRect(const CompanionWindow& W) {
  return {W.Left, W.Top, std::max<std::int64_t>(1, W.Width), std::max<std::int64_t>(1, W.Height)};
}

// A maximized window fills a screen, so its title is reachable whenever any screen exists. The
// centre uses half sizes as doubles, floored to a pixel. The first screen that contains it ends
// the loop. Otherwise the nearest screen wins, and the strict < keeps the first of equals.
WindowLanding LandWindow(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  WindowLanding landing;
  const DesktopRect rect = NormalRect(W);
  if (W.State == wsMaximized) {
    landing.Maximized = true;
    landing.TitleReachable = !Screens.empty();
    const double cx = rect.Left + rect.Width / 2.0;
    const double cy = rect.Top + rect.Height / 2.0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(Screens.size()); ++i) {
      const DesktopRect& g = Screens[i].Geometry;
      if (Contains(g, static_cast<std::int64_t>(std::floor(cx)),
                   static_cast<std::int64_t>(std::floor(cy)))) {
        landing.Screen = i;
        break;
      }
      const double d = DistanceSquared(g, cx, cy);
      if (d < best) {
        best = d;
        landing.Screen = i;
      }
    }
    return landing;
  }

  // The top TitleStripHeight rows; a window shorter than that uses its whole height.
  const DesktopRect strip{rect.Left, rect.Top, rect.Width, std::min(rect.Height, TitleStripHeight)};
  // Starting at 0 with a strict > means a screen must share at least one pixel to be chosen, and
  // ties keep the earlier screen.
  std::int64_t bestArea = 0;
  std::int64_t coveredArea = 0;
  landing.TitleReachable = false;
  for (int i = 0; i < static_cast<int>(Screens.size()); ++i) {
    const DesktopRect& g = Screens[i].Geometry;
    const std::int64_t area = Area(Intersected(g, rect));
    coveredArea += area;
    if (area > bestArea) {
      bestArea = area;
      landing.Screen = i;
    }
    // One pixel of the strip on any screen is enough.
    if (!Intersected(g, strip).IsEmpty()) landing.TitleReachable = true;
  }
  // The overlaps are summed over all screens and compared with the whole rectangle. A window that
  // meets no screen is not marked Partly, because Screen stays -1.
  landing.Partly = landing.Screen >= 0 && coveredArea < Area(rect);
  return landing;
}

PlacementNote NoteFor(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  // This is checked before any landing, and either coordinate alone triggers it.
  if (W.Left == MinimizedPosition || W.Top == MinimizedPosition)
    return PlacementNote::MinimizedPosition;
  if (!LandWindow(Screens, W).TitleReachable) return PlacementNote::TitleOffScreen;
  return PlacementNote::None;
}

std::string PlacementNoteText(PlacementNote Note) {
  switch (Note) {
    case PlacementNote::None:
      return {};
    case PlacementNote::TitleOffScreen:
      return "Pasek tytułu okna znajdzie się poza ekranami.";
    case PlacementNote::MinimizedPosition:
      return "-32000 to pozycja okna zminimalizowanego, poza ekranami.";
  }
  return {};
}

std::string LandingDescription(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  // No screens gets its own sentence, apart from a window that lies on no screen.
  if (Screens.empty()) return "Nie wykryto żadnego ekranu.";
  const WindowLanding landing = LandWindow(Screens, W);
  if (landing.Screen < 0) return "Okno programu Tarnel FB znajdzie się poza wszystkimi ekranami.";
  std::string text = "Okno programu Tarnel FB otworzy się ";
  if (landing.Maximized) text += "zmaksymalizowane ";
  text += "na " + ScreenName(Screens, landing.Screen);
  if (landing.Partly) text += ", częściowo poza ekranem";
  if (!landing.TitleReachable) text += ", z paskiem tytułu poza ekranami";
  return text + ".";
}

// With no screens, LandWindow leaves Screen at -1 in both branches, so Screens is never indexed
// here.
std::string LandingCaption(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W) {
  const WindowLanding landing = LandWindow(Screens, W);
  if (landing.Screen < 0) return "poza ekranami";
  std::string text = "ekran " + std::to_string(landing.Screen + 1);
  if (Screens[landing.Screen].Primary) text += " (główny)";
  if (landing.Maximized) text += ", pełny";
  return text;
}

std::optional<std::pair<std::int64_t, std::int64_t>> CentreOnPrimary(
    const std::vector<ScreenInfo>& Screens, std::int64_t Width, std::int64_t Height) {
  if (Screens.empty()) return std::nullopt;
  auto primary =
      std::find_if(Screens.begin(), Screens.end(), [](const ScreenInfo& s) { return s.Primary; });
  // Without a marked primary screen, the first screen is used.
  const DesktopRect& g = (primary == Screens.end() ? Screens.front() : *primary).Geometry;
  // Sizes below 1 count as 1, as in NormalRect. On a 1920x1080 screen at 0,0, an 800x600 window
  // gives (560, 240). A 2500-wide window gives max(0, -290) = 0.
  const std::int64_t w = std::max<std::int64_t>(1, Width);
  const std::int64_t h = std::max<std::int64_t>(1, Height);
  // A window larger than the screen keeps its top-left corner, and so its title, on it.
  return std::make_pair(std::max(g.Left, g.Left + (g.Width - w) / 2),
                        std::max(g.Top, g.Top + (g.Height - h) / 2));
}

MapDrawing DrawMap(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W,
                   double MapWidth, double MapHeight, double Margin) {
  MapDrawing map;
  if (Screens.empty()) return map;

  // Starting from the first screen rather than a default rectangle keeps the desktop origin out of
  // the union.
  DesktopRect desktop = Screens.front().Geometry;
  for (const ScreenInfo& s : Screens) desktop = United(desktop, s.Geometry);
  // The view may reach half the desktop's longer side beyond it. For a 3840x1080 desktop at 0,0,
  // reach is 1920, and the limit spans -1920..5760 across and -1920..3000 down.
  const std::int64_t reach = std::max(desktop.Width, desktop.Height) / 2;
  const DesktopRect limit{desktop.Left - reach, desktop.Top - reach, desktop.Width + 2 * reach,
                          desktop.Height + 2 * reach};
  const DesktopRect window = NormalRect(W);
  // A window far away (-32000) would shrink the screens to dots: the view then stays on
  // the screens, and the map points the way to the window instead.
  const DesktopRect view =
      Intersected(window, limit).IsEmpty() ? desktop : Intersected(United(desktop, window), limit);
  // The view is empty only when the screens themselves have no size.
  if (view.IsEmpty()) return map;

  // The margin is taken off each side, and the area is clamped at 0 for a map smaller than its
  // margins.
  const double areaWidth = std::max(0.0, MapWidth - 2 * Margin);
  const double areaHeight = std::max(0.0, MapHeight - 2 * Margin);
  // The smaller ratio makes both axes fit and keeps proportions. The next two lines centre the
  // leftover along the other axis and shift the view so that view.Left and view.Top map inside the
  // margin.
  map.Scale = std::min(areaWidth / view.Width, areaHeight / view.Height);
  const double originX = Margin + (areaWidth - view.Width * map.Scale) / 2 - view.Left * map.Scale;
  const double originY = Margin + (areaHeight - view.Height * map.Scale) / 2 - view.Top * map.Scale;
  const auto toMap = [&](const DesktopRect& r) {
    return MapRect{originX + r.Left * map.Scale, originY + r.Top * map.Scale, r.Width * map.Scale,
                   r.Height * map.Scale};
  };

  // The landing is used here only to mark the screen a maximized window fills.
  const WindowLanding landing = LandWindow(Screens, W);
  for (int i = 0; i < static_cast<int>(Screens.size()); ++i) {
    map.Screens.push_back({toMap(Screens[i].Geometry), i + 1, Screens[i].Primary,
                           landing.Maximized && landing.Screen == i});
  }

  const DesktopRect shown = Intersected(window, view);
  map.WindowShown = !shown.IsEmpty();
  if (map.WindowShown) map.Window = toMap(shown);
  // This is also true when nothing is shown, since an empty rectangle never equals the window.
  map.WindowClipped = !(shown == window);
  // Each axis says on which side of the view the window lies wholly; both axes are set for a
  // diagonal direction.
  map.OffMapX = window.Right() <= view.Left ? -1 : (window.Left >= view.Right() ? 1 : 0);
  map.OffMapY = window.Bottom() <= view.Top ? -1 : (window.Top >= view.Bottom() ? 1 : 0);
  return map;
}

FieldNote FieldNoteFor(const FieldReading& F) {
  if (!F.Readable) return FieldNote::Unreadable;
  // Equal Min and Max mean no bounds, so no value is out of range then.
  if (F.Min != F.Max && (F.Saved < F.Min || F.Saved > F.Max)) return FieldNote::OutOfRange;
  return FieldNote::None;
}

std::string FieldNoteText(const FieldReading& F, FieldNote Note) {
  const std::string saved =
      std::string(FieldName(F.Kind)) + " zostanie zapisana jako " + std::to_string(F.Saved);
  switch (Note) {
    case FieldNote::None:
      return {};
    case FieldNote::Unreadable:
      return saved + ".";
    case FieldNote::OutOfRange:
      return saved + ", poza zakresem " + std::to_string(F.Min) + "–" + std::to_string(F.Max) + ".";
  }
  return {};
}
