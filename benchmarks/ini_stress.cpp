// Saver of the INI stress script (benchmarks/stress_ini.sh): saves the window keys of a
// settings file through TIniFile, again and again. Built by the script itself against
// the INI layer of any source tree, so that two versions can be compared.
// Usage:
//   ini_stress save FILE COUNT    COUNT saves of WIDTH=1..COUNT; prints saves and errors
//   ini_stress until FILE STOP    saves until the file STOP exists; prints the same
//   ini_stress forever FILE       saves until it is killed
//   ini_stress resizing FILE      the same, WIDTH's length changing from save to save
//   ini_stress read FILE          reads WIDTH as the window does (which puts a file cut
//                                 by a write in place back to a whole version); prints it
// With OKNO_STRESS_PLAIN_RENAME=1 in the environment, the saver acts as on a filesystem
// without an atomic swap of two names (NFS, SMB, sshfs): it publishes by a plain rename.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/system_calls_p.h"
#include "platform/profile/ini_file.h"

namespace {

// One save as the window makes it: five keys, WIDTH varying so that it always changes;
// with Resize, between one and seven digits, so that the file's size changes too.
bool Save(const std::string& file, int i, bool resize = false) {
  try {
    TIniFile ini(file);
    ini.WriteInteger("MAINWINDOW", "WIDTH",
                     resize ? (i % 2 ? i % 10 : 1000000 + i % 9000000) : 1000 + i % 3000);
    ini.WriteInteger("MAINWINDOW", "HEIGHT", 900);
    ini.WriteInteger("MAINWINDOW", "LEFT", 0);
    ini.WriteInteger("MAINWINDOW", "TOP", 0);
    ini.WriteInteger("MAINWINDOW", "STATE", 0);
    ini.UpdateFile();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* plain = std::getenv("OKNO_STRESS_PLAIN_RENAME"); plain && *plain == '1') {
    AtomicFileSystemCalls().Exchange = [](int, const char*, const char*) {
      errno = EINVAL;
      return -1;
    };
  }
  const std::string mode = argc > 2 ? argv[1] : "";
  const std::string file = argc > 2 ? argv[2] : "";
  long saves = 0, errors = 0;
  if (mode == "save" && argc > 3) {
    const long count = std::atol(argv[3]);
    for (long i = 1; i <= count; ++i, ++saves) errors += !Save(file, int(i));
  } else if (mode == "until" && argc > 3) {
    const std::string stop = argv[3];
    for (long i = 1; !Exists(stop); ++i, ++saves) errors += !Save(file, int(i));
  } else if (mode == "forever") {
    for (long i = 1;; ++i) Save(file, int(i));
  } else if (mode == "resizing") {
    for (long i = 1;; ++i) Save(file, int(i), true);
  } else if (mode == "read") {
    std::printf("%s\n", TIniFile(file).ReadString("MAINWINDOW", "WIDTH", "").c_str());
    return 0;
  } else {
    std::fprintf(stderr,
                 "usage: ini_stress save FILE COUNT | until FILE STOP | forever FILE | resizing "
                 "FILE | read FILE\n");
    return 2;
  }
  std::printf("saves=%ld errors=%ld\n", saves, errors);
  return 0;
}
