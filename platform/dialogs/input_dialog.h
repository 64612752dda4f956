// The platform's text-input dialog: a modal box with a prompt, an edit field and the
// buttons OK and Cancel, whose texts come from the platform's replaceable texts.
//
// Nothing in the program calls this: it is here so that the platform's replaceable texts
// it shows have a user; only the tests call it.
#ifndef OKNO_PLATFORM_DIALOGS_INPUT_DIALOG_H
#define OKNO_PLATFORM_DIALOGS_INPUT_DIALOG_H

#include <QString>

// Shows a modal dialog titled Caption with Prompt above an edit field that holds Value.
// OK (or Enter) stores the edited text in Value and returns true; Cancel, Escape or
// closing the dialog returns false and leaves Value unchanged.
bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value);

// As InputQuery with Default in the field; returns the edited text, or Default when the
// dialog is cancelled.
QString InputBox(const QString& Caption, const QString& Prompt, const QString& Default);

#endif  // OKNO_PLATFORM_DIALOGS_INPUT_DIALOG_H
