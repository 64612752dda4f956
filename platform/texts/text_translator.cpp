/*
 * Answers Qt's lookups of its standard-button texts from the replaceable records. translate walks
 * a fixed table, matching context and source text exactly, and reads the record's current text at
 * each call. A ReplaceResString made after the translator is installed therefore still takes
 * effect.
 */
#include "platform/texts/text_translator.h"

#include <cstring>

namespace {

struct TQtButtonText {
  const char* Context;
  const char* SourceText;
  const TResStringRec* Rec;
};

// Qt 6 takes its standard-button texts from QPlatformTheme::defaultStandardButtonText; the
// GNOME theme (also the base of the GTK theme) words OK and Cancel its own way.
const TQtButtonText QtButtonTexts[] = {
    {"QPlatformTheme", "OK", &SMsgDlgOK},
    {"QPlatformTheme", "Cancel", &SMsgDlgCancel},
    {"QPlatformTheme", "&Yes", &SMsgDlgYes},
    {"QPlatformTheme", "&No", &SMsgDlgNo},
    {"QPlatformTheme", "Yes to &All", &SMsgDlgYesToAll},
    {"QPlatformTheme", "N&o to All", &SMsgDlgNoToAll},
    {"QPlatformTheme", "Abort", &SMsgDlgAbort},
    {"QPlatformTheme", "Retry", &SMsgDlgRetry},
    {"QPlatformTheme", "Ignore", &SMsgDlgIgnore},
    {"QPlatformTheme", "Help", &SMsgDlgHelp},
    {"QGnomeTheme", "&OK", &SMsgDlgOK},
    {"QGnomeTheme", "&Cancel", &SMsgDlgCancel},
};

// A null on either side counts as no match, so a lookup with a null context or source text falls
// through to the empty answer.
bool Same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

QString LoadResText(const TResStringRec& Rec) { return QString::fromUtf8(Rec.Text); }

TTextTranslator::TTextTranslator(QObject* Parent) : QTranslator(Parent) {}

QString TTextTranslator::translate(const char* Context, const char* SourceText,
                                   const char* Disambiguation, int) const {
  // No table row carries a disambiguation, so any disambiguated lookup is left to Qt.
  if (Disambiguation && *Disambiguation) return QString();
  for (const auto& entry : QtButtonTexts) {
    if (Same(Context, entry.Context) && Same(SourceText, entry.SourceText))
      return LoadResText(*entry.Rec);
  }
  // An empty QString tells Qt to keep its own text.
  return QString();
}

bool TTextTranslator::isEmpty() const { return false; }
