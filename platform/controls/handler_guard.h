// The handler guard: the layer that runs the program's handlers (a button's OnClick, a
// form's OnCreate). It catches any error a handler raises and hands it to the error box,
// so that no exception crosses Qt's frames. The application object installs its error
// box here while it exists; the controls call InvokeHandler and need not know it.
#ifndef OKNO_PLATFORM_CONTROLS_HANDLER_GUARD_H
#define OKNO_PLATFORM_CONTROLS_HANDLER_GUARD_H

#include <exception>
#include <functional>

// Shows an error to the user and returns when the user has closed it.
using TErrorBox = std::function<void(const std::exception&)>;

// Makes Box the error box that InvokeHandler hands errors to; an empty Box removes it.
void SetHandlerErrorBox(TErrorBox Box);

// Runs Handler, catching any error it raises and showing it with Box (an error that is no
// std::exception as "Unknown error").
void RunGuarded(const std::function<void()>& Handler, const TErrorBox& Box) noexcept;

// Runs Handler guarded by the installed error box, or directly when there is none (it
// then must not throw).
void InvokeHandler(const std::function<void()>& Handler) noexcept;

#endif  // OKNO_PLATFORM_CONTROLS_HANDLER_GUARD_H
