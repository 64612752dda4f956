/*
 * Builds a test executable whose only test object has no test slots.
 */
#include "platform_test_main.h"
class Placeholder : public QObject {
  Q_OBJECT
};
OKNO_WIDGET_TEST_MAIN(Placeholder)
#include "t_controls_test.moc"
