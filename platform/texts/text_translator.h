// The platform's replaceable texts on the Qt side: the records read as QString, and a
// translator that makes Qt's own standard-button texts follow the records.
#ifndef OKNO_PLATFORM_TEXTS_TEXT_TRANSLATOR_H
#define OKNO_PLATFORM_TEXTS_TEXT_TRANSLATOR_H

#include <QString>
#include <QTranslator>

#include "platform/texts/res_strings.h"

// Returns the text currently in force for Rec.
QString LoadResText(const TResStringRec& Rec);

// Answers the texts Qt gives its standard dialog buttons (OK, Cancel, Yes, No, Yes to All,
// No to All, Abort, Retry, Ignore, Help; both the generic and the GNOME theme's wording)
// with the current text of the matching record, read at each call. Every other text is
// left to Qt (an empty answer).
class TTextTranslator : public QTranslator {
  Q_OBJECT
 public:
  explicit TTextTranslator(QObject* Parent = nullptr);

  QString translate(const char* Context, const char* SourceText,
                    const char* Disambiguation = nullptr, int N = -1) const override;
  bool isEmpty() const override;
};

#endif  // OKNO_PLATFORM_TEXTS_TEXT_TRANSLATOR_H
