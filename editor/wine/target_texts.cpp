/*
 * Builds the Polish texts that tell the user which settings file is edited. CandidateLine joins a
 * file's path, its Wine place and its local change time, and both SeveralFilesMessage and
 * TargetReport list every candidate through it. SourceText explains a choice from its
 * TargetSource, and SearchedPlacesText renders PrefixPlaces for the report. Apart from ChangeTime
 * (local time zone) and ShortPath ($HOME), these are plain string builders.
 */
#include "editor/wine/target_texts.h"

#include <cstdlib>
#include <ctime>

#include "editor/wine/prefix_search.h"

std::string ChangeTime(std::int64_t Seconds) {
  const std::time_t t = std::time_t(Seconds);
  std::tm local{};
  // localtime_r converts using the local time zone and writes into its own struct rather than
  // shared storage.
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string ShortPath(const std::string& Path, std::string Home) {
  // $HOME is consulted only when the caller passed no Home.
  if (Home.empty() && std::getenv("HOME")) Home = std::getenv("HOME");
  while (Home.size() > 1 && Home.back() == '/') Home.pop_back();
  // Home must be at least two characters and absolute, so "/" never shortens anything. The "/"
  // appended to Home stops "/home/al" from matching "/home/alice/x". A Path equal to Home itself
  // is returned unchanged.
  if (Home.size() < 2 || Home[0] != '/' || Path.compare(0, Home.size() + 1, Home + "/") != 0) {
    return Path;
  }
  // The slash stays in the result: Home "/home/al/" trims to "/home/al", so "/home/al/a.ini"
  // becomes "~/a.ini".
  return "~" + Path.substr(Home.size());
}

std::string PlaceText(const CandidateFile& File) {
  return File.Prefix.empty() ? "poza Wine" : "prefiks Wine " + File.Prefix;
}

std::string CandidateLine(const CandidateFile& File) {
  return File.Path + " (" + PlaceText(File) + ", zmieniony " + ChangeTime(File.Modified) + ")";
}

std::string SeveralFilesMessage(const TargetChoice& Choice) {
  const std::size_t n = Choice.Candidates.size();
  // Polish plural: counts ending in 2–4, except 12–14, take "pliki"; all others take "plików". For
  // example, 3 and 22 give pliki, while 12 and 5 give plików.
  const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
  std::string text =
      "okno_tarnel: znaleziono " + std::to_string(n) + (few ? " pliki" : " plików") +
      " ustawień programu Tarnel FB i nie wiadomo, który zmienić; nic nie zapisano:\n";
  for (const CandidateFile& file : Choice.Candidates) text += "  " + CandidateLine(file) + "\n";
  text +=
      "okno_tarnel: wskaż plik opcją --file PLIK albo prefiks Wine opcją --wine-prefix KATALOG "
      "(lub zmienną WINEPREFIX).\n";
  return text;
}

std::string SourceText(const TargetChoice& Choice) {
  switch (Choice.Source) {
    case TargetSource::FileOption:
      return "wskazany opcją --file";
    case TargetSource::PrefixOption:
      return "w prefiksie Wine wskazanym opcją --wine-prefix: " + Choice.Prefix;
    case TargetSource::PrefixVariable:
      return "w prefiksie Wine wskazanym zmienną WINEPREFIX: " + Choice.Prefix;
    case TargetSource::Native:
      return "nie znaleziono żadnego pliku, więc plik poza Wine";
    case TargetSource::Found:
      return Choice.Prefix.empty() ? "jedyny znaleziony plik, poza Wine"
                                   : "jedyny znaleziony plik, w prefiksie Wine " + Choice.Prefix;
    // Several falls through to the shared text after the switch, as would any value not listed.
    case TargetSource::Several:
      break;
  }
  return "znaleziono kilka plików";
}

std::string SearchedPlacesText(const std::string& Home, const std::string& DataHome) {
  std::string text;
  for (const PrefixPlace& place : PrefixPlaces(Home, DataHome)) {
    text += "  " + place.Folder + (place.HoldsPrefixes ? "/*" : "") + "\n";
  }
  return text;
}

std::string TargetReport(const TargetChoice& Choice, const std::string& SearchedPlaces) {
  std::string text;
  // With several candidates, Choice.File is not printed, because no file was chosen.
  if (Choice.Source == TargetSource::Several) {
    text +=
        "Plik: nie wybrano, bo znaleziono kilka plików; wskaż jeden opcją --file PLIK albo "
        "--wine-prefix KATALOG.\n";
  } else {
    text += "Plik: " + Choice.File + "\n" + "Dlaczego: " + SourceText(Choice) + "\n";
  }
  text += "\nZnalezione pliki:\n";
  if (Choice.Candidates.empty()) text += "  (żadnego)\n";
  for (const CandidateFile& file : Choice.Candidates) text += "  " + CandidateLine(file) + "\n";
  if (!Choice.Skipped.empty()) {
    text += "\nPominięte prefiksy Wine:\n";
    for (const std::string& reason : Choice.Skipped) text += "  " + reason + "\n";
  }
  text += "\nPrzeszukane miejsca (plik poza Wine i prefiksy Wine):\n" + SearchedPlaces;
  return text;
}
