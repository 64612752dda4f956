// The line at the top of the settings window that names the settings file the window
// edits: the path (the home folder as "~") shortened in its middle to fit, the whole path
// and where it lies in the tooltip and in the accessible description.
#ifndef OKNO_EDITOR_WINE_FILE_LINE_H
#define OKNO_EDITOR_WINE_FILE_LINE_H

#include <QLabel>
#include <QString>
#include <string>

class FileLine : public QLabel {
  Q_OBJECT
 public:
  // Creates the line in the free strip above Parent's fields and buttons.
  explicit FileLine(QWidget* Parent);

  // Shows FileName; Place says where it lies ("prefiks Wine DIR", "poza Wine"; may be
  // empty).
  void Show(const std::string& FileName, const std::string& Place);

  // The whole text the line stands for: "Plik ustawień: PATH (PLACE)".
  QString FullText() const;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Elide();
  QString path;
  QString place;
};

#endif  // OKNO_EDITOR_WINE_FILE_LINE_H
