// Watches one file by its name through inotify, as another program may change it: written
// in place, replaced by a rename, deleted and created again, its folder removed and made
// again. Reports come after a burst of changes has settled, at most a few times a second.
// Nothing polls: while nothing happens to the file, nothing wakes the program.
#ifndef OKNO_EDITOR_WATCH_FILE_WATCH_H
#define OKNO_EDITOR_WATCH_FILE_WATCH_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/files/unique_fd.h"

class QSocketNotifier;

class FileWatch : public QObject {
  Q_OBJECT
 public:
  // Starts watching FileName (an absolute name): the file itself (through symbolic links)
  // and the entries of that name in its folder, or, while the folder is missing, the
  // nearest folder above it that exists; and every folder and link on the way for its
  // own move or end, so that the watch always follows the file that is at the name now.
  explicit FileWatch(const std::string& FileName, QObject* Parent = nullptr);
  ~FileWatch() override;

  // False when the system gave no inotify instance (its limits reached): then nothing is
  // reported.
  bool Active() const { return inotify.Get() >= 0; }

  const std::string& FileName() const { return fileName; }

  // Whether a report is scheduled: a change has been seen and not yet reported.
  bool Pending() const { return timer.isActive(); }

 signals:
  // The file may have changed: read it again. Emitted once for a burst of changes.
  void Changed();

 private:
  // Reads the pending inotify events; when one concerns the file, renews the watches and
  // schedules the report.
  void ReadEvents();
  // Puts the watches on the file, its folder (or the nearest existing folder above) and
  // the folders and links on the way as they are now, and removes the watches left on
  // files or folders no longer there.
  void Arm();
  // Schedules Changed after the current burst (ReadDelayMs).
  void Schedule();
  void Report();

  std::string fileName;
  UniqueFd inotify;
  QSocketNotifier* notifier = nullptr;
  QTimer timer;
  QElapsedTimer clock;
  qint64 firstUnread = -1;
  qint64 lastReport = -1;
  int fileWatch = -1;
  int folderWatch = -1;
  std::vector<int> watches;  // every watch held, those on the way included
  bool onOwnFolder = false;  // folderWatch is on the folder that holds the file's name
  std::string awaitedName;   // the name in folderWatch's folder that leads to the file
};

#endif  // OKNO_EDITOR_WATCH_FILE_WATCH_H
