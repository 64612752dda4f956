// Must not compile: the suite's support unit sits below the editor and does not link it,
// so the editor's headers are out of its sight.
#include "editor/settings/window_settings.h"
