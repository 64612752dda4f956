// Only the tests call this, so that the replaceable texts have a user (see input_dialog.h).
#include "platform/dialogs/input_dialog.h"

#include <QApplication>
#include <QInputDialog>

#include "platform/texts/text_translator.h"

bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(Caption);
  dialog.setLabelText(Prompt);
  dialog.setTextValue(Value);
  // The button texts come from the replaceable texts, not from Qt's own translations.
  dialog.setOkButtonText(LoadResText(SMsgDlgOK));
  dialog.setCancelButtonText(LoadResText(SMsgDlgCancel));
  // Value is written only after OK, so a cancelled dialog leaves the caller's text as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  Value = dialog.textValue();
  return true;
}

// The result of InputQuery is ignored: after a cancel, value still holds Default, and that is
// returned.
QString InputBox(const QString& Caption, const QString& Prompt, const QString& Default) {
  QString value = Default;
  InputQuery(Caption, Prompt, value);
  return value;
}
