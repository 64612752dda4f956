/*
 * Serves the settings window's button for taking the companion's window. It checks that the
 * platform is X11, finds the root window through Qt's native X11 connection, lists the companion's
 * windows and hands the values of one of them to the caller's Take. With several windows the
 * choice waits for clicks on a PickPrompt, whose handler looks the windows up again and takes the
 * clicked one.
 */
#include "editor/grab/window_grab.h"

#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>

#include "editor/grab/grab_texts.h"
#include "editor/grab/pick_prompt.h"
#include "editor/grab/x11_windows.h"
#include "editor/preview/screens.h"
#include "platform/controls/handler_guard.h"
#include "platform/dialogs/message_dialog.h"

namespace {

// The X server's connection and the root window of the screen that holds Form.
struct X11Display {
  xcb_connection_t* Connection = nullptr;
  xcb_window_t Root = XCB_WINDOW_NONE;
};

X11Display DisplayOf(QWidget* Form) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Any other platform, or no native connection, leaves Connection null, which TakeCompanionWindow
  // treats as nothing to do.
  if (!x11 || !x11->connection()) return {};
  xcb_connection_t* c = x11->connection();
  xcb_generic_error_t* error = nullptr;
  // winId gives the form a native X window if it has none; the tree query's reply names the root
  // of that window's screen.
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(Form->winId())), &error);
  // The error is freed whether or not one came, since freeing null does nothing.
  std::free(error);
  if (!tree) return {};
  const xcb_window_t root = tree->root;
  std::free(tree);
  return {c, root};
}

void TakeFrom(const FoundWindow& W, const CompanionWindow& Fields,
              const std::function<void(const CompanionWindow&)>& Take) {
  Take(TakenWindow(W, CompanionOrigin(), Fields));
}

}  // namespace

bool WindowGrabAvailable(QString* Reason) {
  const QString platform = QGuiApplication::platformName();
  // "xcb" is Qt's platform name for X11.
  if (platform == "xcb") return true;
  if (Reason) {
    *Reason = QString::fromUtf8(platform.startsWith("wayland") ? GrabUnavailableOnWayland
                                                               : GrabUnavailableElsewhere);
  }
  return false;
}

void SetUpWindowGrabButton(QAbstractButton* Button) {
  QString reason;
  if (WindowGrabAvailable(&reason)) {
    Button->setAccessibleDescription(QString::fromUtf8(GrabButtonDescription));
    return;
  }
  Button->setEnabled(false);
  Button->setToolTip(reason);
  Button->setAccessibleDescription(reason);
}

void TakeCompanionWindow(QWidget* Form, const CompanionWindow& Fields,
                         std::function<void(const CompanionWindow&)> Take) {
  // A prompt stays a child of Form until it is deleted after closing, so a second press while one
  // is open starts nothing.
  if (!WindowGrabAvailable() || Form->findChild<PickPrompt*>()) return;
  const X11Display display = DisplayOf(Form);
  if (!display.Connection) return;
  const std::vector<FoundWindow> windows = FindCompanionWindows(display.Connection, display.Root);
  if (windows.empty()) {
    MessageDlg(QString::fromUtf8(GrabNoWindow), mtInformation, mbOK);
    return;
  }
  // A single window is taken at once, without a prompt.
  if (windows.size() == 1) {
    TakeFrom(windows.front(), Fields, Take);
    return;
  }
  auto* prompt = new PickPrompt(
      QString::fromStdString(GrabPickPrompt(static_cast<int>(windows.size()))), Form);
  prompt->setAccessibleName(QString::fromUtf8(GrabPickAccessibleName));
  prompt->setWindowTitle(prompt->accessibleName());
  // The windows are looked for again at the click: one may have moved or closed meanwhile.
  QObject::connect(prompt, &PickPrompt::Clicked, prompt, [=] {
    InvokeHandler([&] {
      const std::uint32_t clicked = TopLevelUnderPointer(display.Connection, display.Root);
      const std::vector<FoundWindow> now = FindCompanionWindows(display.Connection, display.Root);
      const std::optional<std::size_t> picked = PickedWindow(now, clicked);
      // A click beside every companion's window keeps the prompt open with a new text, its height
      // refitted to the same width.
      if (!picked) {
        prompt->setText(QString::fromUtf8(GrabNotCompanion));
        prompt->resize(prompt->width(), prompt->heightForWidth(prompt->width()));
        return;
      }
      prompt->close();
      TakeFrom(now[*picked], Fields, Take);
    });
  });
  prompt->Open();
}
