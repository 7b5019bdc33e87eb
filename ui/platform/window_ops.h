#pragma once

#include <QPoint>

#include <functional>

class QIcon;
class QWidget;

namespace tarnovex::platform {

// Which part of a window a point is on, as a frameless window answers it.
enum class HitPart { Client, Caption };

// Joins or leaves the always-on-top band without moving, resizing, re-creating or
// activating the window.
void SetStayOnTop(QWidget* window, bool on);
bool StaysOnTop(const QWidget* window);

// Moves a window by hand while the window system cannot move it (no window manager
// offers a system move). Begin at the press, MoveTo at every pointer move, End at the
// release.
class ManualMove {
 public:
  void Begin(QWidget* window, QPoint pointerGlobal);
  void MoveTo(QPoint pointerGlobal);
  void End() { window_ = nullptr; }
  bool Active() const { return window_ != nullptr; }

 private:
  QWidget* window_ = nullptr;
  QPoint offset_;
};

// Hands the drag that starts with the current press to the window system; when it
// refuses, starts the manual move instead. Returns whether the system took it.
bool StartWindowMove(QWidget* window, QPoint pointerGlobal, ManualMove& fallback);

// Minimises the window. onRestore runs once, when the window is next restored from
// the minimised state, after the window is back; a second call before that replaces
// the pending callback.
void MinimiseWithRestore(QWidget* window, std::function<void()> onRestore);

// Whether a callback given to MinimiseWithRestore still waits for its restore.
bool RestorePending(const QWidget* window);

// Brings a minimised window back to its normal state.
void RestoreWindow(QWidget* window);

// The program's icon on the window and on every window the program opens.
void SetProgramIcon(QWidget* window, const QIcon& icon);

// The pointer's place on the screen.
QPoint PointerPos();

}  // namespace tarnovex::platform
