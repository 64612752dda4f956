// Every Polish text of the preview: the sentences that say where the companion's window
// lands, the notes under the map, and the names and captions of the preview's widgets.
#ifndef OKNO_EDITOR_PREVIEW_PREVIEW_TEXTS_H
#define OKNO_EDITOR_PREVIEW_PREVIEW_TEXTS_H

#include <string>
#include <vector>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/field_notes.h"
#include "editor/preview/landing_rules.h"

// The Polish text of a placement note; empty for None.
std::string PlacementNoteText(PlacementNote Note);

// The Polish sentence that says where W lands: which screen (with "główny" for the
// primary one), maximized or not, partly or not, or that it lies on no screen.
std::string LandingDescription(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

// A short Polish caption for the map: "ekran 2", "ekran 1 (główny)", "ekran 2, pełny",
// "poza ekranami".
std::string LandingCaption(const std::vector<ScreenInfo>& Screens, const CompanionWindow& W);

// The Polish text for a field note; empty for None.
std::string FieldNoteText(const FieldReading& F, FieldNote Note);

// The screen map's name for screen readers.
extern const char MapAccessibleName[];
// The first line of the caption beside the map, above the landing caption.
extern const char MapCaptionHeading[];
// The note line's button that centres the companion's window, with its Alt key.
extern const char CentreButtonText[];
// What that button does, for screen readers.
extern const char CentreButtonDescription[];
// The title of the outline drawn on the desktop.
extern const char OutlineTitle[];

#endif  // OKNO_EDITOR_PREVIEW_PREVIEW_TEXTS_H
