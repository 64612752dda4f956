#include "editor/window_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <vector>

namespace {

// A message held back, with copies of what its context points to.
struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

std::string failureText;
std::vector<HeldMessage> held;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const ssize_t written = write(STDERR_FILENO, failureText.data(), failureText.size());
    static_cast<void>(written);
    _exit(1);
  }
  held.push_back(
      HeldMessage{type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

void AvoidSessionBusAutolaunch() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 &&
      S_ISSOCK(st.st_mode)) {
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

PlatformStartGuard::PlatformStartGuard(std::string FailureText) {
  failureText = std::move(FailureText);
  previous = qInstallMessageHandler(HoldOrFail);
}

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(previous);
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                     m.function.isNull() ? nullptr : m.function.constData(),
                                     m.category.isNull() ? nullptr : m.category.constData());
    previous(m.type, context, m.text);
  }
  held.clear();
}
