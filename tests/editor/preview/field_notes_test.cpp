// The note on a number field whose text will not be saved as it reads, and its text.
#include <gtest/gtest.h>

#include <climits>

#include "editor/preview/field_notes.h"
#include "editor/preview/preview_texts.h"

namespace {

// Each case pairs a reading with the note FieldNoteFor picks and the text FieldNoteText writes for
// that note; N::None goes with the empty text.
TEST(FieldNotes, NotesAndTheirTexts) {
  struct Case {
    // The cases fill it as kind, whether the field could be read, the value, then the low and high
    // ends of its range.
    FieldReading field;
    FieldNote note;
    const char* text;
  };
  using F = FieldKind;
  using N = FieldNote;
  // Out of range, Enter keeps the typed value and Zapisz takes the nearer end: 5000 becomes 4000
  // and 199 becomes 200. Left and Top, with both ends 0, get no note even at -32000 or INT_MAX.
  const Case cases[] = {
      {{F::Height, false, 200, 200, 4000}, N::Unreadable, "Wysokość zostanie zapisana jako 200."},
      {{F::Width, false, 400, 400, 4000}, N::Unreadable, "Szerokość zostanie zapisana jako 400."},
      {{F::Left, false, 0, 0, 0}, N::Unreadable, "Odległość od lewej zostanie zapisana jako 0."},
      {{F::Top, false, 0, 0, 0}, N::Unreadable, "Odległość od góry zostanie zapisana jako 0."},
      {{F::Width, true, 5000, 400, 4000},
       N::OutOfRange,
       "Poza zakresem 400–4000: Enter zapisze 5000, kliknięcie Zapisz – 4000."},
      {{F::Height, true, 199, 200, 4000},
       N::OutOfRange,
       "Poza zakresem 200–4000: Enter zapisze 199, kliknięcie Zapisz – 200."},
      {{F::Width, true, 399, 400, 4000},
       N::OutOfRange,
       "Poza zakresem 400–4000: Enter zapisze 399, kliknięcie Zapisz – 400."},
      {{F::Width, true, 400, 400, 4000}, N::None, ""},
      {{F::Width, true, 4000, 400, 4000}, N::None, ""},
      {{F::Left, true, -32000, 0, 0}, N::None, ""},
      {{F::Top, true, INT_MAX, 0, 0}, N::None, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldNoteFor(c.field), c.note) << c.text;
    EXPECT_EQ(FieldNoteText(c.field, c.note), c.text);
  }
}

}  // namespace
