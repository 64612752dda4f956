// Whether a number field's text will be saved as it reads: the note the editor shows
// when it will not.
#ifndef OKNO_EDITOR_PREVIEW_FIELD_NOTES_H
#define OKNO_EDITOR_PREVIEW_FIELD_NOTES_H

#include <cstdint>

// A number field of the window, for the note about input that will not be saved as shown.
enum class FieldKind { Width, Height, Left, Top };

struct FieldReading {
  FieldKind Kind = FieldKind::Width;
  bool Readable = true;    // the text reads as a whole number
  std::int64_t Saved = 0;  // the value a save would store
  std::int64_t Min = 0;
  std::int64_t Max = 0;  // equal to Min: no bounds
};

enum class FieldNote {
  None,
  Unreadable,  // not a whole number: its minimum is saved
  OutOfRange,  // saved unclamped by Enter, clamped when the field is left
};

// Whether the field's text will not be saved as it reads, and why.
FieldNote FieldNoteFor(const FieldReading& F);

#endif  // OKNO_EDITOR_PREVIEW_FIELD_NOTES_H
