/*
 * Operations on a frameless top-level window: stay-on-top, dragging, minimising with a one-shot
 * restore callback, icon and pointer position. StartWindowMove prefers the window system's move
 * and otherwise begins a ManualMove, which the caller feeds with pointer moves until End.
 * MinimiseWithRestore keeps at most one RestoreHook per window, found by object name among the
 * window's direct children. RestorePending asks the same question.
 */
#include "ui/platform/window_ops.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <utility>

namespace tarnovex::platform {
namespace {

// The object name by which a window's pending RestoreHook is found; the hook clears it when done,
// so a hook awaiting deletion is not found again.
constexpr char kRestoreHookName[] = "platform_restore_hook";

// Watches its window for the change out of the minimised state, runs its callback once
// and removes itself.
class RestoreHook : public QObject {
 public:
  explicit RestoreHook(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kRestoreHookName));
    window->installEventFilter(this);
  }

  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::WindowStateChange) return false;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only the step out of the minimised state counts; minimised to maximised fires, normal to
    // maximised does not.
    if (!(change->oldState() & Qt::WindowMinimized) || (window_->windowState() & Qt::WindowMinimized)) {
      return false;
    }
    // The callback is moved out and the hook unnamed before it runs, so a callback that minimises
    // again gets a fresh hook instead of this one.
    std::function<void()> callback = std::move(callback_);
    window_->removeEventFilter(this);
    setObjectName(QString());
    deleteLater();
    if (callback) callback();
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> callback_;
};

}  // namespace

void SetStayOnTop(QWidget* window, bool on) {
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  flags.setFlag(Qt::WindowStaysOnBottomHint, false);
  // overrideWindowFlags keeps the native window; setWindowFlags would re-create it.
  window->overrideWindowFlags(flags);
  if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
}

bool StaysOnTop(const QWidget* window) { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void ManualMove::Begin(QWidget* window, QPoint pointerGlobal) {
  window_ = window;
  // Keeps the pointer's offset from the window's corner so the window follows without jumping; a
  // press at (500,300) on a window at (400,250) keeps (100,50).
  offset_ = pointerGlobal - window->pos();
}

void ManualMove::MoveTo(QPoint pointerGlobal) {
  if (window_) window_->move(pointerGlobal - offset_);
}

bool StartWindowMove(QWidget* window, QPoint pointerGlobal, ManualMove& fallback) {
  QWindow* handle = window->windowHandle();
  if (handle && handle->startSystemMove()) return true;
  fallback.Begin(window, pointerGlobal);
  return false;
}

void MinimiseWithRestore(QWidget* window, std::function<void()> onRestore) {
  // Only RestoreHook objects bear this name.
  auto* hook = static_cast<RestoreHook*>(
      window->findChild<QObject*>(QLatin1String(kRestoreHookName), Qt::FindDirectChildrenOnly));
  if (!hook) hook = new RestoreHook(window);
  hook->setCallback(std::move(onRestore));
  window->showMinimized();
}

bool RestorePending(const QWidget* window) {
  return window->findChild<QObject*>(QLatin1String(kRestoreHookName), Qt::FindDirectChildrenOnly) != nullptr;
}

void RestoreWindow(QWidget* window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
}

void SetProgramIcon(QWidget* window, const QIcon& icon) {
  QApplication::setWindowIcon(icon);
  window->setWindowIcon(icon);
}

QPoint PointerPos() { return QCursor::pos(); }

}  // namespace tarnovex::platform
