// The platform's replaceable texts: one record per text that its dialogs and errors show,
// each pointing at the text currently in force (initially the English one). A program
// points a record at its own translation with ReplaceResString; every later use of the
// record yields that text.
#ifndef OKNO_PLATFORM_TEXTS_RES_STRINGS_H
#define OKNO_PLATFORM_TEXTS_RES_STRINGS_H

#include <string>

// One replaceable platform text. Text is UTF-8, zero-terminated, and lives for the whole
// run.
struct TResStringRec {
  const char* Text;
};

// Captions of the message-dialog kinds.
extern TResStringRec SMsgDlgWarning;
extern TResStringRec SMsgDlgError;
extern TResStringRec SMsgDlgInformation;
extern TResStringRec SMsgDlgConfirm;
// Message-dialog buttons; OK and Cancel are also those of the text-input dialog.
extern TResStringRec SMsgDlgYes;
extern TResStringRec SMsgDlgNo;
extern TResStringRec SMsgDlgOK;
extern TResStringRec SMsgDlgCancel;
extern TResStringRec SMsgDlgHelp;
// The message and the caption shown when help is asked for and none exists.
extern TResStringRec SMsgDlgHelpNone;
extern TResStringRec SMsgDlgHelpHelp;
extern TResStringRec SMsgDlgAbort;
extern TResStringRec SMsgDlgRetry;
extern TResStringRec SMsgDlgIgnore;
extern TResStringRec SMsgDlgAll;
extern TResStringRec SMsgDlgNoToAll;
extern TResStringRec SMsgDlgYesToAll;
// Errors of tab controls.
extern TResStringRec SInvalidTabIndex;
extern TResStringRec SInvalidTabPosition;
extern TResStringRec SInvalidTabStyle;
// Errors of graphics.
extern TResStringRec SInvalidBitmap;
extern TResStringRec SInvalidIcon;
extern TResStringRec SInvalidMetafile;
extern TResStringRec SInvalidPixelFormat;
extern TResStringRec SInvalidImage;

// Returns the text currently in force for Rec.
std::string LoadResString(const TResStringRec& Rec);

// Makes Text the text of Rec from now on. Text must not be null and must live for the
// whole run (a string literal); it is not copied.
void ReplaceResString(TResStringRec& Rec, const char* Text);

#endif  // OKNO_PLATFORM_TEXTS_RES_STRINGS_H
