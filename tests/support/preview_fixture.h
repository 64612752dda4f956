// The settings window opened as the program opens it (WindowFixture), with its preview of
// where the companion's window lands found, for the Qt Test suites of the preview.
#ifndef OKNO_TESTS_SUPPORT_PREVIEW_FIXTURE_H
#define OKNO_TESTS_SUPPORT_PREVIEW_FIXTURE_H

#include <QString>
#include <QTest>

#include "editor/preview/placement_note.h"
#include "editor/preview/screen_map.h"
#include "editor/preview/window_preview.h"
#include "support/window_fixture.h"

class PreviewFixture : protected WindowFixture {
 protected:
  // Opens the window and finds its preview.
  void Start() {
    WindowFixture::Start();
    preview = form->findChild<WindowPreview*>();
    QVERIFY(preview);
  }

  // What the map tells a screen reader about where the window lands.
  QString Description() const { return preview->Map()->accessibleDescription(); }
  // The note line's text while it shows; empty while it is hidden.
  QString NoteShown() const {
    return preview->Note()->isVisible() ? preview->Note()->Text() : QString();
  }

  WindowPreview* preview = nullptr;
};

#endif  // OKNO_TESTS_SUPPORT_PREVIEW_FIXTURE_H
