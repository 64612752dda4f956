// Desktops of one and two screens for the tests of the preview's rules, in desktop pixels.
#ifndef OKNO_TESTS_SUPPORT_SCREEN_LAYOUTS_H
#define OKNO_TESTS_SUPPORT_SCREEN_LAYOUTS_H

#include <vector>

#include "editor/preview/desktop_geometry.h"
#include "editor/preview/landing_rules.h"

using Screens = std::vector<ScreenInfo>;

inline const Screens kOne = {{{0, 0, 1920, 1080}, true}};
inline const Screens kSideBySide = {{{0, 0, 1920, 1080}, true}, {{1920, 0, 1920, 1080}, false}};
inline const Screens kStacked = {{{0, 0, 1920, 1080}, true}, {{0, 1080, 1920, 1080}, false}};
inline const Screens kDifferentSizes = {{{0, 0, 2560, 1440}, true},
                                        {{2560, 360, 1280, 1024}, false}};
inline const Screens kNegativeOrigin = {{{0, 0, 1920, 1080}, true},
                                        {{-1280, -200, 1280, 1024}, false}};
// The primary screen away from the desktop's origin, as the system places them: a
// 1280x1024 screen at 0,56 and the primary 1920x1080 screen right of it at 1280,0.
inline const Screens kPrimaryRightOnDesktop = {{{0, 56, 1280, 1024}, false},
                                               {{1280, 0, 1920, 1080}, true}};
// Two 1920x1080 screens at a scale factor of 1.5, as Qt reports them: 1280x720 each, the
// second one's origin kept in desktop pixels.
inline const Screens kScaled = {{ScreenDesktopRect(0, 0, 1280, 720, 1.5), true},
                                {ScreenDesktopRect(1920, 0, 1280, 720, 1.5), false}};

// The companion's window states, short for the tables.
inline constexpr CompanionState Normal = CompanionState::Normal;
inline constexpr CompanionState Minimized = CompanionState::Minimized;
inline constexpr CompanionState Maximized = CompanionState::Maximized;

#endif  // OKNO_TESTS_SUPPORT_SCREEN_LAYOUTS_H
