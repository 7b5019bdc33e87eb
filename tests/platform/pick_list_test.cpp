/*
 * Checks PickList, a list of choices that cannot be typed into, from the outside. Changes made by
 * code (setItemIndex, addItemText, deleteItem, clear) must leave the OnChange callback silent. A
 * choice made with the keyboard, or in the open popup, must run it exactly once, with the new
 * index already readable. Each case builds a fresh list, so no state passes between cases.
 */
#include "ui/platform/pick_list.h"

#include <QAbstractItemView>
#include <QTest>

using namespace tarnovex;

using platform::PickList;

class PickListTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row names an action done by code and the index expected afterwards. Every row starts from
  // three items with item 0 chosen. Deleting item 0 while item 2 is chosen moves the choice to 1,
  // and deleting the chosen item leaves no choice.
  void codeChangesSendNoChange_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("index");
    QTest::newRow("select") << "select" << 1;
    QTest::newRow("select none") << "none" << -1;
    QTest::newRow("add") << "add" << 0;
    QTest::newRow("delete the chosen item") << "delete-chosen" << -1;
    QTest::newRow("delete an earlier item") << "delete-earlier" << 1;
    QTest::newRow("clear") << "clear" << -1;
  }

  void codeChangesSendNoChange() {
    QFETCH(QString, action);
    QFETCH(int, index);
    PickList list;
    list.addItemText("Francs");
    list.addItemText("Euros");
    list.addItemText("%");
    list.setItemIndex(0);
    int changes = 0;
    // The callback is installed only after the setup calls, so the starting selection is not
    // counted and any change counted later came from the action.
    list.OnChange = [&] { ++changes; };

    if (action == "select")
      list.setItemIndex(1);
    else if (action == "none")
      list.setItemIndex(-1);
    else if (action == "add")
      list.addItemText("Dollars");
    else if (action == "delete-chosen")
      list.deleteItem(0);
    else if (action == "delete-earlier") {
      list.setItemIndex(2);
      list.deleteItem(0);
    } else if (action == "clear")
      list.clear();

    QCOMPARE(changes, 0);
    QCOMPARE(list.itemIndex(), index);
  }

  void newListHasNoChoice() {
    PickList list;
    QCOMPARE(list.itemIndex(), -1);
    list.addItemText("Francs");
    list.addItemText("Euros");
    QCOMPARE(list.itemIndex(), -1);
    QCOMPARE(list.count(), 2);
  }

  void userChoiceRunsChange_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");
    QTest::newRow("down arrow") << int(Qt::Key_Down) << 1;
    QTest::newRow("up arrow") << int(Qt::Key_Up) << 0;
  }

  void userChoiceRunsChange() {
    QFETCH(int, key);
    QFETCH(int, index);
    PickList list;
    list.addItemText("Francs");
    list.addItemText("Euros");
    // The list starts on the item the key moves away from, 0 for down and 1 for up, so each key
    // lands on the other of the two items.
    list.setItemIndex(key == Qt::Key_Up ? 1 : 0);
    int changes = 0;
    // -2 is neither a valid index nor the no-choice value -1, so a callback that never ran cannot
    // pass.
    int seenIndex = -2;
    list.OnChange = [&] {
      ++changes;
      seenIndex = list.itemIndex();
    };
    QTest::keyClick(&list, Qt::Key(key));
    QCOMPARE(changes, 1);
    QCOMPARE(seenIndex, index);
  }

  void choosingFromTheOpenListRunsChange() {
    PickList list;
    list.addItemText("Francs");
    list.addItemText("Euros");
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.show();
    // The popup is opened only on a shown, exposed widget.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.showPopup();
    QAbstractItemView* view = list.view();
    QTRY_VERIFY(view->isVisible());
    // Setting the current index only highlights row 1; the Return key in the view is what commits
    // the choice and must fire OnChange.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(changes, 1);
    QCOMPARE(list.itemIndex(), 1);
  }

  void cannotBeTypedInto() {
    PickList list;
    list.addItemText("Francs");
    QVERIFY(!list.isEditable());
    QVERIFY(list.lineEdit() == nullptr);
  }

  void itemHeight() {
    PickList list;
    list.addItemText("Francs");
    list.setItemHeight(13);
    // A default-constructed option is passed; the height checked, 13, is the one given to
    // setItemHeight.
    const QStyleOptionViewItem option;
    QCOMPARE(list.view()->itemDelegate()->sizeHint(option, list.model()->index(0, 0)).height(), 13);
  }
};

QTEST_MAIN(PickListTest)
#include "pick_list_test.moc"
