/*
 * Unreadable text is reported before any range check, and equal bounds skip the range check.
 */
#include "editor/preview/field_notes.h"

FieldNote FieldNoteFor(const FieldReading& F) {
  if (!F.Readable) return FieldNote::Unreadable;
  if (F.Min != F.Max && (F.Saved < F.Min || F.Saved > F.Max)) return FieldNote::OutOfRange;
  return FieldNote::None;
}
