/*
 * Keeps one process-wide error box; InvokeHandler reads it on each call and RunGuarded turns any
 * throw into a call of the box.
 */
#include "platform/controls/handler_guard.h"

#include <stdexcept>
#include <utility>

namespace {

TErrorBox& InstalledErrorBox() {
  static TErrorBox box;
  return box;
}

}  // namespace

void SetHandlerErrorBox(TErrorBox Box) { InstalledErrorBox() = std::move(Box); }

void RunGuarded(const std::function<void()>& Handler, const TErrorBox& Box) noexcept {
  try {
    Handler();
  } catch (const std::exception& e) {
    Box(e);
  } catch (...) {
    Box(std::runtime_error("Unknown error"));
  }
}

void InvokeHandler(const std::function<void()>& Handler) noexcept {
  // The box is copied first, so a handler that installs another box does not destroy the one in
  // use.
  if (const TErrorBox box = InstalledErrorBox())
    RunGuarded(Handler, box);
  else
    Handler();
}
