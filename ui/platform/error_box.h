#pragma once

#include <QChar>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace tarnovex::platform {

// The message as the error box shows it: with a full stop at the end.
QString ErrorBoxText(const QString& message);

// Modal critical box captioned with the program's name, with one OK button.
void ShowErrorBox(QWidget* owner, const QString& message);

// Shows an escaping error's what() (Windows-1252 bytes) in the error box.
void ReportError(QWidget* owner, const std::exception& error);

// Modal question box captioned with the program's name, answered "Oui" or "Non";
// true for "Oui". "Non", the answer that changes nothing, is the default and the
// Escape key's.
bool AskYesNo(QWidget* owner, const QString& question);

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

// A control's event callback that runs the handler inside RunHandler.
template <class F>
std::function<void()> Guarded(QWidget* owner, F handler) {
  return [owner, handler] { RunHandler(owner, handler); };
}

// A key filter that runs the handler inside RunHandler; a filter that fails lets no
// key through.
template <class F>
std::function<void(QChar&)> GuardedKeyFilter(QWidget* owner, F handler) {
  return [owner, handler](QChar& key) {
    if (!RunHandler(owner, [&] { handler(key); })) key = QChar();
  };
}

}  // namespace tarnovex::platform
