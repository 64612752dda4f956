// Test hook of the outline on the desktop; only tests include this header.
#ifndef OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_P_H
#define OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_P_H

// When true, the outline makes its windows on any platform, so that tests on the offscreen
// platform can check them.
extern bool OutlineWindowsOnAnyPlatform;

#endif  // OKNO_EDITOR_PREVIEW_WINDOW_OUTLINE_P_H
