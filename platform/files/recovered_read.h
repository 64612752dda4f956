// The read of a file that a write in place may have cut: it puts back the old version
// from the recovery copy, or only notes what it found, before it reads the file.
#ifndef OKNO_PLATFORM_FILES_RECOVERED_READ_H
#define OKNO_PLATFORM_FILES_RECOVERED_READ_H

#include <cstddef>
#include <string>

// What a read found of a cut write, for the person who reads the values.
enum class ReadNote {
  None,
  // Something at the copy's name that is not a trusted copy: it was not used.
  ForeignCopy,
  // The file may be as a cut write left it and was read as it is: the read may not put it
  // back (the window's reads), did not have the lock in time, or could not write the file
  // or read the copy.
  CutWriteLeft,
};

// Makes the reads of this process put back what a cut write left (true, the default) or
// only note it (false: a program whose reads must not write or wait).
void SetReadsPutBack(bool PutBack);

// Reads the file Path like ReadWholeFile; when a recovery copy of the file it leads to
// (through links OpenFolderOf follows) may be there, first waits a few seconds for the
// lock of the file, so that a write in place that is running ends, and puts back the old
// version of one that was cut (where the process may write the file). Never raises and
// never waits longer: without the lock the file is read as it is. Note, when given, says
// what was found. Returns 0 or the error number.
int ReadRecoveredFile(const std::string& path, std::string& bytes, size_t maxSize,
                      ReadNote* note = nullptr);

#endif  // OKNO_PLATFORM_FILES_RECOVERED_READ_H
