#pragma once

// The one window fixture of the window's tests: the program's window started as the
// program starts it, from a temporary executable folder that may hold a prepared
// settings file, with every message box answered and recorded; and the ways a user
// acts on it: clicks, typing, choices from a list.

#include "state/app_state.h"
#include "tests/support/fs_fixtures.h"
#include "tests/support/settings_files.h"
#include "ui/main_window.h"
#include "ui/platform/pick_list.h"

#include <QMessageBox>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTest>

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

// What the program does before it builds its window: its name and its look. Call it
// once, from initTestCase.
void PrepareApplicationAsTheProgramDoes();

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The texts of its buttons, from left to right as the box lays them out.
  QStringList buttons;
};

// Answers every message box as soon as it shows, and records it, so that no test can
// block on one: OK where the box has it, otherwise the button of `answer`.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer();
  ~BoxAnswerer() override;
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  std::vector<SeenBox> seen;
  QMessageBox::StandardButton answer = QMessageBox::No;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// One run of the program: a fresh app state and the window built from the folder,
// which runs its start-up. A settings file given is written to the folder first.
// The run has the C locale's decimal point, whatever the machine's, and leaves the
// C locale behind for a test that changed it.
class WindowFixture {
 public:
  explicit WindowFixture(const std::optional<std::string>& settings = std::nullopt);
  ~WindowFixture();

  MainWindow& window() { return *window_; }
  AppState& state() { return *state_; }
  const tsupport::TempFolder& folder() const { return folder_; }
  std::string SettingsPath() const;
  // The settings file's bytes, or nothing when there is none.
  std::optional<std::string> SettingsFile() const;

  // Shows the window and makes it the active one; false when it cannot be.
  bool Show();
  // Ends this run without saving and starts the program again from the same folder.
  void Restart();

  // The window's control of that design name.
  template <class T = QWidget>
  T* Find(const QString& name) {
    if (name == window_->objectName()) return qobject_cast<T*>(window_.get());
    return window_->findChild<T*>(name);
  }

  BoxAnswerer boxes;

 private:
  tsupport::TempFolder folder_;
  std::unique_ptr<AppState> state_;
  std::unique_ptr<MainWindow> window_;
};

// The window's state before a step, reached by clicking the real buttons.
enum class Before { Nothing, RolledUp, AboutOpen, WatchlistOpen };
void Apply(WindowFixture& fixture, Before before);

// A left click in the middle of a control, or at a point of it.
void Click(QWidget* control);
void Click(QWidget* control, QPoint at);

// Types the text key by key into the widget, as a keyboard would: "\b" is Backspace,
// "\r" is Enter, any other character is typed as it is, "€" included.
void Type(QWidget* widget, const QString& text);
// Clicks into the entry's end, as a user does before typing, and types.
void TypeInto(QWidget* entry, const QString& text);

// The ways text reaches an entry: typed key by key; committed whole by the input
// method, as dead keys and compose sequences are; pasted from the clipboard with the
// paste keys; dropped from another program onto the field's end.
enum class Way { Typed, Composed, Pasted, Dropped };
void Enter(QWidget* entry, Way way, const QString& text);

// Chooses the list's item with the keyboard: Alt+Down opens the list, Home and Down
// reach the item, Enter chooses it. Returns whether the list closed with it chosen.
bool ChooseWithKeys(platform::PickList* list, int index);
// Chooses with the mouse: a click opens the list, the pointer moves to the item and
// clicks it. Returns whether the list closed with that item chosen.
bool ChooseWithMouse(platform::PickList* list, int index);

// A picture as the drawing program drew it, read from the committed PNG file at
// the scale's suffix ("" or "@2x"), and one of the ten button pictures; both
// premultiplied, the form the program shows them in.
QImage Asset(const char* name, const char* scaleSuffix = "");
QImage Asset(ButtonPicture picture, const char* scaleSuffix = "");
// Whether a picture shown is that one, pixel for pixel.
bool SamePicture(const QPixmap& shown, const QImage& expected);

}  // namespace tarnovex::uitest
