// Writing a file's new content, handed over as consecutive pieces, with as few system
// calls as the pieces allow.
#ifndef OKNO_PLATFORM_FILES_WRITE_PIECES_H
#define OKNO_PLATFORM_FILES_WRITE_PIECES_H

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// Writes Pieces one after the other to Fd: from Fd's position when Offset is negative
// (writev), else from Offset on (pwritev), going on after short writes and interruptions.
// Returns the number of bytes written. Raises std::system_error naming Name on failure
// (EIO when the system writes nothing).
off_t WritePieces(int Fd, const std::vector<std::string_view>& Pieces, const std::string& Name,
                  off_t Offset = -1);

#endif  // OKNO_PLATFORM_FILES_WRITE_PIECES_H
