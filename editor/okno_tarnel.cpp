// The program entry: answers --version and --help, refuses to start without a display,
// then starts the application, creates the settings window and runs the message loop
// until the window has closed.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/command_line.h"
#include "editor/okno_tarnel_u.h"
#include "editor/window_settings.h"
#include "platform/controls/glyphs.h"
#include "platform/controls/t_application.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (ChooseStartAction(args, DisplayVariablesNow())) {
    case StartAction::ShowVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case StartAction::ShowHelp:
      std::fputs(HelpText(TargetIniFileName()).c_str(), stdout);
      return 0;
    case StartAction::NoDisplay:
      std::fputs(NoDisplayText().c_str(), stderr);
      return 1;
    case StartAction::RunWindow:
      break;
  }

  TApplication app(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  QCoreApplication::setApplicationVersion(QStringLiteral(OKNO_VERSION));
  // Desktops find the window's menu entry (and its icon) by this name; on Wayland it is
  // the window's application id.
  QGuiApplication::setDesktopFileName(QStringLiteral("pl.brelmok.okno_tarnel"));
  QApplication::setWindowIcon(PngIcon({":/okno/okno_tarnel.png"}));
  Application->CreateForm(Form1);
  return Application->Run();
}
