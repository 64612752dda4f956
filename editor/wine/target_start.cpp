/*
 * Turns the TargetChoice into the name TargetIniFileName gives and the place text kept in a
 * function-local static that TargetPlace returns. StartWithTarget sets both for a single choice;
 * with several files the window later calls UseCandidate. ReportTarget only describes the choice
 * and sets nothing.
 */
#include "editor/wine/target_start.h"

#include "editor/settings/window_settings.h"
#include "editor/wine/target_texts.h"
#include "editor/wine/wine_prefix.h"

namespace {

std::string& Place() {
  static std::string place;
  return place;
}

TargetRequest RequestNow(const std::string& file, const std::string& winePrefix) {
  // The override is cleared first so FindTargetIniFileName gives the native name and not an
  // earlier choice.
  SetTargetIniFileName(std::string());
  return TargetRequestNow(file, winePrefix, FindTargetIniFileName());
}

std::string DataHome(const TargetRequest& request) {
  // The same default as Search uses.
  return request.DataHome.empty() ? request.Home + "/.local/share" : request.DataHome;
}

}  // namespace

TargetStart StartWithTarget(const std::string& File, const std::string& WinePrefix,
                            bool ForWindow) {
  TargetStart start;
  try {
    start.Choice = ChooseTargetFile(RequestNow(File, WinePrefix));
  } catch (const EWinePrefixError& e) {
    start.Status = 1;
    // Choice stays as default-built, and no file name or place is set.
    start.Message = "okno_tarnel: " + std::string(e.what()) + "\n";
    return start;
  }
  const TargetChoice& choice = start.Choice;
  switch (choice.Source) {
    case TargetSource::FileOption:
      SetTargetIniFileName(choice.File);
      Place() = "wskazany opcją --file";
      break;
    case TargetSource::PrefixOption:
    case TargetSource::PrefixVariable:
      SetTargetIniFileName(choice.File, true);
      Place() = "prefiks Wine " + choice.Prefix;
      break;
    case TargetSource::Native:
    case TargetSource::Found:
      // For Native the prefix is empty, so UseCandidate clears the override and the native name
      // applies.
      UseCandidate({choice.File, choice.Prefix, 0});
      break;
    case TargetSource::Several:
      // For the window the status stays 0 with no file set, and the person's pick goes through
      // UseCandidate.
      if (!ForWindow) {
        start.Status = 2;
        start.Message = SeveralFilesMessage(choice);
      }
      break;
  }
  return start;
}

void UseCandidate(const CandidateFile& File) {
  // A file outside Wine clears the override, so TargetIniFileName falls back to the native name.
  SetTargetIniFileName(File.Prefix.empty() ? std::string() : File.Path, true);
  Place() = PlaceText(File);
}

TargetStart ReportTarget(const std::string& File, const std::string& WinePrefix) {
  TargetStart start;
  TargetRequest request = RequestNow(File, WinePrefix);
  // Searching always lets the report list every candidate even when a file or prefix is named.
  request.SearchAlways = true;
  try {
    start.Choice = ChooseTargetFile(request);
  } catch (const EWinePrefixError& e) {
    start.Status = 1;
    start.Message = "okno_tarnel: " + std::string(e.what()) + "\n";
    return start;
  }
  const std::string places =
      "  " + request.NativeFile + "\n" +
      (request.Home.empty() ? std::string() : SearchedPlacesText(request.Home, DataHome(request)));
  start.Output = TargetReport(start.Choice, places);
  return start;
}

std::string TargetPlace() { return Place(); }
