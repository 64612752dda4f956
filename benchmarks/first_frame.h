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

class FirstFrameWatcher : public QObject {
 public:
  // Watches Window's paint events; Extra is printed after the two figures.
  explicit FirstFrameWatcher(QWidget* Window, long long Extra = 0) : extra(Extra) {
    Window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !seen) {
      seen = true;
      // Runs once the paint event (and the flush that follows it) has been handled.
      QTimer::singleShot(0, [this] {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec, usage.ru_maxrss,
                    extra);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  bool seen = false;
  long long extra;
};

inline long long MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

#endif  // OKNO_BENCHMARKS_FIRST_FRAME_H
