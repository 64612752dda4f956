/*
 * Decides which X windows are the companion's, computes their outer frames and turns a chosen
 * frame into field values, working only on values already read from the display.
 */
#include "editor/grab/grab_rules.h"

namespace {

bool EqualsIgnoringCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    // The case folding covers ASCII letters only.
    const auto lower = [](char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; };
    if (lower(A[i]) != lower(B[i])) return false;
  }
  return true;
}

}  // namespace

bool IsCompanionClass(std::string_view WmClass) {
  while (!WmClass.empty()) {
    // Each zero byte ends one name: "a\0b\0" checks "a", then "b", then leaves nothing and stops;
    // a last name without its zero byte is checked whole.
    const std::size_t end = WmClass.find('\0');
    if (EqualsIgnoringCase(WmClass.substr(0, end), CompanionWindowClass)) return true;
    if (end == std::string_view::npos) break;
    WmClass.remove_prefix(end + 1);
  }
  return false;
}

FrameExtents FrameExtentsFrom(const std::vector<std::uint32_t>& Values) {
  if (Values.size() != 4) return {};
  return {Values[0], Values[1], Values[2], Values[3]};
}

DesktopRect OuterFrame(const FoundWindow& W) {
  // For example, a client at 100, 50 of 800 by 600 with frame 2, 2, 30, 2 gives an outer frame at
  // 98, 20 of 804 by 632.
  return {W.Client.Left - W.Frame.Left, W.Client.Top - W.Frame.Top,
          W.Client.Width + W.Frame.Left + W.Frame.Right,
          W.Client.Height + W.Frame.Top + W.Frame.Bottom};
}

CompanionWindow TakenWindow(const FoundWindow& W, std::pair<std::int64_t, std::int64_t> Origin,
                            const CompanionWindow& Fields) {
  if (W.Maximized) {
    CompanionWindow kept = Fields;
    kept.State = CompanionState::Maximized;
    return kept;
  }
  const DesktopRect outer = OuterFrame(W);
  // With the primary screen's corner at 1920, 0, an outer left of 1998 becomes 78.
  return {outer.Left - Origin.first, outer.Top - Origin.second, outer.Width, outer.Height,
          CompanionState::Normal};
}

std::optional<std::size_t> PickedWindow(const std::vector<FoundWindow>& Windows,
                                        std::uint32_t Clicked) {
  // The pointer query gives 0 for no window under the pointer, so 0 never matches.
  if (Clicked == 0) return std::nullopt;
  for (std::size_t i = 0; i < Windows.size(); ++i) {
    // The first window that matches is the one picked.
    if (Windows[i].Id == Clicked || Windows[i].TopLevel == Clicked) return i;
  }
  return std::nullopt;
}
