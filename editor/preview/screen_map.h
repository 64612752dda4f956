// A small live map of the user's screens with the companion's window drawn on it.
#ifndef OKNO_EDITOR_PREVIEW_SCREEN_MAP_H
#define OKNO_EDITOR_PREVIEW_SCREEN_MAP_H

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

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Relayout();

  // The part of the widget left of the caption, where the screens are drawn.
  int DrawingWidth() const;

  std::vector<ScreenInfo> screens;
  CompanionWindow window;
  QString caption;
  MapDrawing drawing;
};

#endif  // OKNO_EDITOR_PREVIEW_SCREEN_MAP_H
