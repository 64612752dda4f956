/*
 * Carries out --get, --set and --defaults without a window. RunAdminCommand first checks that the
 * folder of a file named with --file is a folder. It then either reads the settings and turns them
 * into KEY=VALUE lines, or writes them through the same save the window uses. Every failure
 * becomes an AdminResult with status 1 and a Polish message built by Failure from the verb, the
 * file name and a reason. For a failed save, SaveFailureReason takes that reason from the
 * exception nested inside it.
 */
#include "editor/cli/admin_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>

#include "editor/cli/error_texts.h"
#include "editor/cli/key_value_pairs.h"
#include "editor/settings/window_settings.h"
#include "platform/files/fail.h"
#include "platform/files/read_whole_file.h"
#include "platform/profile/ini_file.h"

namespace {

// Every error result has the same shape: status 1, empty Output, and one message line with the
// "okno_tarnel: " prefix and a trailing line end, so the caller can print it as is.
AdminResult Failure(const std::string& verb, const std::string& fileName,
                    const std::string& reason) {
  return AdminResult{
      1, std::string(),
      "okno_tarnel: nie można " + verb + " pliku " + fileName + ": " + reason + "\n"};
}

// The reason nested in a failed save, in Polish.
std::string SaveFailureReason(const std::exception& error) {
  try {
    // rethrow_if_nested rethrows the inner cause only when error carries one. Otherwise it
    // returns, and the outer exception's own what() text is used.
    std::rethrow_if_nested(error);
  } catch (const FileLockedError&) {
    return "plik jest zablokowany przez inny program";
  } catch (const std::system_error& cause) {
    // The code's value is read as an errno number, so it goes through the same Polish table as
    // plain errno failures.
    return SystemErrorText(cause.code().value());
  } catch (const std::bad_alloc&) {
    return SystemErrorText(ENOMEM);
  } catch (...) {
  }
  // Also reached when the nested cause is of a type not listed above, because catch (...) swallows
  // it; the outer message then stands.
  return error.what();
}

// The reason the folder of a file named on the command line cannot hold it, or an empty
// string when it is a folder.
std::string FolderFault(const std::string& fileName) {
  const auto slash = fileName.rfind('/');
  // For example, "a.ini" gives ".", "/a.ini" gives "/" and "dir/sub/a.ini" gives "dir/sub".
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : fileName.substr(0, slash);
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as a folder. A missing folder gets a
  // message naming it; any other errno goes through the table.
  if (stat(folder.c_str(), &st) != 0) {
    return errno == ENOENT ? "brak katalogu " + folder : SystemErrorText(errno);
  }
  return S_ISDIR(st.st_mode) ? std::string() : folder + " nie jest katalogiem";
}

}  // namespace

AdminResult RunAdminCommand(const StartCommand& Command) {
  const bool get = Command.Action == StartAction::GetValues;
  const std::string verb = get ? "odczytać" : "zapisać";
  if (!Command.File.empty()) {
    // Checked before any read or write, and only for an explicit --file. The default names come
    // from FindTargetIniFileName or TargetIniFileName.
    const std::string fault = FolderFault(Command.File);
    if (!fault.empty()) return Failure(verb, Command.File, fault);
  }
  if (get) {
    const std::string fileName = Command.File.empty() ? FindTargetIniFileName() : Command.File;
    std::string bytes;
    const int error = ReadWholeFile(fileName, bytes, IniFileSizeLimit);
    // Only the error code of this read decides here. A missing file (ENOENT) is not a failure and
    // is passed on to ReadWindowSettings.
    if (error != 0 && error != ENOENT) return Failure(verb, fileName, SystemErrorText(error));
    ReadNote note = ReadNote::None;
    const WindowSettings values = ReadWindowSettings(fileName, &note);
    const std::string text = CutWriteNoteText(note, fileName);
    // The note becomes a prefixed standard-error line only when it has text. A clean read leaves
    // Message empty, and the status stays 0 either way.
    return AdminResult{0, SettingsLines(values),
                       text.empty() ? text : "okno_tarnel: " + text + "\n"};
  }
  const std::string fileName = Command.File.empty() ? TargetIniFileName() : Command.File;
  try {
    if (Command.Action == StartAction::WriteDefaults) {
      WriteWindowSettings(fileName, DefaultWindowSettings);
    } else {
      WriteWindowSettingsChange(fileName, Command.Change);
    }
  } catch (const std::exception& error) {
    // Any std::exception from either write ends as status 1, with the reason taken from the
    // exception's nested cause when it has one.
    return Failure(verb, fileName, SaveFailureReason(error));
  }
  return AdminResult{};
}
