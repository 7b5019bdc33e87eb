#pragma once

class QWidget;

namespace tarnovex::platform {

// A tab stop is a control that the Tab key reaches; a click still gives it the focus.
void SetTabStop(QWidget* control, bool on);
bool TabStop(const QWidget* control);

}  // namespace tarnovex::platform
