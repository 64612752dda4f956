/*
 * Builds a modal message box from a table that maps each button flag to its caption, its modal
 * result and an object name. MessageDlg picks the caption and icon from the dialog kind.
 * TMessageForm then lays out the icon, the plain-text message and the requested buttons in table
 * order. The default and Escape buttons are chosen from the flag set before any button is created.
 * Every button but Help closes the dialog with its result, which exec returns; Help opens a nested
 * information box.
 */
#include "platform/dialogs/message_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/controls/t_application.h"
#include "platform/texts/text_translator.h"

namespace {

// One row per button: the flag tested against the requested set, its replaceable caption, the
// value passed to done, and the widget's object name.
struct TButtonInfo {
  TMsgDlgBtn Button;
  const TResStringRec* Caption;
  int Result;
  const char* Name;
};

// Row order is the left-to-right order on screen. Help carries mrNone because it never closes the
// dialog.
const TButtonInfo ButtonInfos[] = {
    {mbYes, &SMsgDlgYes, mrYes, "Yes"},
    {mbNo, &SMsgDlgNo, mrNo, "No"},
    {mbOK, &SMsgDlgOK, mrOk, "OK"},
    {mbCancel, &SMsgDlgCancel, mrCancel, "Cancel"},
    {mbAbort, &SMsgDlgAbort, mrAbort, "Abort"},
    {mbRetry, &SMsgDlgRetry, mrRetry, "Retry"},
    {mbIgnore, &SMsgDlgIgnore, mrIgnore, "Ignore"},
    {mbAll, &SMsgDlgAll, mrAll, "All"},
    {mbNoToAll, &SMsgDlgNoToAll, mrNoToAll, "NoToAll"},
    {mbYesToAll, &SMsgDlgYesToAll, mrYesToAll, "YesToAll"},
    {mbHelp, &SMsgDlgHelp, mrNone, "Help"},
};

// With neither OK nor Yes this gives mbRetry. If Retry is not requested either, no created button
// matches, so none is made default.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons Buttons) {
  if (Buttons & mbOK) return mbOK;
  if (Buttons & mbYes) return mbYes;
  return mbRetry;
}

// For example, mbAbort|mbRetry|mbIgnore gives mbOK, which matches no created button, so
// cancelButton stays null.
TMsgDlgBtn CancelButtonOf(TMsgDlgButtons Buttons) {
  if (Buttons & mbCancel) return mbCancel;
  if (Buttons & mbNo) return mbNo;
  return mbOK;
}

// Used for mtCustom. It falls back to Qt's application name while no Application object exists.
QString CustomCaption() {
  return Application ? Application->Title() : QCoreApplication::applicationName();
}

class TMessageForm : public QDialog {
 public:
  TMessageForm(const QString& Msg, const QString& Caption, const QIcon& Icon,
               TMsgDlgButtons Buttons, QWidget* Parent);

  // Closing through the frame goes through reject, so exec returns mrCancel rather than QDialog's
  // zero.
  void reject() override { done(mrCancel); }

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void ShowHelpNone();

  QPushButton* cancelButton = nullptr;
};

TMessageForm::TMessageForm(const QString& Msg, const QString& Caption, const QIcon& Icon,
                           TMsgDlgButtons Buttons, QWidget* Parent)
    : QDialog(Parent) {
  setWindowTitle(Caption);
  auto* grid = new QGridLayout(this);
  // The dialog takes the layout's size hint and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setHorizontalSpacing(16);
  if (!Icon.isNull()) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    image->setPixmap(Icon.pixmap(size, size));
    image->setAlignment(Qt::AlignTop);
    grid->addWidget(image, 0, 0);
  }
  auto* message = new QLabel(Msg, this);
  message->setObjectName(QStringLiteral("Message"));
  // Plain text, so that markup-like characters in Msg are shown as they are.
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  grid->addWidget(message, 0, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  const TMsgDlgBtn defaultButton = DefaultButtonOf(Buttons);
  const TMsgDlgBtn escapeButton = CancelButtonOf(Buttons);
  for (const auto& info : ButtonInfos) {
    if (!(Buttons & info.Button)) continue;
    auto* button = new QPushButton(LoadResText(*info.Caption), this);
    button->setObjectName(QString::fromLatin1(info.Name));
    if (info.Button == mbHelp) {
      // Focusing Help does not move the default role to it, so Enter still chooses the default
      // button.
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, &TMessageForm::ShowHelpNone);
    } else {
      const int result = info.Result;
      connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    if (info.Button == defaultButton) {
      button->setDefault(true);
      button->setFocus();
    }
    if (info.Button == escapeButton) cancelButton = button;
    row->addWidget(button);
  }
  row->addStretch();
  grid->addLayout(row, 1, 0, 1, 2);
}

void TMessageForm::keyPressEvent(QKeyEvent* Event) {
  // A bare Escape clicks the Escape button and returns that button's result. With no such button,
  // the key is swallowed and the dialog stays open.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    if (cancelButton) cancelButton->click();
    Event->accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}

void TMessageForm::ShowHelpNone() {
  // The help box is itself a TMessageForm with OK alone, owned by this dialog; its result is
  // ignored.
  TMessageForm help(LoadResText(SMsgDlgHelpNone), LoadResText(SMsgDlgHelpHelp),
                    style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this), mbOK,
                    this);
  help.exec();
}

}  // namespace

int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  const TResStringRec* caption = nullptr;
  // SP_CustomBase remains only for mtCustom, where caption stays null and no icon is made.
  QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
  switch (DlgType) {
    case mtWarning:
      caption = &SMsgDlgWarning;
      icon = QStyle::SP_MessageBoxWarning;
      break;
    case mtError:
      caption = &SMsgDlgError;
      icon = QStyle::SP_MessageBoxCritical;
      break;
    case mtInformation:
      caption = &SMsgDlgInformation;
      icon = QStyle::SP_MessageBoxInformation;
      break;
    case mtConfirmation:
      caption = &SMsgDlgConfirm;
      icon = QStyle::SP_MessageBoxQuestion;
      break;
    case mtCustom:
      break;
  }
  // Null when no window is active; the dialog then has no parent.
  QWidget* parent = QApplication::activeWindow();
  const QIcon image =
      caption ? QApplication::style()->standardIcon(icon, nullptr, parent) : QIcon();
  TMessageForm form(Msg, caption ? LoadResText(*caption) : CustomCaption(), image, Buttons, parent);
  return form.exec();
}
