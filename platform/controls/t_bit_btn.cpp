/*
 * A push button with a kind: SetKind picks its standard glyph and default role. Mouse clicks,
 * Return, Enter and unambiguous shortcuts all end in Clicked, which runs onClick through the
 * handler guard and, for bkClose, then closes the window.
 */
#include "platform/controls/t_bit_btn.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>
#include <QStyle>

#include "platform/controls/glyphs.h"
#include "platform/controls/handler_guard.h"

TBitBtn::TBitBtn(QWidget* Parent) : QPushButton(Parent) {
  connect(this, &QPushButton::clicked, this, &TBitBtn::Clicked);
}

void TBitBtn::SetKind(TBitBtnKind K) {
  kind = K;
  switch (K) {
    case bkOK:
      setIcon(StandardGlyph(this, QStyle::SP_DialogOkButton));
      defaultRole = true;
      setDefault(true);
      break;
    case bkClose:
      setIcon(StandardGlyph(this, QStyle::SP_DialogCloseButton));
      defaultRole = false;
      setDefault(false);
      break;
    case bkCustom:
      break;
  }
}

void TBitBtn::paintEvent(QPaintEvent* Event) {
  QPushButton::paintEvent(Event);
  if (!hasFocus()) return;
  // Two pixels of the highlight colour inside the button's edge, which every scale shows.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::Highlight), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 2, 2);
}

void TBitBtn::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    // Return and Enter click this button and are accepted here, so the key goes no further.
    click();
    Event->accept();
    return;
  }
  QPushButton::keyPressEvent(Event);
}

bool TBitBtn::event(QEvent* Event) {
  if (Event->type() == QEvent::Shortcut && isEnabled() &&
      !static_cast<QShortcutEvent*>(Event)->isAmbiguous()) {
    click();
    return true;
  }
  return QPushButton::event(Event);
}

void TBitBtn::Clicked() {
  // The handler may delete this button; the QPointer turns null then, and the window is left
  // alone.
  const QPointer<TBitBtn> self(this);
  if (onClick) InvokeHandler(onClick);
  if (self && kind == bkClose) window()->close();
}
