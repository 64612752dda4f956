/*
 * Shows a failed start in the error box, or asks which candidate to use when several exist, and
 * tells the caller whether to open the window or exit with a status.
 */
#include "editor/wine/window_target.h"

#include <stdexcept>

#include "editor/wine/file_choice_dialog.h"
#include "platform/controls/t_application.h"

std::optional<int> FinishWindowTarget(const TargetStart& Start) {
  if (Start.Status != 0) {
    std::string message = Start.Message;
    const std::string lead = "okno_tarnel: ";
    // The command-line lead "okno_tarnel: " and any trailing newlines are stripped so the message
    // reads cleanly in the error box.
    if (message.compare(0, lead.size(), lead) == 0) message.erase(0, lead.size());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    Application->ShowException(std::runtime_error(message));
    return Start.Status;
  }
  if (Start.Choice.Source != TargetSource::Several) return std::nullopt;
  const auto chosen = AskWhichFile(Start.Choice.Candidates);
  if (!chosen) return 0;
  UseCandidate(*chosen);
  return std::nullopt;
}
