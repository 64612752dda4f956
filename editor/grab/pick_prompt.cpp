/*
 * A word-wrapped, plain-text label shown as a popup in tooltip colours over its window. Open sizes
 * and centres it, and its mouse and key handlers turn presses into the Clicked and Cancelled
 * signals.
 */
#include "editor/grab/pick_prompt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

PickPrompt::PickPrompt(const QString& Text, QWidget* Over)
    : QLabel(Text, Over, Qt::Popup), over(Over) {
  // Closing deletes the prompt, so no pointer to it may be used once it has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(8);
  setFont(Over->font());
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setAutoFillBackground(true);
  setCursor(Qt::CrossCursor);
}

void PickPrompt::Open() {
  const QRect area = over->geometry();
  // An Over 600 pixels wide gives a width of 560; below 240 the width stays 200, centred for
  // example 10 pixels in from the left edge of a 220-wide Over.
  const int width = std::max(200, area.width() - 40);
  resize(width, heightForWidth(width));
  move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height()) / 2);
  show();
  activateWindow();
  setFocus();
}

void PickPrompt::mousePressEvent(QMouseEvent* Event) {
  // Every press is accepted, so other buttons do nothing and no press reaches a widget below.
  Event->accept();
  if (Event->button() == Qt::LeftButton) {
    emit Clicked();
  } else if (Event->button() == Qt::RightButton) {
    emit Cancelled();
    close();
  }
}

void PickPrompt::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    Event->accept();
    emit Cancelled();
    close();
    return;
  }
  QLabel::keyPressEvent(Event);
}
