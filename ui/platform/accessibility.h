#pragma once

#include <QAccessible>

class QWidget;

namespace tarnovex::platform {

// Qt describes real widgets only by their class. The program's own controls get their
// descriptions here, for screen readers and other assistive tools:
//  - a picture button is a push button whose press action clicks it as the mouse
//    does; one without a click handler (a currency badge) is a picture;
//  - a label with a click handler is a link whose press action clicks it, any other
//    a plain label named by its caption;
//  - a static text offers its caption as text, and announces each new caption as a
//    change of that text;
//  - a pick list is named by its accessible name, with its chosen item as its value;
//  - the window's background is a picture.
// A control another one covers (under an open panel) is described as invisible and
// does not press. Each control's constructor calls this; the first call installs the
// descriptions.
void EnsureAccessibleDescriptions();

// Whether a click at the control's centre would land on it: shown, and no other
// control of its window covers it there.
bool ClickWouldReach(QWidget* control);

// Gives a plain container (a QWidget or a QFrame) its role, such as a pane, where Qt
// would describe it as a filler. Call it before anything asks for the description.
void SetAccessibleRole(QWidget* container, QAccessible::Role role);

}  // namespace tarnovex::platform
