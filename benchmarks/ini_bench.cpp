// The editor's save of a large settings file: load, read the five window keys, write
// them and save. Usage:
//   ini_bench ours FILE       our TIniFile: ReadString x5, WriteInteger x5, UpdateFile
//   ini_bench simpleini FILE  SimpleIni: LoadFile, SetValue x5, SaveFile
//   ini_bench empty           nothing (the process's own memory, for comparison)
// Prints the job's wall time in milliseconds and the process's peak resident memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/profile/ini_file.h"

#ifdef OKNO_HAVE_SIMPLEINI
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#endif

namespace {

const char* const Keys[] = {"WIDTH", "HEIGHT", "LEFT", "TOP", "STATE"};
const int Values[] = {1150, 900, 0, 0, 0};

bool RunOurs(const std::string& file) {
  TIniFile ini(file);
  for (const char* key : Keys) ini.ReadString("MAINWINDOW", key, "");
  for (int i = 0; i < 5; ++i) ini.WriteInteger("MAINWINDOW", Keys[i], Values[i]);
  ini.UpdateFile();
  return true;
}

bool RunSimpleIni(const std::string& file) {
#ifdef OKNO_HAVE_SIMPLEINI
  CSimpleIniA ini;
  if (ini.LoadFile(file.c_str()) < 0) return false;
  for (int i = 0; i < 5; ++i) {
    ini.SetValue("MAINWINDOW", Keys[i], std::to_string(Values[i]).c_str());
  }
  return ini.SaveFile(file.c_str()) >= 0;
#else
  (void)file;
  std::fprintf(stderr, "built without SimpleIni\n");
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const std::string file = argc > 2 ? argv[2] : "";
  if (mode != "empty" && (file.empty() || (mode != "ours" && mode != "simpleini"))) {
    std::fprintf(stderr, "usage: ini_bench ours|simpleini FILE | ini_bench empty\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  try {
    if (mode == "ours") ok = RunOurs(file);
    if (mode == "simpleini") ok = RunSimpleIni(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ok = false;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s ms=%.2f maxrss_kb=%ld\n", mode.c_str(), ms, usage.ru_maxrss);
  return ok ? 0 : 1;
}
