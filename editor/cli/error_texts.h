// Polish texts of the system's error numbers, for the command line's messages.
#ifndef OKNO_EDITOR_CLI_ERROR_TEXTS_H
#define OKNO_EDITOR_CLI_ERROR_TEXTS_H

#include <string>

// Returns the Polish reason for the error number Errno (for example EACCES: "brak
// uprawnień"); a number the file operations never raise gives "błąd systemu nr <number>".
std::string SystemErrorText(int Errno);

#endif  // OKNO_EDITOR_CLI_ERROR_TEXTS_H
