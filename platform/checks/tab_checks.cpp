// Only the tests call this, so that the replaceable texts have a user (see tab_checks.h).
#include "platform/checks/tab_checks.h"

#include "platform/texts/res_strings.h"

void CheckTabIndex(int Index, int Count) {
  if (Index < 0 || Index >= Count) throw EListError(LoadResString(SInvalidTabIndex));
}

void CheckTabPosition(TTabPosition NewPosition, TTabStyle Style) {
  if (NewPosition != tpTop && Style != tsTabs)
    throw EInvalidOperation(LoadResString(SInvalidTabPosition));
}

void CheckTabStyle(TTabStyle NewStyle, TTabPosition Position) {
  if (NewStyle != tsTabs && Position != tpTop)
    throw EInvalidOperation(LoadResString(SInvalidTabStyle));
}
