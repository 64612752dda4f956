// The program entry: starts the application, creates the settings window and runs the
// message loop until the window has closed.
#include <QIcon>

#include "editor/okno_tarnel_u.h"
#include "platform/t_application.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  QCoreApplication::setApplicationVersion(QStringLiteral(OKNO_VERSION));
  QApplication::setWindowIcon(QIcon(":/okno/okno_tarnel.png"));
  Application->CreateForm(Form1);
  return Application->Run();
}
