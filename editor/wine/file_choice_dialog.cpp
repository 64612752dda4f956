/*
 * Builds a modal list of candidate settings files, one row per file in the given order, showing
 * the short path, its place and its last change time, with the full path as tooltip. Rows are
 * created in the order of the copied files vector, so a row's index is the index of its
 * CandidateFile, and Selected maps the current row back that way. AskWhichFile runs the dialog and
 * gives a file only when it ends accepted, by the Wybierz button or by activating a row.
 */
#include "editor/wine/file_choice_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/wine/target_texts.h"

FileChoiceDialog::FileChoiceDialog(const std::vector<CandidateFile>& Files, QWidget* Parent)
    : QDialog(Parent), files(Files) {
  setWindowTitle(QStringLiteral("Który plik ustawień?"));
  auto* layout = new QVBoxLayout(this);
  auto* question = new QLabel(
      QStringLiteral("Znaleziono kilka plików ustawień programu Tarnel FB. Wybierz ten, który "
                     "czyta Twój Tarnel FB (wybór nie jest zapamiętywany; na stałe wskaż go "
                     "opcją --file lub --wine-prefix)."),
      this);
  question->setWordWrap(true);
  layout->addWidget(question);

  List = new QTreeWidget(this);
  List->setAccessibleName(QStringLiteral("Pliki ustawień"));
  List->setRootIsDecorated(false);
  List->setHeaderLabels(
      {QStringLiteral("Plik"), QStringLiteral("Miejsce"), QStringLiteral("Ostatnia zmiana")});
  for (const CandidateFile& file : files) {
    auto* item = new QTreeWidgetItem(
        List,
        {QString::fromStdString(ShortPath(file.Path)),
         QString::fromStdString(file.Prefix.empty() ? PlaceText(file)
                                                    : "prefiks Wine " + ShortPath(file.Prefix)),
         QString::fromStdString(ChangeTime(file.Modified))});
    item->setToolTip(0, QString::fromStdString(file.Path));
  }
  List->setTextElideMode(Qt::ElideMiddle);
  List->header()->setStretchLastSection(false);
  List->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  List->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  List->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // With no files topLevelItem(0) is null, nothing is current, and Selected gives nothing.
  List->setCurrentItem(List->topLevelItem(0));
  layout->addWidget(List);

  auto* buttons = new QDialogButtonBox(this);
  ChooseBtn = buttons->addButton(QStringLiteral("Wybierz"), QDialogButtonBox::AcceptRole);
  CloseBtn = buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
  ChooseBtn->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Activating a row (double click or Enter) accepts just as Wybierz does.
  connect(List, &QTreeWidget::itemActivated, this, &QDialog::accept);
  // Height is 130 pixels plus 24 per file: three files give 202.
  resize(900, 130 + 24 * int(files.size()));
}

std::optional<CandidateFile> FileChoiceDialog::Selected() const {
  const int row = List->indexOfTopLevelItem(List->currentItem());
  // indexOfTopLevelItem gives -1 when nothing is current.
  if (row < 0 || std::size_t(row) >= files.size()) return std::nullopt;
  return files[std::size_t(row)];
}

std::optional<CandidateFile> AskWhichFile(const std::vector<CandidateFile>& Files) {
  FileChoiceDialog dialog(Files);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Selected();
}
