// A small live map of the user's screens with the companion's window drawn on it.
#ifndef OKNO_EDITOR_PREVIEW_SCREEN_MAP_H
#define OKNO_EDITOR_PREVIEW_SCREEN_MAP_H

#include <QStringList>
#include <QWidget>
#include <vector>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/landing_rules.h"
#include "editor/preview/map_layout.h"

class ScreenMap : public QWidget {
  Q_OBJECT
 public:
  explicit ScreenMap(QWidget* Parent = nullptr);

  // Shows Window on Screens and says in the accessible description where it lands.
  void SetPlacement(const std::vector<ScreenInfo>& Screens, const CompanionWindow& Window);

  // What the map draws at its present size.
  const MapDrawing& Drawing() const { return drawing; }

  // The numbers a screen of the drawing carries ("2", or "1|2" for clones), and whether
  // the map has room to show them.
  static QString NumbersText(const MapScreen& Screen);
  bool ShowsNumbers(const MapScreen& Screen) const;

  // The two lines of the caption beside the map, and the area they are drawn in: as wide
  // as the longer line needs in the map's font, and never narrower than the default.
  QStringList CaptionLines() const;
  QRect CaptionArea() const;

  QSize sizeHint() const override;

 signals:
  // The user dragged the window to Left, Top on the map (its edges snapped to the
  // screens' edges near them, unless Shift is held); Escape during the drag gives back
  // the place it started from.
  void WindowDragged(std::int64_t Left, std::int64_t Top);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  void Relayout();

  // The width of the part of the widget left of the caption, where the screens are drawn:
  // what the caption's text leaves.
  int NeededDrawingWidth() const;
  // The side of the smallest screen that can show its number.
  int NumberSize() const;

  std::vector<ScreenInfo> screens;
  CompanionWindow window;
  QString caption;
  MapDrawing drawing;

  // A drag of the window on the map: where it began, and the map's scale then (kept, so
  // that the view widening under the drag does not change its speed).
  void EndDrag();
  bool dragging = false;
  QPointF pressAt;
  double dragScale = 0;
  std::int64_t startLeft = 0;
  std::int64_t startTop = 0;
  int drawingWidth = 0;  // NeededDrawingWidth() as of the last layout
};

#endif  // OKNO_EDITOR_PREVIEW_SCREEN_MAP_H
