#include "platform/controls/t_form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

#include "platform/controls/handler_guard.h"
#include "platform/controls/t_bit_btn.h"

namespace {

// A form shown as a top-level window is presented to screen readers as a window (a frame
// on the desktop's accessibility bus), not as the filler a plain widget would be.
QAccessibleInterface* FormAccessible(const QString&, QObject* Object) {
  TForm* form = qobject_cast<TForm*>(Object);
  if (form && form->isWindow()) return new QAccessibleWidget(form, QAccessible::Window);
  return nullptr;
}

}  // namespace

TForm::TForm(QWidget* Parent) : QWidget(Parent) {
  static const bool accessibleAsWindow = (QAccessible::installFactory(FormAccessible), true);
  Q_UNUSED(accessibleAsWindow);
  QPalette pal = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    pal.setBrush(group, QPalette::Window, pal.brush(group, QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  followFocus = connect(qApp, &QApplication::focusChanged, this, &TForm::FollowFocus);
}

// The focus moves while the base class takes the controls down; by then this is no form.
TForm::~TForm() { disconnect(followFocus); }

void TForm::FollowFocus(QWidget*, QWidget* Now) {
  if (!Now || Now->window() != this) return;
  QPushButton* focused = qobject_cast<QPushButton*>(Now);
  TBitBtn* home = DefaultButton();
  const auto buttons = findChildren<QPushButton*>();
  for (QPushButton* button : buttons) {
    if (button->window() == this) button->setDefault(focused ? button == focused : button == home);
  }
}

void TForm::DoCreate() {
  InvokeHandler([this] { FormCreate(); });
}

TBitBtn* TForm::DefaultButton() const {
  const auto buttons = findChildren<TBitBtn*>();
  for (TBitBtn* button : buttons) {
    if (button->window() == this && button->Default() && button->isVisible() && button->isEnabled())
      return button;
  }
  return nullptr;
}

void TForm::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() != Qt::Key_Return && Event->key() != Qt::Key_Enter) {
    QWidget::keyPressEvent(Event);
    return;
  }
  QPushButton* target = qobject_cast<QPushButton*>(focusWidget());
  if (!target) target = DefaultButton();
  if (!target) {
    Event->ignore();
    return;
  }
  Event->accept();
  target->click();
}
