/*
 * Picks a label's place from eight candidates around a window, scoring each by the area it shares
 * with boxes to keep clear, measured by CommonArea.
 */
#include "editor/placing/overlay_layout.h"

#include <algorithm>

double CommonArea(const OverlayBox& A, const OverlayBox& B) {
  const double w = std::min(A.Right(), B.Right()) - std::max(A.X, B.X);
  const double h = std::min(A.Bottom(), B.Bottom()) - std::max(A.Y, B.Y);
  return w > 0 && h > 0 ? w * h : 0;
}

OverlayBox PlaceLabel(double Width, double Height, const OverlayBox& Window, const OverlayBox& Area,
                      const std::vector<OverlayBox>& KeepClear, double Gap) {
  // Capping w and h first keeps Area.Right() - w at or above Area.X, which std::clamp needs as its
  // bounds.
  const double w = std::min(Width, Area.Width);
  const double h = std::min(Height, Area.Height);
  const double rows[] = {Window.Bottom() + Gap, Window.Y - Gap - h, Window.Bottom() - Gap - h,
                         Window.Y + Gap};
  const double columns[] = {Window.X, Window.Right() - w};
  OverlayBox best;
  double bestCovered = -1;
  for (double y : rows) {
    for (double x : columns) {
      const OverlayBox box{std::clamp(x, Area.X, Area.Right() - w),
                           std::clamp(y, Area.Y, Area.Bottom() - h), w, h};
      double covered = 0;
      for (const OverlayBox& k : KeepClear) covered += CommonArea(box, k);
      // The first candidate free of every box wins at once; among covered ones the strict
      // comparison keeps the earlier on a tie.
      if (covered == 0) return box;
      if (bestCovered < 0 || covered < bestCovered) {
        best = box;
        bestCovered = covered;
      }
    }
  }
  return best;
}
