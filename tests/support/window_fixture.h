// The settings window opened as the program opens it, over a configuration folder of the
// test's own, for the Qt Test suites of the window.
#ifndef OKNO_TESTS_SUPPORT_WINDOW_FIXTURE_H
#define OKNO_TESTS_SUPPORT_WINDOW_FIXTURE_H

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "editor/window/okno_tarnel_u.h"
#include "platform/controls/t_spin_edit.h"
#include "support/env.h"

class WindowFixture {
 protected:
  // Makes a new empty configuration folder and points XDG_CONFIG_HOME at it until
  // TearDown.
  void SetUpConfig() {
    config = std::make_unique<QTemporaryDir>();
    QVERIFY(config->isValid());
    configEnv.emplace();
    configEnv->Set("XDG_CONFIG_HOME", config->path().toUtf8().constData());
  }

  // Closes the window, removes the configuration folder and puts XDG_CONFIG_HOME back.
  void TearDown() {
    form.reset();
    config.reset();
    configEnv.reset();
  }

  // Opens the window as the program does at start: built, filled from the file, shown.
  void Start() {
    form = std::make_unique<TForm1>();
    form->DoCreate();
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }

  // Clicks Button and, where that started a save, waits for it to end and show its
  // outcome.
  void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    if (form) form->WaitForSave();
  }

  // Replaces a field's text by typing, as a user selecting all and typing over it.
  static void TypeInto(TSpinEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Delete);
    } else {
      QTest::keyClicks(field, text);
    }
  }

  std::unique_ptr<QTemporaryDir> config;
  std::optional<ScopedEnv> configEnv;
  std::unique_ptr<TForm1> form;
};

#endif  // OKNO_TESTS_SUPPORT_WINDOW_FIXTURE_H
