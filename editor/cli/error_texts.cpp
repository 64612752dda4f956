/*
 * Maps errno values to the short Polish reasons used in the command-line messages. Several network
 * and connection codes share one text, and ERANGE and E2BIG share another. Any number not listed
 * falls back to a generic text that carries the number, so every input gives a non-empty string.
 */
#include "editor/cli/error_texts.h"

#include <cerrno>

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
    // Worded as "not a regular file" rather than as a generic invalid argument.
    case EINVAL:
      return "to nie jest zwykły plik";
    case ENXIO:
      return "to nie jest zwykły plik (gniazdo albo urządzenie bez sterownika)";
    case ENODEV:
      return "brak urządzenia";
    case EROFS:
      return "system plików tylko do odczytu";
    case ENOSPC:
      return "brak miejsca na urządzeniu";
    case EDQUOT:
      return "przekroczony przydział miejsca na dysku";
    case EFBIG:
      // The size limit is written into the text itself; it is not computed from anything.
      return "plik jest za duży (ponad 128 MiB)";
    case ENOMEM:
      return "za mało pamięci";
    case EIO:
      return "błąd wejścia-wyjścia";
    case ELOOP:
      return "za dużo poziomów dowiązań symbolicznych";
    case ENAMETOOLONG:
      return "za długa nazwa pliku";
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so it also reads as this text.
    case EAGAIN:
      return "plik jest zajęty lub wciąż zmieniany przez inny program";
    case ETIMEDOUT:
      return "przekroczony czas oczekiwania";
    case EEXIST:
      // The text speaks of a name needed during the save that is already taken by another file.
      return "nazwa potrzebna przy zapisie jest już zajęta przez inny plik";
    case EBUSY:
      return "plik lub urządzenie jest zajęte";
    case ETXTBSY:
      return "plik jest w użyciu";
    case EBADF:
      return "deskryptor pliku jest zamknięty lub niezdatny do zapisu";
    case EPIPE:
      return "odbiorca zamknął potok";
    case EMFILE:
      return "program ma otwartych za dużo plików";
    case ENFILE:
      return "w systemie jest otwartych za dużo plików";
    case EMLINK:
      return "za dużo dowiązań";
    case EXDEV:
      return "pliki leżą w różnych systemach plików";
    case ENOTEMPTY:
      return "katalog nie jest pusty";
    // On Linux ENOTSUP has the same value as EOPNOTSUPP, so it also gets this text.
    case EOPNOTSUPP:
      return "system plików nie obsługuje tej operacji";
    case ENOSYS:
      return "system nie obsługuje tej operacji";
    case ENOLCK:
      return "brak wolnych blokad plików";
    case EOVERFLOW:
      return "wartość za duża dla typu danych";
    case EINTR:
      return "operacja przerwana";
    case ESTALE:
      return "nieaktualne dojście do pliku w sieciowym systemie plików";
    // All of these are reported as one lost connection to a network filesystem. The user is given
    // no finer distinction between them.
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENOLINK:
    case ECOMM:
      return "utracone połączenie z sieciowym systemem plików";
    case EUCLEAN:
      return "system plików jest uszkodzony";
    case ENOMEDIUM:
      return "brak nośnika w napędzie";
    case EILSEQ:
      return "niedozwolony znak w nazwie pliku";
    case ERANGE:
    case E2BIG:
      return "dane za duże dla bufora";
    case ENODATA:
      return "brak danych";
    case EFAULT:
      return "zły adres w pamięci";
    case ESPIPE:
      return "nie można przewijać tego pliku";
    default:
      // For example, an unlisted value of 12345 gives the generic text ending in "nr 12345".
      return "błąd systemu nr " + std::to_string(Errno);
  }
}
