// Helpers for tests that open modal boxes and dialogs: act on the next modal dialog from
// the event loop, read what it shows (a message box's title, text, icon and buttons, or a
// dialog's caption, message and buttons), click one of its buttons, and keep the offscreen
// platform's notes about dialogs out of the test output.
#ifndef OKNO_TESTS_SUPPORT_MODAL_BOX_H
#define OKNO_TESTS_SUPPORT_MODAL_BOX_H

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

// Calls Act with the next modal dialog that is shown (other than Except), from the event
// loop. Act must close the dialog. The watch lasts until a dialog has appeared or the
// returned timer is deleted.
inline QPointer<QTimer> OnNextModal(std::function<void(QWidget*)> Act, QWidget* Except = nullptr) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, Act, Except] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == Except || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    Act(dialog);
  });
  timer->start(10);
  return timer;
}

// Runs Trigger, which may show a modal dialog, and calls Act with the first one shown
// (other than Except; Act must close it) for as long as Trigger runs. Returns when
// Trigger has returned; Act is not called when no dialog showed.
inline void WhileWatching(const std::function<void()>& Trigger, std::function<void(QWidget*)> Act,
                          QWidget* Except = nullptr) {
  QPointer<QTimer> watch = OnNextModal(std::move(Act), Except);
  Trigger();
  delete watch.data();
}

// What the error box (a message box) showed.
struct SeenBox {
  bool shown = false;
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString okText;
  QWidget* parent = nullptr;
};

// Runs Trigger and records the modal message box it shows, closing it with OK. A modal
// dialog that is no message box is closed and not recorded.
inline SeenBox WatchModalBox(const std::function<void()>& Trigger) {
  SeenBox seen;
  WhileWatching(Trigger, [&seen](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) {
      dialog->close();
      return;
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    seen = {true,
            box->windowTitle(),
            box->text(),
            box->textFormat(),
            box->icon(),
            box->standardButtons(),
            ok ? ok->text() : QString(),
            box->parentWidget()};
    if (ok) QTest::mouseClick(ok, Qt::LeftButton);
  });
  return seen;
}

// The visible buttons of Dialog, left to right.
inline QList<QAbstractButton*> ButtonsOf(QWidget* Dialog) {
  QList<QAbstractButton*> buttons;
  for (auto* button : Dialog->findChildren<QAbstractButton*>()) {
    if (button->isVisible()) buttons << button;
  }
  std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
    return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
  });
  return buttons;
}

inline QStringList ButtonTexts(QWidget* Dialog) {
  QStringList texts;
  for (auto* button : ButtonsOf(Dialog)) texts << button->text();
  return texts;
}

// Clicks the button of Dialog that shows Text; closes the dialog when there is none.
inline void ClickButton(QWidget* Dialog, const QString& Text) {
  for (auto* button : ButtonsOf(Dialog)) {
    if (button->text() == Text) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  Dialog->close();
}

// What a modal dialog showed: its caption, its message and its buttons, left to right.
struct SeenDialog {
  QString Caption;
  QString Message;
  QStringList Buttons;
};

// The message of a message box, or the text of the label named "Message".
inline QString MessageOf(QWidget* Dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(Dialog)) return box->text();
  auto* label = Dialog->findChild<QLabel*>(QStringLiteral("Message"));
  return label ? label->text() : QString();
}

// Runs Open, which shows a modal dialog; records what the dialog shows, then
// clicks the button showing Click. Returns what was seen.
inline SeenDialog OpenAndClick(const std::function<void()>& Open, const QString& Click) {
  SeenDialog seen;
  WhileWatching(Open, [&seen, Click](QWidget* dialog) {
    seen = {dialog->windowTitle(), MessageOf(dialog), ButtonTexts(dialog)};
    ClickButton(dialog, Click);
  });
  return seen;
}

inline QtMessageHandler& QtTestMessageHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

// Passes every message on to Qt Test except the offscreen platform's note that it cannot
// tell the window system about a dialog's fixed size.
inline void QuietMessages(QtMsgType Type, const QMessageLogContext& Context,
                          const QString& Message) {
  if (Message.contains(QLatin1String("does not support propagateSizeHints"))) return;
  if (QtTestMessageHandler()) QtTestMessageHandler()(Type, Context, Message);
}

// Installs QuietMessages in front of Qt Test's own handler; call it from initTestCase.
inline void InstallQuietMessages() {
  QtTestMessageHandler() = qInstallMessageHandler(QuietMessages);
}

#endif  // OKNO_TESTS_SUPPORT_MODAL_BOX_H
