// The checks of a tab control's index, position and style, raising the platform's errors
// with the tab texts.
//
// Nothing in the program calls this: it is here so that the platform's replaceable texts
// it raises have a user; only the tests call it.
#ifndef OKNO_PLATFORM_CHECKS_TAB_CHECKS_H
#define OKNO_PLATFORM_CHECKS_TAB_CHECKS_H

#include "platform/texts/platform_errors.h"

// Where a tab control shows its tabs, and how it draws them.
enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

// Raises EListError with SInvalidTabIndex unless 0 <= Index < Count.
void CheckTabIndex(int Index, int Count);
// Raises EInvalidOperation with SInvalidTabPosition when NewPosition is not tpTop while the
// tabs are drawn as buttons (Style is not tsTabs).
void CheckTabPosition(TTabPosition NewPosition, TTabStyle Style);
// Raises EInvalidOperation with SInvalidTabStyle when NewStyle draws buttons (is not
// tsTabs) while the tabs are not on top (Position is not tpTop).
void CheckTabStyle(TTabStyle NewStyle, TTabPosition Position);

#endif  // OKNO_PLATFORM_CHECKS_TAB_CHECKS_H
