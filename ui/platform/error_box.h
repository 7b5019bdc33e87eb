#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace tarnovex::platform {

// The message as the error box shows it: with a full stop at the end.
QString ErrorBoxText(const QString& message);

// Modal critical box captioned with the program's name, with one OK button.
void ShowErrorBox(QWidget* owner, const QString& message);

// Shows an escaping error's what() (Windows-1252 bytes) in the error box.
void ReportError(QWidget* owner, const std::exception& error);

// The one guard around every handler: an error that escapes the handler ends it and
// is shown in the error box; the program carries on. Returns whether the handler
// ran to its end. Nothing else in the program catches errors.
template <class F>
bool RunHandler(QWidget* owner, F&& handler) {
  try {
    std::forward<F>(handler)();
    return true;
  } catch (const std::exception& error) {
    ReportError(owner, error);
    return false;
  }
}

}  // namespace tarnovex::platform
