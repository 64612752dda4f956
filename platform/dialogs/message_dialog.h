// The platform's message dialog: a modal box with an icon, a message and a row of buttons,
// whose caption and button texts come from the platform's replaceable texts.
//
// The window shows its information boxes with it (taking the companion's window when none
// is open).
#ifndef OKNO_PLATFORM_DIALOGS_MESSAGE_DIALOG_H
#define OKNO_PLATFORM_DIALOGS_MESSAGE_DIALOG_H

#include <QFlags>
#include <QString>

// The kind of a message dialog: it chooses the caption and the icon. A custom dialog has
// no icon and the application's title as its caption.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a message dialog can show; they appear in this order.
enum TMsgDlgBtn {
  mbYes = 0x001,
  mbNo = 0x002,
  mbOK = 0x004,
  mbCancel = 0x008,
  mbAbort = 0x010,
  mbRetry = 0x020,
  mbIgnore = 0x040,
  mbAll = 0x080,
  mbNoToAll = 0x100,
  mbYesToAll = 0x200,
  mbHelp = 0x400,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// What closed a modal dialog: the button the user chose.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

// Shows Msg in a modal dialog of kind DlgType with Buttons, and returns the modal result of
// the button chosen. OK (else Yes) is the default button; Escape chooses Cancel (else No,
// else OK) when the dialog has it; closing the dialog through its frame gives mrCancel.
// Help does not close the dialog: it tells, in a box of its own, that no help is available.
int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

#endif  // OKNO_PLATFORM_DIALOGS_MESSAGE_DIALOG_H
