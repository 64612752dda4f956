// How the settings window runs a save: while another program holds the settings file's
// lock, the window keeps painting and a second save is not started; the failures that
// the window explains in its own words are raised again with a Polish message.
#ifndef OKNO_EDITOR_WINDOW_WINDOW_SAVE_H
#define OKNO_EDITOR_WINDOW_WINDOW_SAVE_H

#include <functional>
#include <stdexcept>
#include <string>

// A failed or half-failed save, in the window's words; the error of the settings file is
// nested in it (std::rethrow_if_nested).
class ESaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs Save, a save of the settings file FileName. While the save waits for another
// program's lock on the file, the window's events other than the user's input are handled
// (it repaints, its timers run) and the busy cursor shows; the user's input is handled once
// the save has ended. A call while a save runs returns false at once, saving nothing;
// otherwise returns true once Save has succeeded. Raises ESaveError with a
// Polish message when another program held the file's lock (nothing was saved) or when
// the values were saved but the disk reported an error while flushing the folder; other
// errors pass unchanged.
bool RunWindowSave(const std::string& FileName, const std::function<void()>& Save);

// Returns the Polish message for a save that another program's lock on FileName stopped.
std::string FileLockedMessage(const std::string& FileName);

// Returns the Polish message for a save of FileName whose folder could not be flushed.
std::string FolderFlushMessage(const std::string& FileName);

#endif  // OKNO_EDITOR_WINDOW_WINDOW_SAVE_H
