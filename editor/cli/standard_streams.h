// Standard input, output and error of a command-line run: descriptors kept in their
// places, and results written with their failures reported.
#ifndef OKNO_EDITOR_CLI_STANDARD_STREAMS_H
#define OKNO_EDITOR_CLI_STANDARD_STREAMS_H

#include <string>

// Makes sure descriptors 0, 1 and 2 are open, so that no file the program opens later
// takes the place of one of them: a closed one is opened on /dev/null the wrong way
// round (standard input for writing, the outputs for reading), so that using it still
// fails as it would have.
void ReserveStandardStreams();

// Writes Text to standard output and flushes it. Returns 0; or, when the write failed
// (a full disk, a closed output), 1 after a Polish message naming the reason on standard
// error.
int PrintResult(const std::string& Text);

// Writes Text to standard error, as far as it can be written.
void PrintMessage(const std::string& Text);

#endif  // OKNO_EDITOR_CLI_STANDARD_STREAMS_H
