// Helpers for tests that open modal dialogs: act on the next modal dialog from the event
// loop, read what it shows, and run the test's main with the application object.
#ifndef OKNO_TESTS_SUITE_MODAL_WATCH_H
#define OKNO_TESTS_SUITE_MODAL_WATCH_H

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

#include "platform/controls/t_application.h"

// Calls Act with the next modal dialog that is shown (other than Except), from the event
// loop. Act must close the dialog. The watch stops when the returned timer is deleted, or
// when no dialog has appeared within five seconds.
inline QPointer<QTimer> OnNextModal(std::function<void(QWidget*)> Act, QWidget* Except = nullptr) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, Act, Except, waited = 0]() mutable {
    QWidget* dialog = QApplication::activeModalWidget();
    const bool ready = dialog && dialog != Except && dialog->isVisible();
    if (!ready && ++waited < 500) return;
    timer->stop();
    timer->deleteLater();
    if (ready) Act(dialog);
  });
  timer->start(10);
  return timer;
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
  QPointer<QTimer> watch = OnNextModal([&seen, Click](QWidget* dialog) {
    seen = {dialog->windowTitle(), MessageOf(dialog), ButtonTexts(dialog)};
    ClickButton(dialog, Click);
  });
  Open();
  delete watch.data();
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

// The main of a test that needs the application object, as the program has it: the
// units (and so the suite start-up) have run when the tests start. LC_ALL is set first so
// that the number formats at start are known.
#define OKNO_SUITE_TEST_MAIN(TestClass)             \
  int main(int argc, char** argv) {                 \
    qputenv("LC_ALL", "en_US.UTF-8");               \
    TApplication app(argc, argv);                   \
    QApplication::setQuitOnLastWindowClosed(false); \
    TestClass test;                                 \
    return QTest::qExec(&test, argc, argv);         \
  }

#endif  // OKNO_TESTS_SUITE_MODAL_WATCH_H
