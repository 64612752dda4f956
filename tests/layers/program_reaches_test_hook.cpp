// Must not compile: the table of system calls that tests swap is private to the file
// mechanics and their tests; the program's libraries see only the public headers.
#include "platform/files/system_calls_p.h"
