#pragma once

// The real main window started from a temporary executable folder, and an answerer
// that closes every message box the window opens, so that no test can block.

#include "state/app_state.h"
#include "state/settings_file.h"
#include "tests/support/fs_fixtures.h"
#include "tests/ui/box_answerer.h"
#include "ui/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Settings texts are compared as bytes; a failure prints them, escaped.
namespace QTest {
template <>
inline char* toString(const std::string& bytes) {
  return toPrettyCString(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
}  // namespace QTest

namespace tarnovex::uitest {

// The lines of a settings file, each ended by CR LF.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The file written after a first start without a settings file at the designed place.
inline std::string FirstStartFile() {
  std::vector<std::string> lines = {"288", "153", "FALSE", "FALSE", "0", "1", "1"};
  lines.insert(lines.end(), 10, "0");
  lines.insert(lines.end(), 20, "");
  return CrLf(lines);
}

// A settings file of 37 lines from its first seven values; the watchlist is empty.
inline std::string SettingsWith(const std::vector<std::string>& firstSeven) {
  std::vector<std::string> lines = firstSeven;
  lines.insert(lines.end(), 10, "0");
  lines.insert(lines.end(), 20, "");
  return CrLf(lines);
}

// Line `number` (1 to 37) of a settings file.
inline std::string Line(const std::string& file, int number) {
  std::size_t start = 0;
  for (int line = 1; line < number; ++line) {
    const std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) return "<missing>";
    start = end + 2;
  }
  const std::size_t end = file.find("\r\n", start);
  return end == std::string::npos ? "<missing>" : file.substr(start, end - start);
}

inline std::string SettingsPath(const std::string& folder) { return folder + kSettingsFileName; }

// One run of the program: a fresh AppState and the window built from `folder`.
struct Run {
  explicit Run(const std::string& folder) : form(std::make_unique<TForm1>(state, folder)) {}
  AppState state;
  std::unique_ptr<TForm1> form;
};

// An executable folder, optionally holding a prepared settings file.
struct Started {
  explicit Started(const std::optional<std::string>& settings = std::nullopt) {
    if (settings) tsupport::WriteFileBytes(SettingsPath(folder.path()), *settings);
    run = std::make_unique<Run>(folder.path());
  }
  TForm1& form() { return *run->form; }
  AppState& state() { return run->state; }
  std::optional<std::string> file() const { return tsupport::ReadFileBytes(SettingsPath(folder.path())); }

  BoxAnswerer boxes;
  tsupport::TempFolder folder;
  std::unique_ptr<Run> run;
};

// Types the text key by key, as a keyboard would; unlike QTest::keyClicks it also
// types characters outside Latin-1, such as "€".
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    const char ascii = ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : 0;
    const Qt::Key key = ascii ? QTest::asciiToKey(ascii) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
  }
}

inline QImage Resource(int rNumber) {
  return QImage(QStringLiteral(":/R") + QString::number(rNumber)).convertToFormat(QImage::Format_ARGB32);
}

// Whether a picture is the asset "R<n>", pixel for pixel.
inline bool IsPicture(const QPixmap& picture, int rNumber) {
  return !picture.isNull() && picture.toImage().convertToFormat(QImage::Format_ARGB32) == Resource(rNumber);
}

}  // namespace tarnovex::uitest
