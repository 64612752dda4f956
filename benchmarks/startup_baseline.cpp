// A bare Qt Widgets window with the same kinds and number of controls as the settings
// window (six labels, four spin boxes, three buttons with icons, one list), placed and
// sized alike: the yardstick for the settings window's start-up time and memory.
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include "benchmarks/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(":/okno/okno_tarnel.png"));
  QWidget window;
  window.setWindowTitle("Okno pakietu Tarnel FB");
  window.resize(534, 243);
  QFont font = window.font();
  font.setFamilies({"Tahoma", "Liberation Sans", "Arimo", "DejaVu Sans"});
  font.setPixelSize(12);
  window.setFont(font);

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
  auto close = new QPushButton(window.style()->standardIcon(QStyle::SP_DialogCloseButton),
                               "&Zamknij", &window);
  close->setGeometry(357, 23, 120, 25);
  auto save =
      new QPushButton(window.style()->standardIcon(QStyle::SP_DialogOkButton), "Zapisz", &window);
  save->setGeometry(357, 91, 120, 25);
  auto restore = new QPushButton(QIcon(":/okno/restore_glyph.png"),
                                 QString::fromUtf8("&Przywróć domyślne"), &window);
  restore->setGeometry(357, 155, 169, 25);
  auto state = new QComboBox(&window);
  state->addItems({"Normal", "Minimized", "Maximized"});
  state->setGeometry(40, 193, 145, 22);

  FirstFrameWatcher watcher(&window);
  window.show();
  return app.exec();
}
