#include "platform/texts/res_strings.h"

#include <cstdint>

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

std::string LoadResString(const TResStringRec& Rec) { return Rec.Text; }

void ReplaceResString(TResStringRec& Rec, const char* Text) { Rec.Text = Text; }

void CheckTabIndex(int Index, int Count) {
  if (Index < 0 || Index >= Count) throw EListError(LoadResString(SInvalidTabIndex));
}

void CheckTabPosition(TTabPosition NewPosition, TTabStyle Style) {
  if (NewPosition != tpTop && Style != tsTabs)
    throw EInvalidOperation(LoadResString(SInvalidTabPosition));
}

void CheckTabStyle(TTabStyle NewStyle, TTabPosition Position) {
  if (NewStyle != tsTabs && Position != tpTop)
    throw EInvalidOperation(LoadResString(SInvalidTabStyle));
}

namespace {

std::uint32_t Word(const unsigned char* p) { return p[0] | (p[1] << 8); }

std::uint32_t DWord(const unsigned char* p) { return Word(p) | (Word(p + 2) << 16); }

// A placeable metafile starts with a 22-byte header: its key, then nine more 16-bit words
// whose exclusive-or with the key's two words is stored in the tenth.
bool IsPlaceableMetafile(const unsigned char* p, std::size_t size) {
  constexpr std::size_t kHeaderSize = 22;
  if (size < kHeaderSize || DWord(p) != 0x9AC6CDD7u) return false;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < 20; i += 2) sum ^= Word(p + i);
  return sum == Word(p + 20);
}

// An enhanced metafile starts with its header record (type 1) carrying the " EMF"
// signature at offset 40.
bool IsEnhancedMetafile(const unsigned char* p, std::size_t size) {
  constexpr std::size_t kHeaderSize = 88;
  return size >= kHeaderSize && DWord(p) == 1 && DWord(p + 40) == 0x464D4520u;
}

}  // namespace

void CheckMetafile(const void* Data, std::size_t Size) {
  const auto* p = static_cast<const unsigned char*>(Data);
  if (!p || !(IsPlaceableMetafile(p, Size) || IsEnhancedMetafile(p, Size)))
    throw EInvalidGraphic(LoadResString(SInvalidMetafile));
}
