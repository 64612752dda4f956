// Environment variables changed for one test and restored to what they were afterwards,
// and the shared temporary folder.
#ifndef OKNO_TESTS_SUPPORT_ENV_H
#define OKNO_TESTS_SUPPORT_ENV_H

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/temp_folder.h"

// Sets environment variables for as long as it lives; its end puts back each variable it
// changed as it was before the first change (removed when it was unset).
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // Sets Name to Value, or removes it when Value is null.
  void Set(const std::string& name, const char* value) {
    if (!saved.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved;
};

// The folder's path with a trailing '/'.
inline std::string Dir(const TempFolder& folder) { return folder.Path() + "/"; }

inline bool IsFolder(const std::string& path) { return std::filesystem::is_directory(path); }

#endif  // OKNO_TESTS_SUPPORT_ENV_H
