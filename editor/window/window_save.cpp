/*
 * Runs one save at a time on worker, the thread that Start creates. The thread catches whatever
 * Save throws into error, then queues Deliver on this object's thread. Deliver, also called
 * directly by Finish, joins the thread and undoes the busy cursor if the 150 ms timer set it. It
 * then hands the error to done. running stays true until done returns, so Start refuses a new save
 * while the handler runs. ValuesSaved and RaiseSaveError then sort the exception: a failed folder
 * flush still counts as saved, and a flush failure or a lock error nested in an EIniFileException
 * becomes an ESaveError.
 */
#include "editor/window/window_save.h"

#include <QApplication>
#include <QCursor>
#include <chrono>

#include "platform/files/fail.h"
#include "platform/profile/ini_file.h"

namespace {

// How long a save runs before the busy cursor shows: an ordinary save ends well before,
// so the cursor does not flicker at every save.
constexpr std::chrono::milliseconds BusyDelay(150);

// True when E was caused by another program's lock on the file.
bool CausedByLock(const std::exception& e) {
  try {
    // This rethrows the nested exception if e carries one; otherwise it returns normally and the
    // result is false.
    std::rethrow_if_nested(e);
  } catch (const FileLockedError&) {
    return true;
  } catch (...) {
  }
  return false;
}

}  // namespace

WindowSave::WindowSave(QObject* Parent) : QObject(Parent) {
  busyDelay.setSingleShot(true);
  busyDelay.setInterval(BusyDelay);
  connect(&busyDelay, &QTimer::timeout, this, [this] {
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    busy = true;
  });
}

WindowSave::~WindowSave() {
  if (worker.joinable()) worker.join();
  if (busy) QApplication::restoreOverrideCursor();
}

bool WindowSave::Start(std::function<void()> Save, Outcome Done) {
  if (running) return false;
  running = true;
  done = std::move(Done);
  error = nullptr;
  busyDelay.start();
  worker = std::thread([this, save = std::move(Save)] {
    try {
      save();
    } catch (...) {
      error = std::current_exception();
    }
    QMetaObject::invokeMethod(this, &WindowSave::Deliver, Qt::QueuedConnection);
  });
  return true;
}

void WindowSave::Finish() {
  if (worker.joinable()) Deliver();
}

void WindowSave::Deliver() {
  // After Finish has delivered, the queued call still arrives; worker is already joined by then,
  // so it returns here.
  if (!worker.joinable()) return;
  worker.join();
  busyDelay.stop();
  if (busy) {
    QApplication::restoreOverrideCursor();
    busy = false;
  }
  const Outcome handle = std::move(done);
  done = nullptr;
  const std::exception_ptr failure = std::exchange(error, nullptr);
  handle(failure);
  // Cleared only after the handler returns, so a click during an error box it shows starts
  // nothing.
  running = false;
}

bool ValuesSaved(std::exception_ptr Error) {
  if (!Error) return true;
  try {
    std::rethrow_exception(Error);
  } catch (const EIniFileFlushError&) {
    return true;
  } catch (...) {
  }
  return false;
}

void RaiseSaveError(const std::string& FileName, std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const EIniFileFlushError&) {
    std::throw_with_nested(ESaveError(FolderFlushMessage(FileName)));
  } catch (const EIniFileException& e) {
    // Other EIniFileExceptions are rethrown unchanged, and exceptions of other types leave
    // rethrow_exception uncaught.
    if (!CausedByLock(e)) throw;
    std::throw_with_nested(ESaveError(FileLockedMessage(FileName)));
  }
}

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
