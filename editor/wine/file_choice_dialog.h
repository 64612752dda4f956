// The question the window asks when several settings files of the companion exist: a
// list of the files with where each lies and when it was last changed. Nothing is kept
// for the next start.
#ifndef OKNO_EDITOR_WINE_FILE_CHOICE_DIALOG_H
#define OKNO_EDITOR_WINE_FILE_CHOICE_DIALOG_H

#include <QDialog>
#include <optional>
#include <vector>

#include "editor/wine/target_choice.h"

class QPushButton;
class QTreeWidget;

class FileChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  // Lists Files, the first one selected.
  explicit FileChoiceDialog(const std::vector<CandidateFile>& Files, QWidget* Parent = nullptr);

  // The file selected now, if any.
  std::optional<CandidateFile> Selected() const;

  QTreeWidget* List;
  QPushButton* ChooseBtn;
  QPushButton* CloseBtn;

 private:
  std::vector<CandidateFile> files;
};

// Asks which of Files to edit; returns the one chosen, or nothing when the person closed
// the question.
std::optional<CandidateFile> AskWhichFile(const std::vector<CandidateFile>& Files);

#endif  // OKNO_EDITOR_WINE_FILE_CHOICE_DIALOG_H
