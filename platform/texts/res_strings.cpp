/*
 * Defines each replaceable text record with its English wording, and the two functions that read
 * and repoint a record. The records are plain globals, so a ReplaceResString call changes what
 * every later LoadResString call on that record returns. LoadResString copies the current text
 * into a new std::string each time.
 */
#include "platform/texts/res_strings.h"

TResStringRec SMsgDlgWarning{"Warning"};
TResStringRec SMsgDlgError{"Error"};
TResStringRec SMsgDlgInformation{"Information"};
TResStringRec SMsgDlgConfirm{"Confirm"};
TResStringRec SMsgDlgYes{"&Yes"};
TResStringRec SMsgDlgNo{"&No"};
TResStringRec SMsgDlgOK{"OK"};
TResStringRec SMsgDlgCancel{"Cancel"};
TResStringRec SMsgDlgHelp{"&Help"};
TResStringRec SMsgDlgHelpNone{"No help available"};
TResStringRec SMsgDlgHelpHelp{"Help"};
TResStringRec SMsgDlgAbort{"&Abort"};
TResStringRec SMsgDlgRetry{"&Retry"};
TResStringRec SMsgDlgIgnore{"&Ignore"};
TResStringRec SMsgDlgAll{"&All"};
TResStringRec SMsgDlgNoToAll{"N&o to All"};
TResStringRec SMsgDlgYesToAll{"Yes to &All"};
TResStringRec SInvalidTabIndex{"Tab index out of bounds"};
TResStringRec SInvalidTabPosition{"Tab position incompatible with current tab style"};
TResStringRec SInvalidTabStyle{"Tab style incompatible with current tab position"};
TResStringRec SInvalidBitmap{"Bitmap image is not valid"};
TResStringRec SInvalidIcon{"Icon image is not valid"};
TResStringRec SInvalidMetafile{"Metafile is not valid"};
TResStringRec SInvalidPixelFormat{"Invalid pixel format"};
TResStringRec SInvalidImage{"Invalid image"};

// The copy is made at call time, so a string read before a ReplaceResString keeps the old text.
std::string LoadResString(const TResStringRec& Rec) { return Rec.Text; }

void ReplaceResString(TResStringRec& Rec, const char* Text) { Rec.Text = Text; }
