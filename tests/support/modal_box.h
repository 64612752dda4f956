// Records the modal message box that an action shows, and closes it with its OK button,
// so that tests can check what a user would have seen in the error box.
#ifndef OKNO_TESTS_SUPPORT_MODAL_BOX_H
#define OKNO_TESTS_SUPPORT_MODAL_BOX_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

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

// Runs Trigger and records the modal message box it shows, closing it with OK.
inline SeenBox WatchModalBox(const std::function<void()>& Trigger) {
  SeenBox seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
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
  poll.start();
  Trigger();
  poll.stop();
  return seen;
}

#endif  // OKNO_TESTS_SUPPORT_MODAL_BOX_H
