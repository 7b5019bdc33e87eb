// The choices made before Qt's application object exists: which of Qt's window
// system plugins to use, and Qt's own French texts once it does exist.
#pragma once

#include <QString>

class QCoreApplication;

namespace tarnovex::platform {

// Whether an X server answers on $DISPLAY (connection and authorisation both).
bool XDisplayReachable();

// The window system to ask Qt for, or empty for Qt's own choice. A Wayland
// compositor decides where windows go and whether they stay on top, so the
// program prefers X (XWayland on a Wayland desktop) whenever an X server
// answers, and takes Wayland only when none does but a Wayland display is
// named. The user's choice, made with QT_QPA_PLATFORM or -platform, always
// stands.
QString ChoosePlatform(bool userChosePlatform, bool xDisplayReachable, bool waylandDisplayNamed);

// Whether QT_QPA_PLATFORM names a platform.
bool PlatformChosenByEnvironment();

// Whether WAYLAND_DISPLAY names a display.
bool WaylandDisplayNamed();

// Loads Qt's French translation (Debian's qt6-translations-l10n), so that the
// standard menus and buttons of Qt's widgets speak French. Returns false when
// the translation is not installed; the program then runs with Qt's English.
bool LoadQtFrench(QCoreApplication& app);

}  // namespace tarnovex::platform
