// Placing the companion's window with the mouse: one overlay on every screen shows the
// window at its real place and size; dragging, the arrow keys and Ctrl+arrows move and
// resize it. Enter or a double-click hands the result on, Escape or a right-click drops
// it. Nothing is written to any file here.
#ifndef OKNO_EDITOR_PLACING_MOUSE_PLACING_H
#define OKNO_EDITOR_PLACING_MOUSE_PLACING_H

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "editor/placing/placing_overlay.h"
#include "editor/placing/placing_rules.h"
#include "editor/preview/landing_rules.h"

class MousePlacing : public QObject {
  Q_OBJECT
 public:
  // Ready to place Start (its size brought within the fields' ranges); shows nothing yet.
  explicit MousePlacing(const CompanionWindow& Start, QObject* Parent = nullptr);
  ~MousePlacing() override;

  // Covers every screen with an overlay; the one under the mouse (else the one holding
  // the window) takes the keyboard focus. A window that lies on no screen is brought to
  // the centre of the primary screen first.
  void Open();
  // Whether the overlays are up.
  bool IsOpen() const { return open; }

  const std::vector<std::unique_ptr<PlacingOverlay>>& Overlays() const { return overlays; }
  // The window as placed so far, with its state (the one it was opened with unless M
  // changed it).
  CompanionWindow Window() const;

 signals:
  // The user took the placed window (Enter or a double-click); the overlays close next.
  void Accepted(const CompanionWindow& Window);
  // The overlays closed, after Accepted or without it.
  void Closed();

 protected:
  // Drops the placing when the window that owns the session closes.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Press(Grip G, std::int64_t X, std::int64_t Y);
  void Drag(std::int64_t X, std::int64_t Y, bool Free);
  void Release();
  void Step(Arrow Key, bool Shift, bool Ctrl);
  void Quick(QuickPlace Kind, int Screen);
  void Type(const DesktopRect& R);
  void Accept();
  void Close();
  // Takes R as the window's rectangle unless it would lie on no screen.
  void Place(const DesktopRect& R);
  void Update();

  CompanionWindow start;
  CompanionState state;
  SnapGuides guides;
  std::vector<ScreenInfo> screens;
  DesktopRect window;
  DesktopRect dragStart;
  Grip grip = Grip::None;
  std::int64_t pressX = 0;
  std::int64_t pressY = 0;
  bool open = false;
  bool broughtBack = false;
  bool ownerClosing = false;
  std::vector<std::unique_ptr<PlacingOverlay>> overlays;
};

// Opens a placing overlay for Start, owned by Owner while it lives and deleted when it
// closes; Accept runs with the placed window when the user takes it. Does nothing while
// Owner already has one open. Returns the overlay's session, or null when one was open.
MousePlacing* OpenMousePlacing(const CompanionWindow& Start, QObject* Owner,
                               std::function<void(const CompanionWindow&)> Accept);

#endif  // OKNO_EDITOR_PLACING_MOUSE_PLACING_H
