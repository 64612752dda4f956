#include "editor/window/window_save.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <exception>

#include "platform/files/fail.h"
#include "platform/files/file_lock.h"
#include "platform/profile/ini_file.h"

namespace {

bool saving = false;

// True when E was caused by another program's lock on the file.
bool CausedByLock(const std::exception& e) {
  try {
    std::rethrow_if_nested(e);
  } catch (const FileLockedError&) {
    return true;
  } catch (...) {
  }
  return false;
}

// For the time of one save: the lock wait handles the window's events, and the save
// counts as running.
class SaveScope {
 public:
  SaveScope() {
    saving = true;
    before = SetLockWaitPause([this](int ms) {
      if (!busy) {
        QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        busy = true;
      }
      QEventLoop loop;
      QTimer::singleShot(ms, &loop, &QEventLoop::quit);
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    });
  }
  ~SaveScope() {
    SetLockWaitPause(std::move(before));
    if (busy) QApplication::restoreOverrideCursor();
    saving = false;
  }
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;

 private:
  LockWaitPause before;
  bool busy = false;
};

}  // namespace

std::string FileLockedMessage(const std::string& FileName) {
  return "Plik " + FileName +
         " jest zablokowany przez inny program; wartości nie zostały zapisane. Spróbuj "
         "ponownie za chwilę.";
}

std::string FolderFlushMessage(const std::string& FileName) {
  return "Wartości zostały zapisane w pliku " + FileName +
         ", ale dysk zgłosił błąd przy utrwalaniu folderu, więc zmiana może nie przetrwać "
         "awarii systemu.";
}

bool RunWindowSave(const std::string& FileName, const std::function<void()>& Save) {
  if (saving) return false;
  const SaveScope scope;
  try {
    Save();
  } catch (const EIniFileFlushError&) {
    std::throw_with_nested(ESaveError(FolderFlushMessage(FileName)));
  } catch (const EIniFileException& e) {
    if (!CausedByLock(e)) throw;
    std::throw_with_nested(ESaveError(FileLockedMessage(FileName)));
  }
  return true;
}
