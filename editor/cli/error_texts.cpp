#include "editor/cli/error_texts.h"

#include <cerrno>
#include <cstring>

std::string SystemErrorText(int Errno) {
  switch (Errno) {
    case EACCES:
      return "brak uprawnień";
    case EPERM:
      return "operacja niedozwolona";
    case ENOENT:
      return "nie ma takiego pliku ani katalogu";
    case ENOTDIR:
      return "część ścieżki nie jest katalogiem";
    case EISDIR:
      return "to jest katalog";
    case EINVAL:
      return "to nie jest zwykły plik";
    case EROFS:
      return "system plików tylko do odczytu";
    case ENOSPC:
      return "brak miejsca na urządzeniu";
    case EDQUOT:
      return "przekroczony przydział miejsca na dysku";
    case EFBIG:
      return "plik jest za duży (ponad 128 MiB)";
    case ENOMEM:
      return "za mało pamięci";
    case EIO:
      return "błąd wejścia-wyjścia";
    case ELOOP:
      return "za dużo poziomów dowiązań symbolicznych";
    case ENAMETOOLONG:
      return "za długa nazwa pliku";
    case EAGAIN:
      return "plik jest zajęty lub wciąż zmieniany przez inny program";
    case EBADF:
      return "deskryptor pliku jest zamknięty lub niezdatny do zapisu";
    case EPIPE:
      return "odbiorca zamknął potok";
    case ETXTBSY:
      return "plik jest w użyciu";
    default:
      return std::strerror(Errno);
  }
}
