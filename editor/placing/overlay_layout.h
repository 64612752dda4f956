// Where the placing overlay puts the window's numbers so that they cover no other text
// and stay on their screen. Pure geometry in the overlay's pixels.
#ifndef OKNO_EDITOR_PLACING_OVERLAY_LAYOUT_H
#define OKNO_EDITOR_PLACING_OVERLAY_LAYOUT_H

#include <vector>

// A rectangle in an overlay's pixels.
struct OverlayBox {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;

  double Right() const { return X + Width; }
  double Bottom() const { return Y + Height; }
};

// The area A and B have in common; 0 when they do not meet.
double CommonArea(const OverlayBox& A, const OverlayBox& B);

// Where a label of Width x Height goes beside Window on an overlay of Area: below the
// window, above it, inside its bottom edge, inside its top edge, each at the window's left
// or right (Gap away from the window's edges), moved within Area. The first of those that
// meets none of KeepClear is taken; when every one does, the one that covers least of
// them. A label wider than Area is given Area's width.
OverlayBox PlaceLabel(double Width, double Height, const OverlayBox& Window, const OverlayBox& Area,
                      const std::vector<OverlayBox>& KeepClear, double Gap);

#endif  // OKNO_EDITOR_PLACING_OVERLAY_LAYOUT_H
