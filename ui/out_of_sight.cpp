/*
 * Hides a window's shown direct children that the caller's test picks, and remembers them and the
 * focused control so that ShowAgain can restore both.
 */
#include "ui/out_of_sight.h"

namespace tarnovex {

void OutOfSight::Hide(QWidget& window, const std::function<bool(const QWidget&)>& unseen) {
  focus_ = window.focusWidget();
  hidden_.clear();
  for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Child windows and controls that are already hidden are skipped, so ShowAgain never shows
    // what was hidden before Hide.
    if (control->isWindow() || control->isHidden() || !unseen(*control)) continue;
    hidden_.emplace_back(control);
    control->hide();
  }
}

void OutOfSight::ShowAgain() {
  for (const QPointer<QWidget>& control : hidden_) {
    if (control) control->show();
  }
  hidden_.clear();
  if (focus_ && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
  focus_ = nullptr;
}

}  // namespace tarnovex
