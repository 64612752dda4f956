// Reports when a window has painted its first frame: prints the monotonic clock in
// nanoseconds and the peak resident memory in KiB on one line, then quits the loop.
#ifndef OKNO_BENCHMARKS_FIRST_FRAME_H
#define OKNO_BENCHMARKS_FIRST_FRAME_H

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

inline long long MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Prints the clock, the peak resident memory and Extra on one line, and quits the loop.
inline void ReportAndQuit(long long Extra) {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%lld %ld %lld\n", MonotonicNs(), usage.ru_maxrss, Extra);
  std::fflush(stdout);
  QCoreApplication::exit(0);
}

class FirstFrameWatcher : public QObject {
 public:
  // Watches Window's paint events; Extra is printed after the two figures. With Then,
  // runs Then instead of reporting, once the first frame is out.
  explicit FirstFrameWatcher(QWidget* Window, long long Extra = 0, std::function<void()> Then = {})
      : extra(Extra), then(std::move(Then)) {
    Window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !seen) {
      seen = true;
      // Runs once the paint event (and the flush that follows it) has been handled.
      QTimer::singleShot(0, [this] {
        if (then)
          then();
        else
          ReportAndQuit(extra);
      });
    }
    return false;
  }

 private:
  bool seen = false;
  long long extra;
  std::function<void()> then;
};

#endif  // OKNO_BENCHMARKS_FIRST_FRAME_H
