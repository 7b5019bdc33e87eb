#pragma once

// Drives the real main window as a user would: a fresh state, a settings folder of its
// own, keys and clicks through QTest, list choices through the lists' pop-ups, and every
// message box answered with OK as soon as it shows.

#include "state/app_state.h"
#include "tests/support/fs_fixtures.h"
#include "ui/form1.h"
#include "ui/platform/win1252.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace form1_test {

// What one message box said.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Clicks OK in every message box the program opens and keeps what each said. It looks
// for a modal box from a single-shot timer that re-arms itself, so a box opened inside a
// handler is answered from that box's own event loop and no test can block on one.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer() { Arm(); }

  QList<ShownBox> boxes;

 private:
  void Arm() {
    QTimer::singleShot(5, this, [this] {
      Answer();
      Arm();
    });
  }

  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes.append({box->windowTitle(), box->text(), box->icon()});
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok) ok->click();
    else box->reject();
  }
};

// The window built the way the program builds it, then brought to the start that a
// first run without a settings file has (the replays of the creation handler): pictures
// loaded, francs to euros with the franc badge beside the entry, the first calculation
// chosen with its labels, both units on "Euros", every field empty.
class Form1Driver {
 public:
  Form1Driver() : form_(std::make_unique<TForm1>(state, folder_.qpath())) {}

  // Returns false (after a failed QVERIFY) when the window cannot be brought up.
  bool Start() {
    const QStringList missing = LoadButtonImages(state.ButtonImages);
    if (!missing.isEmpty()) {
      QTest::qFail(qPrintable("pictures missing: " + missing.join(' ')), __FILE__, __LINE__);
      return false;
    }
    state.EurosToFrancs = true;
    form_->Bout06Click();
    form_->MethodeCalcul->setItemIndex(0);
    form_->MethodeCalculChange();
    form_->Comb02->setItemIndex(1);
    form_->Comb03->setItemIndex(1);
    form_->show();
    form_->activateWindow();
    return QTest::qWaitForWindowActive(form_.get());
  }

  TForm1& form() { return *form_; }

  // The window's control of that name.
  template <class T = QWidget>
  T* Find(const char* name) {
    return form_->findChild<T*>(QLatin1String(name));
  }

  // Clicks into the field, as the user does before typing, and types the text.
  static void TypeInto(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
    QTest::keyClicks(field, text);
  }

  // Opens the list's pop-up with a click, waits as a user does between two clicks, and
  // clicks the item; returns whether the list closed with that item chosen.
  static bool ChooseWithMouse(platform::PickList* list, int index) {
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); })) return false;
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return QTest::qWaitFor([view] { return !view->isVisible(); }) && list->currentIndex() == index;
  }

  // Chooses with the keyboard: Home, then Down as often as needed, on the focused list.
  static bool ChooseWithKeys(platform::PickList* list, int index) {
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    return list->currentIndex() == index;
  }

  // The result field's sentence as the program's single-byte text.
  QByteArray ResultBytes() const { return QByteArray::fromStdString(platform::ToWin1252(form_->EditResultat->caption())); }

  AppState state;

 private:
  tsupport::TempFolder folder_;
  std::unique_ptr<TForm1> form_;
};

inline QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

}  // namespace form1_test
