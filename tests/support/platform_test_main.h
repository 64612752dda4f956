// The main of a widget test: the application object exists for the whole run, as in the
// program, so handler errors reach its error box.
#ifndef OKNO_TESTS_SUPPORT_PLATFORM_TEST_MAIN_H
#define OKNO_TESTS_SUPPORT_PLATFORM_TEST_MAIN_H

#include <QTest>

#include "platform/controls/t_application.h"

// Runs the Qt Test class TestClass with the application object made from argc and argv.
template <class TestClass>
int RunWithApplication(int argc, char** argv) {
  TApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  TestClass test;
  return QTest::qExec(&test, argc, argv);
}

#define OKNO_WIDGET_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) { return RunWithApplication<TestClass>(argc, argv); }

#endif  // OKNO_TESTS_SUPPORT_PLATFORM_TEST_MAIN_H
