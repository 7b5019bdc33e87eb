#pragma once

// Drives the real main window as a user would: a fresh state, a settings folder of its
// own, keys and clicks through QTest, list choices through the lists' pop-ups, and every
// message box answered with OK as soon as it shows.

#include "state/app_state.h"
#include "tests/support/fs_fixtures.h"
#include "tests/ui/box_answerer.h"
#include "ui/form1.h"
#include "text/win1252.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace tarnovex::form1_test {

// The window as the program builds it on a first run without a settings file: francs
// to euros with the franc badge beside the entry, the first calculation chosen with its
// labels, both units on "Euros", every field empty.
class Form1Driver {
 public:
  Form1Driver() : form_(std::make_unique<TForm1>(state, folder_.qpath())) {}

  // Returns false (after a failed check) when the window cannot be brought up.
  bool Start() {
    for (const QImage& picture : state.ButtonImages) {
      if (picture.isNull()) {
        QTest::qFail("a button picture is missing", __FILE__, __LINE__);
        return false;
      }
    }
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
    return QTest::qWaitFor([view] { return !view->isVisible(); }) && list->itemIndex() == index;
  }

  // Chooses with the keyboard: Home, then Down as often as needed, on the focused list.
  static bool ChooseWithKeys(platform::PickList* list, int index) {
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    return list->itemIndex() == index;
  }

  // The result field's sentence as the program's single-byte text.
  QByteArray ResultBytes() const { return QByteArray::fromStdString(ToWin1252(form_->EditResultat->caption())); }

  AppState state;

 private:
  tsupport::TempFolder folder_;
  std::unique_ptr<TForm1> form_;
};

inline QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

}  // namespace tarnovex::form1_test
