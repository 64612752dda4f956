// The yardstick for the settings window's start-up time and memory: a plain Qt Widgets
// window with the same controls (six labels, four spin boxes, three buttons, one list),
// placed and sized alike, in the application's default font and style, with no window
// icon and no button icons or glyphs. It is what the toolkit needs at the least to show
// such a window.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Okno pakietu Tarnel FB");
  window.resize(534, 243);

  const struct {
    int x, y, w;
    const char* text;
  } labels[] = {{40, 39, 54, "Szerokość"}, {176, 39, 54, "Wysokość"},  {271, 134, 31, "pikseli"},
                {40, 114, 49, "Od lewej"}, {176, 114, 48, "Od  góry"}, {40, 176, 55, "Stan okna"}};
  for (const auto& l : labels)
    (new QLabel(QString::fromUtf8(l.text), &window))->setGeometry(l.x, l.y, l.w, 14);
  const QPoint spins[] = {{40, 60}, {176, 60}, {40, 131}, {176, 131}};
  for (const auto& p : spins) {
    auto spin = new QSpinBox(&window);
    spin->setRange(-2147483647, 2147483647);
    spin->setGeometry(p.x(), p.y(), 89, 23);
  }
  (new QPushButton("&Zamknij", &window))->setGeometry(357, 23, 120, 25);
  auto save = new QPushButton("Zapisz", &window);
  save->setGeometry(357, 91, 120, 25);
  save->setDefault(true);
  (new QPushButton(QString::fromUtf8("&Przywróć domyślne"), &window))
      ->setGeometry(357, 155, 169, 25);
  auto state = new QComboBox(&window);
  state->addItems({"Normal", "Minimized", "Maximized"});
  state->setGeometry(40, 193, 145, 22);

  FirstFrameWatcher watcher(&window);
  window.show();
  return app.exec();
}
