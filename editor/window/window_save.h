// How the settings window runs a save: on a thread of its own, one at a time, so that
// the window keeps painting and taking input while another program holds the settings
// file's lock; the outcome comes back to the window's thread, where the failures that
// the window explains in its own words are raised again with a Polish message.
#ifndef OKNO_EDITOR_WINDOW_WINDOW_SAVE_H
#define OKNO_EDITOR_WINDOW_WINDOW_SAVE_H

#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

// A failed or half-failed save, in the window's words; the error of the settings file is
// nested in it (std::rethrow_if_nested).
class ESaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the window's saves off its thread, one at a time. While a save has run for a
// moment (another program holds the file's lock), the busy cursor shows.
class WindowSave : public QObject {
  Q_OBJECT
 public:
  // Called on the window's thread once a save has ended: Error is null when it
  // succeeded.
  using Outcome = std::function<void(std::exception_ptr Error)>;

  explicit WindowSave(QObject* Parent = nullptr);
  // Waits for a running save; its outcome is then dropped.
  ~WindowSave() override;

  // Starts Save on the save thread and returns true; Done gets its outcome later, from
  // the event loop or from Finish. Returns false at once, starting nothing, while a save
  // runs or its outcome is being handled.
  bool Start(std::function<void()> Save, Outcome Done);
  // Whether a save runs or its outcome is being handled.
  bool Running() const { return running; }
  // Waits for the running save to end and hands its outcome to its Done before
  // returning; nothing when no save runs.
  void Finish();

 private:
  // Takes the ended save's outcome to its Done, once.
  void Deliver();

  std::thread worker;
  std::exception_ptr error;  // written by the worker before it ends
  Outcome done;
  QTimer busyDelay;
  bool busy = false;
  bool running = false;
};

// Whether a save that ended with Error (null: none) put the values in place: it
// succeeded, or only the flush of the file's folder failed afterwards.
bool ValuesSaved(std::exception_ptr Error);

// Raises what a failed save of the settings file FileName (its error Error) says in
// the window: ESaveError with a Polish message when another program held the file's
// lock (nothing was saved) or when the values were saved but the disk reported an error
// while flushing the folder; other errors unchanged.
[[noreturn]] void RaiseSaveError(const std::string& FileName, std::exception_ptr Error);

// Returns the Polish message for a save that another program's lock on FileName stopped.
std::string FileLockedMessage(const std::string& FileName);

// Returns the Polish message for a save of FileName whose folder could not be flushed.
std::string FolderFlushMessage(const std::string& FileName);

#endif  // OKNO_EDITOR_WINDOW_WINDOW_SAVE_H
