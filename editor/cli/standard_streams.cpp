/*
 * Keeps descriptors 0 to 2 in their places at startup, writes results to standard output and
 * messages to standard error, and reports a failed output write in Polish through SystemErrorText.
 */
#include "editor/cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "editor/cli/error_texts.h"

void ReserveStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    // Only a closed descriptor is replaced, one for which F_GETFD fails with EBADF; open takes the
    // lowest free number, which is normally fd itself.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

int PrintResult(const std::string& Text) {
  // errno is cleared so that only a failure of this write or flush is reported; EIO is named when
  // neither of them set it.
  errno = 0;
  const bool written = std::fwrite(Text.data(), 1, Text.size(), stdout) == Text.size();
  const int writeError = errno;
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return 0;
  const int error = errno != 0 ? errno : writeError != 0 ? writeError : EIO;
  PrintMessage("okno_tarnel: błąd zapisu na standardowe wyjście: " + SystemErrorText(error) + "\n");
  return 1;
}

void PrintMessage(const std::string& Text) {
  if (Text.empty()) return;
  std::fwrite(Text.data(), 1, Text.size(), stderr);
  std::fflush(stderr);
}
