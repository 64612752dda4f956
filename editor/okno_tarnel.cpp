// The program entry: answers --version and --help, runs the administrator's commands
// without a window, refuses to start the window without a display, then starts the
// application, creates the settings window and runs the message loop until the window
// has closed.
#include <optional>
#include <string>
#include <vector>

#include "editor/cli/admin_commands.h"
#include "editor/cli/command_line.h"
#include "editor/cli/standard_streams.h"
#include "editor/settings/window_settings.h"
#include "editor/window/okno_tarnel_u.h"
#include "editor/window_start.h"
#include "editor/wine/target_start.h"
#include "editor/wine/window_target.h"
#include "platform/controls/glyphs.h"
#include "platform/controls/t_application.h"

int main(int argc, char** argv) {
  ReserveStandardStreams();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const DisplayVariables env = DisplayVariablesNow();
  const StartCommand command = ParseCommandLine(args, env);
  SetTargetIniFileName(command.File);
  switch (command.Action) {
    case StartAction::ShowVersion:
      return PrintResult(VersionText());
    case StartAction::ShowHelp:
      return PrintResult(HelpText(FindTargetIniFileName()));
    case StartAction::BadUsage:
      PrintMessage(command.Error);
      return 2;
    case StartAction::NoDisplay:
      PrintMessage(NoDisplayText());
      return 1;
    case StartAction::ShowTarget: {
      const TargetStart target = ReportTarget(command.File, command.WinePrefix);
      PrintMessage(target.Message);
      return target.Status != 0 ? target.Status : PrintResult(target.Output);
    }
    case StartAction::GetValues:
    case StartAction::SetValues:
    case StartAction::WriteDefaults: {
      const TargetStart target = StartWithTarget(command.File, command.WinePrefix, false);
      if (target.Status != 0) {
        PrintMessage(target.Message);
        return target.Status;
      }
      const AdminResult result = RunAdminCommand(command);
      PrintMessage(result.Message);
      if (result.Status != 0 || result.Output.empty()) return result.Status;
      return PrintResult(result.Output);
    }
    case StartAction::RunWindow:
      break;
  }

  const TargetStart target = StartWithTarget(command.File, command.WinePrefix, true);
  // The window's reads never write the file nor wait for its lock: a cut write is noted,
  // and put back by the next save.
  SetReadsPutBack(false);
  AvoidSessionBusAutolaunch();
  std::optional<PlatformStartGuard> guard(std::in_place, DeadDisplayText(args, env));
  TApplication app(argc, argv);
  guard.reset();
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  QCoreApplication::setApplicationVersion(QStringLiteral(OKNO_VERSION));
  // Desktops find the window's menu entry (and its icon) by this name; on Wayland it is
  // the window's application id.
  QGuiApplication::setDesktopFileName(QStringLiteral("pl.brelmok.okno_tarnel"));
  QApplication::setWindowIcon(PngIcon({":/okno/okno_tarnel.png"}));
  if (const auto status = FinishWindowTarget(target)) return *status;
  Application->CreateForm(Form1);
  return Application->Run();
}
