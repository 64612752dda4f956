// Helpers of tests that need other processes: running a piece of the test in a child
// process (as an ordinary user where asked) and getting its report back.
#ifndef OKNO_TESTS_SUPPORT_CHILD_PROCESS_H
#define OKNO_TESTS_SUPPORT_CHILD_PROCESS_H

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

// The ordinary user the permission cases run as.
constexpr uid_t NobodyUid = 65534;
constexpr gid_t NobodyGid = 65534;

// Runs Body in a child process and returns what it returned. With a user Uid, the child
// first drops every privilege to that user, with the group Gid and the user's other groups
// of the user database; returns nothing when it cannot (the test is not run as root).
inline std::optional<std::string> InChildAs(std::optional<uid_t> uid, gid_t gid,
                                            const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(fds[0]);
    std::string report = "\x01unavailable";
    const passwd* user = uid ? getpwuid(*uid) : nullptr;
    if (!uid || ((user ? initgroups(user->pw_name, gid) : setgroups(0, nullptr)) == 0 &&
                 setresgid(gid, gid, gid) == 0 && setresuid(*uid, *uid, *uid) == 0)) {
      try {
        report = body();
      } catch (const std::exception& e) {
        report = std::string("raised: ") + e.what();
      }
    }
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (report == "\x01unavailable") return std::nullopt;
  return report;
}

// Runs Body in a child process as InChildAs does, as the user nobody with AsNobody.
inline std::optional<std::string> InChild(const std::function<std::string()>& body,
                                          bool asNobody = false) {
  return InChildAs(asNobody ? std::optional<uid_t>(NobodyUid) : std::nullopt, NobodyGid, body);
}

// A child process, killed (SIGKILL) and waited for when the guard goes unless it has
// been waited for already, so that no path out of a test leaves it running.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t Pid) : pid(Pid) {}
  ChildGuard(ChildGuard&& Other) noexcept : pid(Other.pid) { Other.pid = -1; }
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;
  ~ChildGuard() { Kill(); }

  pid_t Pid() const { return pid; }

  // Waits for the child to end; returns its exit status, or -signal when a signal ended
  // it (-1000 when there is no child to wait for).
  int Wait() {
    if (pid <= 0) return -1000;
    int status = 0;
    const pid_t waited = waitpid(pid, &status, 0);
    pid = -1;
    if (waited <= 0) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  // Kills the child and waits for it; returns what Wait returns.
  int Kill() {
    if (pid > 0) kill(pid, SIGKILL);
    return Wait();
  }

 private:
  pid_t pid;
};

// Starts Body in a child process, which ends when Body returns, and returns its guard.
inline ChildGuard StartChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  return ChildGuard(child);
}

#endif  // OKNO_TESTS_SUPPORT_CHILD_PROCESS_H
