/*
 * Tab stops map to focus policies: StrongFocus takes Tab and clicks, ClickFocus only clicks.
 */
#include "ui/platform/focus.h"

#include <QWidget>

namespace tarnovex::platform {

void SetTabStop(QWidget* control, bool on) { control->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

bool TabStop(const QWidget* control) { return (control->focusPolicy() & Qt::TabFocus) != 0; }

}  // namespace tarnovex::platform
