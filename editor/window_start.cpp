#include "editor/window_start.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdio>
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
// While the guard lives, standard error goes to Captured, and the real one is kept as
// RealStderr (-1 when it could not be diverted).
int realStderr = -1;
int captured = -1;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    WriteAll(realStderr >= 0 ? realStderr : STDERR_FILENO, failureText.data(), failureText.size());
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
  // The display libraries write their own complaints (a refused authorization, a missing
  // XDG_RUNTIME_DIR) straight to standard error: they are held back too.
  std::fflush(stderr);
  captured = memfd_create("okno-start-messages", MFD_CLOEXEC);
  realStderr = captured >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
  if (realStderr < 0 || dup2(captured, STDERR_FILENO) < 0) {
    if (realStderr >= 0) close(realStderr);
    if (captured >= 0) close(captured);
    realStderr = captured = -1;
  }
}

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(previous);
  if (realStderr >= 0) {
    std::fflush(stderr);
    dup2(realStderr, STDERR_FILENO);
    close(realStderr);
    realStderr = -1;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t n = pread(captured, buffer, sizeof buffer, at);
      if (n <= 0) break;
      WriteAll(STDERR_FILENO, buffer, size_t(n));
      at += n;
    }
    close(captured);
    captured = -1;
  }
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                     m.function.isNull() ? nullptr : m.function.constData(),
                                     m.category.isNull() ? nullptr : m.category.constData());
    previous(m.type, context, m.text);
  }
  held.clear();
}
