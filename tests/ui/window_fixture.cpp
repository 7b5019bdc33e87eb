/*
 * Helpers that drive the program's window in tests the way a user would. WindowFixture owns a
 * temporary folder, an AppState and a MainWindow built from both, and it always destroys the
 * window before the state it was built with. BoxAnswerer filters every application event; when a
 * QMessageBox shows, it queues a zero-delay step that records the box and then clicks a button or
 * rejects the box. The free functions send real mouse, key, input-method, clipboard and
 * drag-and-drop events to widgets. They also compare pictures after converting both sides to
 * premultiplied ARGB32.
 */
#include "tests/ui/window_fixture.h"

#include "state/settings_file.h"
#include "text/program_name.h"
#include "ui/design_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace tarnovex::uitest {

void PrepareApplicationAsTheProgramDoes() {
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  ApplyApplicationLook(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

// A filter on the application object sees events for every object, so boxes shown anywhere, even
// inside a modal exec, are caught.
BoxAnswerer::BoxAnswerer() { QCoreApplication::instance()->installEventFilter(this); }

BoxAnswerer::~BoxAnswerer() { QCoreApplication::instance()->removeEventFilter(this); }

bool BoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
  // Only Show events matter, and the filter always returns false, so every event still reaches its
  // target unchanged.
  if (event->type() != QEvent::Show) return false;
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (!box) return false;
  // Answered from the box's own event loop, once it runs.
  QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] {
    if (!box) return;
    QList<QAbstractButton*> buttons = box->buttons();
    // Sorting by x records buttons in the order the box laid them out; buttons at x 200 and 90 are
    // recorded as the one at 90 first.
    std::sort(buttons.begin(), buttons.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
      return a->x() < b->x();
    });
    QStringList texts;
    for (const QAbstractButton* button : buttons) texts << button->text();
    // The record is made before any click, since the click may close the box.
    seen.push_back({box->windowTitle(), box->text(), box->icon(), texts});
    // OK wins whenever the box has it, whatever answer holds; answer applies only to boxes without
    // OK, and a box with neither is rejected.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else if (QAbstractButton* chosen = box->button(answer)) {
      chosen->click();
    } else {
      box->reject();
    }
  });
  return false;
}

WindowFixture::WindowFixture(const std::optional<std::string>& settings) {
  // The C locale fixes the decimal point before the window reads or writes any number.
  QLocale::setDefault(QLocale::c());
  // The file is written before Restart so the window's start-up finds it.
  if (settings) tsupport::WriteFileBytes(SettingsPath(), *settings);
  Restart();
}

WindowFixture::~WindowFixture() {
  // The window goes first while the state it refers to still exists; the locale is reset again for
  // any test that changed it.
  window_.reset();
  QLocale::setDefault(QLocale::c());
}

std::string WindowFixture::SettingsPath() const { return folder_.file(kSettingsFileName); }

std::optional<std::string> WindowFixture::SettingsFile() const { return tsupport::ReadFileBytes(SettingsPath()); }

bool WindowFixture::Show() {
  window_->show();
  QApplication::setActiveWindow(window_.get());
  // Waits until the platform reports the window active, and returns false if that never happens
  // within QTest's timeout.
  return QTest::qWaitForWindowActive(window_.get());
}

void WindowFixture::Restart() {
  // The old window is destroyed before its state is replaced, so it never refers to a freed
  // AppState.
  window_.reset();
  state_ = std::make_unique<AppState>();
  window_ = std::make_unique<MainWindow>(*state_, folder_.path());
}

void Apply(WindowFixture& fixture, Before before) {
  MainWindow& window = fixture.window();
  // A failing QVERIFY returns only from Apply, so the calling test goes on unless it checks for
  // failure itself.
  switch (before) {
    case Before::Nothing:
      break;
    case Before::RolledUp:
      Click(window.titleStrip().rollUpButton);
      QVERIFY(IsRolledUp(window));
      break;
    case Before::AboutOpen:
      Click(window.titleStrip().aboutButton);
      QVERIFY(fixture.state().AboutOpen);
      break;
    case Before::WatchlistOpen:
      Click(window.titleStrip().watchlistButton);
      QVERIFY(window.watchlistPanel().IsOpen());
      break;
  }
}

// With no position given, QTest clicks the widget's centre.
void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void Click(QWidget* control, QPoint at) { QTest::mouseClick(control, Qt::LeftButton, {}, at); }

void Type(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    // Backspace and Return are sent as bare keys, so the widget edits instead of inserting a
    // character.
    if (ch == QLatin1Char('\b')) {
      QTest::keyClick(widget, Qt::Key_Backspace);
    } else if (ch == QLatin1Char('\r')) {
      QTest::keyClick(widget, Qt::Key_Return);
    } else {
      // Only ASCII maps to a Qt key code; a character such as '€' goes as Key_unknown but still
      // carries the character as the event's text.
      const char ascii = ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : 0;
      const Qt::Key key = ascii ? QTest::asciiToKey(ascii) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
    }
  }
}

void TypeInto(QWidget* entry, const QString& text) {
  // Clicking 4 pixels from the right edge puts the caret after any existing text; a 100×20 entry
  // is clicked at (96, 10).
  Click(entry, QPoint(entry->width() - 4, entry->height() / 2));
  Type(entry, text);
}

void Enter(QWidget* entry, Way way, const QString& text) {
  switch (way) {
    case Way::Typed:
      Type(entry, text);
      break;
    case Way::Composed: {
      // One commit string with no preedit, as an input method sends when a composition is done.
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QCoreApplication::sendEvent(entry, &commit);
      break;
    }
    case Way::Pasted:
      // This replaces the clipboard's text, and the platform's Paste sequence then has the entry
      // paste it.
      QGuiApplication::clipboard()->setText(text);
      QTest::keySequence(entry, QKeySequence::Paste);
      break;
    case Way::Dropped: {
      QMimeData data;
      data.setText(text);
      // The drop point is 2 pixels inside the right edge at mid-height; a 100×20 entry gets (98,
      // 10).
      const QPointF end(entry->width() - 2, entry->height() / 2);
      // The enter event goes first so the entry can accept the drag before the drop arrives.
      QDragEnterEvent enter(end.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(entry, &enter);
      QDropEvent drop(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(entry, &drop);
      break;
    }
  }
}

bool ChooseWithKeys(platform::PickList* list, int index) {
  list->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
  QAbstractItemView* view = list->view();
  // qWaitFor processes events until the popup shows or the timeout passes.
  if (!QTest::qWaitFor([view] { return view->isVisible(); })) return false;
  // Moving in the open list chooses nothing; Enter chooses the item, even the one
  // already chosen.
  QTest::keyClick(view, Qt::Key_Home);
  // From Home, index presses of Down reach the item, so index 2 takes two presses.
  for (int i = 0; i < index; ++i) QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Return);
  return QTest::qWaitFor([view] { return !view->isVisible(); }) && list->itemIndex() == index;
}

bool ChooseWithMouse(platform::PickList* list, int index) {
  Click(list);
  QAbstractItemView* view = list->view();
  if (!QTest::qWaitFor([view] { return view->isVisible(); })) return false;
  // A release close to the press that opened the list counts as part of that press
  // until the pointer has travelled; a hand on its way to the item always has.
  const QRect item = view->visualRect(view->model()->index(index, 0));
  QWidget* viewport = view->viewport();
  // The pointer goes to the bottom-right corner, then the top-left, then the item's centre, so it
  // has travelled at least the viewport's size.
  QTest::mouseMove(viewport, QPoint(viewport->width() - 1, viewport->height() - 1));
  QTest::mouseMove(viewport, QPoint(0, 0));
  QTest::mouseMove(viewport, item.center());
  Click(viewport, item.center());
  return QTest::qWaitFor([view] { return !view->isVisible(); }) && list->itemIndex() == index;
}

QImage Asset(const char* name, const char* scaleSuffix) {
  const QString file = QStringLiteral(TARNOVEX_PICTURE_FOLDER "/") + QLatin1String(name) + QLatin1String(scaleSuffix) +
                       QStringLiteral(".png");
  // A missing or unreadable file gives a null image, which SamePicture treats as no match.
  return QImage(file, "png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Asset(ButtonPicture picture, const char* scaleSuffix) {
  // Numbering starts at 1: the enum's value 0 reads R1 and value 2 reads R3.
  const QByteArray name = "R" + QByteArray::number(static_cast<int>(picture) + 1);
  return Asset(name.constData(), scaleSuffix);
}

bool SamePicture(const QPixmap& shown, const QImage& expected) {
  // Both sides are converted to one format first, since QImage equality also compares formats; a
  // null on either side gives false.
  return !shown.isNull() && !expected.isNull() &&
         shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
             expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace tarnovex::uitest
