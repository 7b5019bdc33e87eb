/*
 * Environment checks and Qt setup that decide how Qt starts: probing X, reading environment
 * variables, picking a platform name and installing Qt's French translator.
 */
#include "ui/platform/qt_platform.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <xcb/xcb.h>

namespace tarnovex::platform {

bool XDisplayReachable() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect hands back a connection object even on failure, so the error flag decides; the
  // connection is closed in both cases.
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reachable;
}

// A user choice yields empty, so Qt's own reading of -platform or QT_QPA_PLATFORM stands; with X
// reachable and Wayland named, xcb wins.
QString ChoosePlatform(bool userChosePlatform, bool xDisplayReachable, bool waylandDisplayNamed) {
  if (userChosePlatform) return {};
  if (xDisplayReachable) return QStringLiteral("xcb");
  if (waylandDisplayNamed) return QStringLiteral("wayland");
  return {};
}

bool PlatformChosenByEnvironment() { return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"); }

bool WaylandDisplayNamed() { return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

bool LoadQtFrench(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::French, QLocale::France),
                        QStringLiteral("qtbase"),
                        QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // The translator is a child of app; when loading or installing fails it is deleted here
    // instead of staying attached.
    delete translator;
    return false;
  }
  return true;
}

}  // namespace tarnovex::platform
