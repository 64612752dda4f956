#include "editor/preview/screens.h"

#include <QGuiApplication>
#include <QScreen>

std::vector<ScreenInfo> CurrentScreens() {
  std::vector<ScreenInfo> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  const auto all = QGuiApplication::screens();
  for (const QScreen* s : all) {
    const QRect g = s->geometry();
    screens.push_back(
        {ScreenDesktopRect(g.x(), g.y(), g.width(), g.height(), s->devicePixelRatio()),
         s == primary});
  }
  return screens;
}
