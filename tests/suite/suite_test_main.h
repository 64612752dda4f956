// The main of a suite test: the application object exists, as the program has it, so the
// units (and so the suite start-up) have run when the tests start. LC_ALL is set first so
// that the number formats at start are known.
#ifndef OKNO_TESTS_SUITE_SUITE_TEST_MAIN_H
#define OKNO_TESTS_SUITE_SUITE_TEST_MAIN_H

#include "support/platform_test_main.h"

#define OKNO_SUITE_TEST_MAIN(TestClass)               \
  int main(int argc, char** argv) {                   \
    qputenv("LC_ALL", "en_US.UTF-8");                 \
    return RunWithApplication<TestClass>(argc, argv); \
  }

#endif  // OKNO_TESTS_SUITE_SUITE_TEST_MAIN_H
