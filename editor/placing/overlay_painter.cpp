/*
 * Paints one placing overlay from a PlacingScene: the desktop picture, or the bare surface, under
 * a dimming, then, in the screen's device pixels, the maximized screen's tint, the snap guides,
 * the window's frame with its handles, the screen's number, resolution and help, and on the label
 * screen and its clones the window's numbers. PaintIdentity returns where its texts lie so that
 * PaintNumbers keeps off them, and PaintOverlay hands both back to its caller.
 */
#include "editor/placing/overlay_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdint>

#include "editor/placing/overlay_layout.h"
#include "editor/placing/placing_texts.h"

namespace {

// The colour of the companion's window, as on the screen map and the outline.
const QColor WindowColour(0xd0, 0x40, 0x10);
// Black at alpha 150 laid over the whole surface.
const QColor Dimming(0, 0, 0, 150);
// The line a snap holds the window to.
const QColor GuideColour(0x40, 0xd0, 0xff);
constexpr double HandleSize = 9;

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

OverlayBox Box(const QRectF& R) { return {R.x(), R.y(), R.width(), R.height()}; }

// Text with a dark rim, readable on any desktop behind the dimming.
void DrawOutlinedText(QPainter& P, const QRectF& Box, int Flags, const QString& Text,
                      const QColor& Fill) {
  QPainterPath path;
  const QFontMetricsF metrics(P.font());
  // addText places text by its baseline, so the top of the measured box is moved down by the
  // ascent to lay the path where aligned text would sit.
  const QRectF bounds = metrics.boundingRect(Box, Flags, Text);
  path.addText(bounds.left(), bounds.top() + metrics.ascent(), P.font(), Text);
  P.save();
  P.setRenderHint(QPainter::Antialiasing);
  // The 4-pixel dark stroke is drawn first and the fill over it, so only the outer part of the rim
  // shows around the letters.
  P.setPen(QPen(QColor(0, 0, 0, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  P.drawPath(path);
  P.fillPath(path, Fill);
  P.restore();
}

// The whole screen in its device pixels.
QRectF DeviceArea(const OverlaySurface& S, const PlacingScene& Scene) {
  // An overlay with no matching screen in the scene falls back to its own bounds.
  if (S.Index >= static_cast<int>(Scene.Screens.size())) return QRectF(S.Bounds);
  const DesktopRect& own = Scene.Screens[S.Index].Geometry;
  // The origin is 0,0 because everything after the scale is drawn in this screen's local pixels.
  return QRectF(0, 0, own.Width, own.Height);
}

// Draws the screen's number, resolution and the help; returns where those texts lie.
std::vector<OverlayBox> PaintIdentity(QPainter& P, const OverlaySurface& S,
                                      const PlacingScene& Scene) {
  if (S.Index >= static_cast<int>(Scene.Screens.size())) return {};
  const ScreenInfo& own = Scene.Screens[S.Index];
  const QRectF area = DeviceArea(S, Scene);
  const double w = area.width();
  const double h = area.height();
  std::vector<OverlayBox> texts;

  QFont big = S.Font;
  big.setBold(true);
  // For a 1920x1080 screen, h/5 is 216 and w/6 is 320, so the number is 216 pixels high; never
  // under 24.
  big.setPixelSize(std::max(24, int(std::min(h / 5, w / 6))));
  P.setFont(big);
  const QString number = Q(ScreenNumbers(Scene.Screens, S.Index));
  const QRectF numberBox(0, h * 0.25, w, h * 0.25);
  DrawOutlinedText(P, numberBox, Qt::AlignCenter, number, Qt::white);
  // Measured with the same font and flags, so the stored box is the text itself rather than the
  // whole band.
  texts.push_back(Box(QFontMetricsF(big).boundingRect(numberBox, Qt::AlignCenter, number)));
  QFont medium = S.Font;
  // For 1920x1080, 54 and 64 give 54 pixels; never under 14.
  medium.setPixelSize(std::max(14, int(std::min(h / 20, w / 30))));
  P.setFont(medium);
  const QString label = Q(ScreenLabel(own.Geometry, PrimaryOrItsClone(Scene.Screens, S.Index)));
  const QRectF labelBox(0, h * 0.5, w, h * 0.08);
  DrawOutlinedText(P, labelBox, Qt::AlignCenter, label, Qt::white);
  texts.push_back(Box(QFontMetricsF(medium).boundingRect(labelBox, Qt::AlignCenter, label)));

  // The help, and the note under it, on a dark box near the bottom, wrapped to the screen.
  QFont small = S.Font;
  // For a height of 1080 the help is 18 pixels high; never under 12.
  small.setPixelSize(std::max(12, int(h / 60)));
  P.setFont(small);
  QString help = PlacingHelp;
  if (!Scene.Note.empty()) help += "\n" + Q(Scene.Note);
  // The box is capped at 1200 logical pixels scaled by Ratio; the text is measured 24 narrower,
  // matching the 12-pixel margins on each side used when it is drawn.
  const double boxWidth = std::min<double>(w * 0.9, 1200 * S.Ratio);
  const QRectF room(0, 0, boxWidth - 24, h);
  const QRectF text = P.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, help);
  QRectF box(0, 0, boxWidth, text.height() + 16);
  // Centred across, its bottom edge 4% of the height above the screen's bottom, for example 43.2
  // pixels up on a 1080 screen.
  box.moveCenter(QPointF(w / 2.0, h - box.height() / 2 - h * 0.04));
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 0, 170));
  P.drawRoundedRect(box, 6, 6);
  P.setPen(QColor(235, 235, 235));
  P.drawText(box.adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, help);
  texts.push_back(Box(box));
  return texts;
}

void PaintGuides(QPainter& P, const OverlaySurface& S, const PlacingScene& Scene) {
  if (S.Index >= static_cast<int>(Scene.Screens.size())) return;
  const DesktopRect& own = Scene.Screens[S.Index].Geometry;
  const QRectF area = DeviceArea(S, Scene);
  P.setPen(QPen(GuideColour, 1, Qt::DashLine));
  for (std::int64_t x : Scene.Guides.Columns) {
    // A guide at the screen's right edge is clamped to the last column so it stays on the surface;
    // guides outside the screen's span are not drawn.
    const double at = std::clamp<double>(double(x - own.Left), 0, area.width() - 1);
    if (x >= own.Left && x <= own.Right()) P.drawLine(QPointF(at, 0), QPointF(at, area.height()));
  }
  for (std::int64_t y : Scene.Guides.Rows) {
    const double at = std::clamp<double>(double(y - own.Top), 0, area.height() - 1);
    if (y >= own.Top && y <= own.Bottom()) P.drawLine(QPointF(0, at), QPointF(area.width(), at));
  }
}

void PaintFrame(QPainter& P, const OverlaySurface& S, const PlacingScene& Scene) {
  const QRectF r = ToScreenLocal(Scene, S.Index, Scene.Window);
  // A frame more than 40 pixels away from this screen is skipped; the margin keeps handles that
  // reach over an edge drawn.
  if (!r.intersects(DeviceArea(S, Scene).adjusted(-40, -40, 40, 40))) return;
  const bool maximized = Scene.MaximizedScreen >= 0;
  P.setRenderHint(QPainter::Antialiasing, false);
  // A maximized window gets a fainter fill and a dashed outline.
  P.fillRect(r, QColor(255, 255, 255, maximized ? 25 : 50));
  QPen pen(WindowColour, 3, maximized ? Qt::DashLine : Qt::SolidLine);
  pen.setJoinStyle(Qt::MiterJoin);
  P.setPen(pen);
  P.setBrush(Qt::NoBrush);
  // The 3-pixel pen is drawn 1.5 inside r so the whole stroke lies within the window's rectangle.
  P.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));

  P.setPen(QPen(Qt::black, 1));
  P.setBrush(Qt::white);
  const double h = HandleSize;
  // Eight handles at the corners and edge middles; the centre point is skipped.
  for (double x : {r.left(), r.center().x(), r.right()}) {
    for (double y : {r.top(), r.center().y(), r.bottom()}) {
      if (x == r.center().x() && y == r.center().y()) continue;
      P.drawRect(QRectF(x - h / 2, y - h / 2, h, h));
    }
  }
}

// Draws the window's numbers beside it where they cover none of Texts, wrapped to the
// screen; returns where they lie.
QRectF PaintNumbers(QPainter& P, const OverlaySurface& S, const PlacingScene& Scene,
                    const std::vector<OverlayBox>& Texts) {
  const QRectF area = DeviceArea(S, Scene);
  QFont medium = S.Font;
  // For a height of 1080 this is 24 pixels; never under 14.
  medium.setPixelSize(std::max(14, int(area.height() / 45)));
  medium.setBold(true);
  P.setFont(medium);
  const QString numbers = Q(Scene.Numbers);
  const QFontMetricsF metrics(medium);
  const QRectF text = metrics.boundingRect(QRectF(0, 0, area.width() - 16, area.height()),
                                           Qt::AlignCenter | Qt::TextWordWrap, numbers);
  // Where another screen overlaps this one, its overlay may lie on top: kept clear too.
  std::vector<OverlayBox> keepClear = Texts;
  const DesktopRect& own = Scene.Screens[S.Index].Geometry;
  for (const ScreenInfo& other : Scene.Screens) {
    // A screen of the same geometry, a clone, is not kept clear of, since its overlay shows the
    // same numbers.
    if (other.Geometry == own) continue;
    const DesktopRect common = Intersected(own, other.Geometry);
    if (!common.IsEmpty()) keepClear.push_back(Box(ToScreenLocal(Scene, S.Index, common)));
  }
  // The 16 and 8 pixels of padding match the width taken off the room the text was measured in.
  const OverlayBox at = PlaceLabel(text.width() + 16, text.height() + 8,
                                   Box(ToScreenLocal(Scene, S.Index, Scene.Window)), Box(area),
                                   keepClear, HandleSize);
  const QRectF box(at.X, at.Y, at.Width, at.Height);
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 0, 190));
  P.drawRoundedRect(box, 4, 4);
  P.setPen(QColor(255, 220, 190));
  P.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, numbers);
  return box;
}

}  // namespace

OverlayTexts PaintOverlay(QPainter& P, const OverlaySurface& Surface, const PlacingScene& Scene) {
  // With no desktop picture, Source composition makes the dimming replace the surface's pixels
  // instead of blending over what they held.
  if (!Surface.Desktop.isNull()) {
    P.drawPixmap(Surface.Bounds, Surface.Desktop);
  } else {
    P.setCompositionMode(QPainter::CompositionMode_Source);
  }
  P.fillRect(Surface.Bounds, Dimming);
  P.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Everything else is drawn in the screen's device pixels, so that a frame one pixel
  // further lies one pixel further whatever the scale.
  P.scale(1 / Surface.Ratio, 1 / Surface.Ratio);
  const QRectF area = DeviceArea(Surface, Scene);
  if (Surface.Index == Scene.MaximizedScreen) {
    P.fillRect(area, QColor(WindowColour.red(), WindowColour.green(), WindowColour.blue(), 70));
    P.setPen(QPen(WindowColour, 6));
    P.drawRect(area.adjusted(3, 3, -3, -3));
  }
  PaintGuides(P, Surface, Scene);
  PaintFrame(P, Surface, Scene);
  const std::vector<OverlayBox> texts = PaintIdentity(P, Surface, Scene);
  OverlayTexts drawn;
  for (const OverlayBox& t : texts) drawn.Screen.push_back(QRectF(t.X, t.Y, t.Width, t.Height));
  // One overlay shows the numbers (and the clones of its screen, stacked with it).
  const int label = Scene.LabelScreen;
  const int count = static_cast<int>(Scene.Screens.size());
  // The numbers go on the label screen and on every screen whose geometry equals it, so stacked
  // clones show the same.
  if (label >= 0 && label < count && Surface.Index < count &&
      Scene.Screens[label].Geometry == Scene.Screens[Surface.Index].Geometry)
    drawn.Numbers = PaintNumbers(P, Surface, Scene, texts);
  return drawn;
}
