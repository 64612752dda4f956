// The platform's replaceable texts: one record per text that its dialogs and errors show,
// each pointing at the text currently in force (initially the English one). A program
// points a record at its own translation with ReplaceResString; every later use of the
// record yields that text. Also the errors that the platform raises with these texts.
#ifndef OKNO_PLATFORM_TEXTS_RES_STRINGS_H
#define OKNO_PLATFORM_TEXTS_RES_STRINGS_H

#include <cstddef>
#include <stdexcept>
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

// A graphic could not be loaded or converted.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation is not allowed in the object's current state.
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An index lies outside a list.
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a tab control shows its tabs, and how it draws them.
enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

// Raises EListError with SInvalidTabIndex unless 0 <= Index < Count.
void CheckTabIndex(int Index, int Count);
// Raises EInvalidOperation with SInvalidTabPosition when NewPosition is not tpTop while the
// tabs are drawn as buttons (Style is not tsTabs).
void CheckTabPosition(TTabPosition NewPosition, TTabStyle Style);
// Raises EInvalidOperation with SInvalidTabStyle when NewStyle draws buttons (is not
// tsTabs) while the tabs are not on top (Position is not tpTop).
void CheckTabStyle(TTabStyle NewStyle, TTabPosition Position);

// Raises EInvalidGraphic with SInvalidMetafile unless the Size bytes at Data begin with a
// Windows metafile header: a placeable metafile's key, or an enhanced metafile's header
// record with its signature.
void CheckMetafile(const void* Data, std::size_t Size);

#endif  // OKNO_PLATFORM_TEXTS_RES_STRINGS_H
