// What a screen reader learns of the window: every control it can see named in French
// with its right role, the names following what the controls do now, nothing of a
// parked panel, presses that click, and the result's changes announced.

#include "tests/ui/window_fixture.h"

#include "tests/support/url_catcher.h"
#include "ui/window_keys.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

using namespace tarnovex;
using namespace tarnovex::uitest;

// Lets Before and QAccessible::Role serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(tarnovex::uitest::Before)
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// The interface Qt's accessibility layer builds for the object, as a screen reader sees it.
QAccessibleInterface* Describe(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The accessible name, the text a reader speaks for the control.
QString Name(QObject* object) { return Describe(object)->text(QAccessible::Name); }

// Every interface below the window's, depth first.
void Collect(QAccessibleInterface* parent, QList<QAccessibleInterface*>& found) {
  // Each child is appended before its own children; the parent itself is not added, so callers add
  // it when they need it.
  for (int i = 0; i < parent->childCount(); ++i) {
    QAccessibleInterface* child = parent->child(i);
    // child(i) can yield no interface; skipping it keeps the recursion from dereferencing null.
    if (!child) continue;
    found << child;
    Collect(child, found);
  }
}

// A label for failure messages: object name, class name and numeric role, with "?" and an empty
// class name when the interface has no object.
QString Describe(QAccessibleInterface* iface) {
  return QStringLiteral("%1 (%2, role %3)")
      .arg(iface->object() ? iface->object()->objectName() : QStringLiteral("?"),
           QString::fromLatin1(iface->object() ? iface->object()->metaObject()->className() : ""))
      .arg(static_cast<int>(iface->role()));
}

}  // namespace

// Each test function and data row gets a fresh, shown window through init and cleanup, so no state
// leaks between rows.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplicationAsTheProgramDoes(); }

  // A new fixture per row; QVERIFY fails the row at once if the window cannot be shown.
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->Show());
  }

  void cleanup() { fixture_.reset(); }

  void controlsAreNamedWithTheirRole_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("key");  // named by the tooltip of a picture button

    // A compact table form, turned into QTest rows by the loop below.
    struct Row {
      Before before;
      const char* control;
      const char* name;
      QAccessible::Role role;
      const char* key;
    };
    const QAccessible::Role button = QAccessible::PushButton;
    // Bout03 appears twice because its name changes from "Enrouler" to "Dérouler" once the window
    // is rolled up.
    const Row rows[] = {
        {Before::Nothing, "Bout01", "Toujours au premier plan", button, "Ctrl+T"},
        {Before::Nothing, "Bout02", "À propos", button, "F1"},
        {Before::Nothing, "Bout09", "Liste des valeurs", button, "Ctrl+L"},
        {Before::Nothing, "Bout03", "Enrouler", button, "Ctrl+R"},
        {Before::RolledUp, "Bout03", "Dérouler", button, "Ctrl+R"},
        {Before::Nothing, "Bout04", "Réduire", button, "Ctrl+M"},
        {Before::Nothing, "Bout05", "Fermer", button, "Ctrl+Q"},
        {Before::Nothing, "Bout06", "Inverser le sens de conversion", button, "Ctrl+I"},
        {Before::Nothing, "Bout07", "Effacer", button, "Ctrl+N"},
        {Before::Nothing, "ZoneFranc", "Francs", QAccessible::Graphic, ""},
        {Before::Nothing, "ZoneEuro", "Euros", QAccessible::Graphic, ""},
        {Before::Nothing, "EditFrancs", "Montant en francs", QAccessible::EditableText, ""},
        {Before::Nothing, "EditEuros", "Contre-valeur en euros", QAccessible::StaticText, ""},
        {Before::Nothing, "MethodeCalcul", "Méthode de calcul", QAccessible::ComboBox, ""},
        {Before::Nothing, "Edit02", "Montant disponible", QAccessible::EditableText, ""},
        {Before::Nothing, "Comb02", "Montant disponible, unité", QAccessible::ComboBox, ""},
        {Before::Nothing, "Edit03", "Cours d'action", QAccessible::EditableText, ""},
        {Before::Nothing, "Comb03", "Cours d'action, unité", QAccessible::ComboBox, ""},
        {Before::Nothing, "Lab02", "Montant disponible", QAccessible::StaticText, ""},
        {Before::Nothing, "BoutCalc", "Calculer", button, ""},
        {Before::Nothing, "EditResultat", "Résultat", QAccessible::StaticText, ""},
        {Before::Nothing, "PlasmFond", "Tarnovex", QAccessible::Graphic, ""},
        {Before::AboutOpen, "Panel1", "À propos", QAccessible::Pane, ""},
        {Before::AboutOpen, "Bout08", "Fermer « À propos »", button, "Échap"},
        {Before::WatchlistOpen, "Panel2", "Liste des valeurs", QAccessible::Pane, ""},
        {Before::WatchlistOpen, "Bout10", "Fermer la liste des valeurs", button, "Échap"},
        {Before::WatchlistOpen, "Edit1", "Code, ligne 1", QAccessible::EditableText, ""},
        {Before::WatchlistOpen, "Edit13", "Valeur, ligne 3", QAccessible::EditableText, ""},
        {Before::WatchlistOpen, "Edit30", "Note, ligne 10", QAccessible::EditableText, ""},
    };
    // The row tag joins control and name, such as "Bout03 Dérouler"; names and keys are read as
    // UTF-8 for their accents, control names as Latin-1.
    for (const Row& r : rows) {
      QTest::addRow("%s %s", r.control, r.name) << r.before << QString::fromLatin1(r.control)
                                                << QString::fromUtf8(r.name) << r.role << QString::fromUtf8(r.key);
    }
  }

  void controlsAreNamedWithTheirRole() {
    QFETCH(Before, before);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, key);
    // Puts the window in the row's state (panel open, rolled up) before the control is looked at.
    Apply(*fixture_, before);
    QWidget* widget = fixture_->Find(control);
    QVERIFY(widget);
    QAccessibleInterface* iface = Describe(widget);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), role);
    // The control must also be showing to a reader, not only named.
    QVERIFY(!iface->state().invisible);
    // With a key, the tooltip is the name plus the key, so "Enrouler" and "Ctrl+R" give "Enrouler
    // (Ctrl+R)"; a picture button without a key must have no tooltip at all.
    if (!key.isEmpty()) {
      QCOMPARE(widget->toolTip(), name + QStringLiteral(" (") + key + u')');
    } else if (qobject_cast<platform::ImageButton*>(widget)) {
      QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->toolTip()));
    }
  }

  void aboutLinksAreLinksThatOpen() {
    tsupport::UrlCatcher catcher;
    Apply(*fixture_, Before::AboutOpen);
    AboutPanel& about = fixture_->window().aboutPanel();
    // n counts the addresses expected so far; each press must add exactly one.
    int n = 0;
    // The web link comes first, so urls[0] is its address and urls[1] the mail link's.
    for (platform::Label* link : {about.webLink, about.mailLink}) {
      QAccessibleInterface* iface = Describe(link);
      QCOMPARE(iface->role(), QAccessible::Link);
      QCOMPARE(iface->text(QAccessible::Name), link->caption());
      QAccessibleActionInterface* actions = iface->actionInterface();
      QVERIFY(actions);
      QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
      actions->doAction(QAccessibleActionInterface::pressAction());
      QCOMPARE(catcher.urls.size(), ++n);
    }
    // The web link's caption is the host it opens, and the mail link opens "mailto:" followed by
    // its caption.
    QCOMPARE(catcher.urls[0].host(), about.webLink->caption());
    QCOMPARE(catcher.urls[1], QUrl(QStringLiteral("mailto:") + about.mailLink->caption()));
    // The notice text is plain static text that offers no press.
    QCOMPARE(Describe(about.notice)->role(), QAccessible::StaticText);
    QVERIFY(Describe(about.notice)->actionInterface()->actionNames().isEmpty());
  }

  // The whole tree, in each state the window can show: no filler, no nameless object,
  // and every visible widget is in it.
  void everyVisibleControlIsNamed_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<int>("method");
    // The method column is an index into the method list, 0 to 2; the panel states use the first
    // method.
    QTest::newRow("first calculation") << Before::Nothing << 0;
    QTest::newRow("second calculation") << Before::Nothing << 1;
    QTest::newRow("third calculation") << Before::Nothing << 2;
    QTest::newRow("about panel open") << Before::AboutOpen << 0;
    QTest::newRow("watchlist open") << Before::WatchlistOpen << 0;
    QTest::newRow("rolled up") << Before::RolledUp << 0;
  }

  void everyVisibleControlIsNamed() {
    QFETCH(Before, before);
    QFETCH(int, method);
    MainWindow& window = fixture_->window();
    // The method is chosen by keyboard first; the test fails if the choice cannot be made.
    QVERIFY(ChooseWithKeys(window.calculator().methodList, method));
    Apply(*fixture_, before);

    QCOMPARE(Describe(&window)->role(), QAccessible::Window);
    QCOMPARE(Describe(&window)->text(QAccessible::Name), QStringLiteral("Tarnovex"));
    QList<QAccessibleInterface*> tree;
    Collect(Describe(&window), tree);
    // Holds every described object, hidden ones too, so the widget loop below can check that each
    // visible widget has a place in the tree.
    QSet<QObject*> described;
    int shown = 0;
    for (QAccessibleInterface* iface : tree) {
      described.insert(iface->object());
      // Only nodes a reader finds showing must carry a name and a real role.
      if (iface->state().invisible) continue;
      ++shown;
      // Trimmed, so a name of only spaces counts as nameless.
      QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(Describe(iface)));
      // Client, NoRole and Border are the generic roles of filler objects; a shown node must have
      // a meaningful role.
      QVERIFY2(iface->role() != QAccessible::Client && iface->role() != QAccessible::NoRole &&
                   iface->role() != QAccessible::Border,
               qPrintable(Describe(iface)));
    }
    // Rolled up: the background and the six buttons of the title strip.
    QVERIFY(before == Before::RolledUp ? shown == 7 : shown >= 20);
    // Separate top-level windows such as popups are skipped; every other visible child widget must
    // have appeared in the tree.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      if (!widget->isVisible() || widget->isWindow()) continue;
      QVERIFY2(described.contains(widget), qPrintable(widget->objectName()));
    }
    // A closed list's items are not on show, and not in the tree.
    for (auto* list : window.findChildren<platform::PickList*>()) {
      // A visible list that is closed must expose no items to a reader.
      if (list->isVisible()) QCOMPARE(Describe(list)->childCount(), 0);
    }
  }

  // Closed, before and after a first opening: no child of a parked panel reaches a
  // screen reader, and Tab never enters one.
  void parkedPanelsAreHiddenFromReadersAndTab_data() {
    QTest::addColumn<bool>("openedOnce");
    QTest::newRow("never opened") << false;
    QTest::newRow("opened and closed") << true;
  }

  void parkedPanelsAreHiddenFromReadersAndTab() {
    QFETCH(bool, openedOnce);
    MainWindow& window = fixture_->window();
    // Both panels are opened and closed, with the focus left inside a watchlist field, to check
    // that closing parks the panel and takes the focus out of it.
    if (openedOnce) {
      Apply(*fixture_, Before::AboutOpen);
      Click(window.aboutPanel().closeButton);
      Apply(*fixture_, Before::WatchlistOpen);
      window.watchlistPanel().Field(5)->setFocus();
      Click(window.watchlistPanel().closeButton);
      QVERIFY(!window.watchlistPanel().IsOpen());
    }
    // Reference picture, taken before the checks, for the final comparison.
    const QImage before = window.grab().toImage();
    // Each panel is checked together with all its descendants.
    for (QFrame* panel : {window.aboutPanel().panel, window.watchlistPanel().panel}) {
      QList<QAccessibleInterface*> inside{Describe(panel)};
      Collect(Describe(panel), inside);
      // More than four nodes ensures the invisibility check covers real content.
      QVERIFY(inside.size() > 4);
      for (QAccessibleInterface* iface : inside) QVERIFY2(iface->state().invisible, qPrintable(Describe(iface)));
      // The focus widget must not lie inside the parked panel.
      QVERIFY(!panel->isAncestorOf(QApplication::focusWidget()));
    }
    // From the second entry, twelve Tab presses must stay within the two calculator entries, so
    // Tab never reaches a parked panel's field or any other control.
    window.calculator().row2.entry->setFocus();
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus == window.calculator().row2.entry || focus == window.calculator().row3.entry);
    }
    // Hidden or not, a parked panel was never on show: the window looks the same.
    QCOMPARE(window.grab().toImage(), before);
  }

  // Rolled up, what lies below the title strip is out of sight and out of the tree;
  // unrolled, the same controls show again, the focus where it was, the same look.
  void rollingUpHidesWhatIsOutOfSight_data() {
    QTest::addColumn<Before>("before");
    QTest::newRow("calculator") << Before::Nothing;
    QTest::newRow("watchlist open") << Before::WatchlistOpen;
  }

  void rollingUpHidesWhatIsOutOfSight() {
    QFETCH(Before, before);
    MainWindow& window = fixture_->window();
    // Text typed first, so the unrolled window must show it again in the picture comparison.
    TypeInto(window.calculator().row3.entry, QStringLiteral("33"));
    Apply(*fixture_, before);
    // With the watchlist open, a field is filled too, so its restoration is seen.
    if (before == Before::WatchlistOpen) TypeInto(window.watchlistPanel().Field(12), QStringLiteral("ACIER"));
    // The focus before rolling up, which must come back after unrolling.
    QWidget* const focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Visible widgets in findChildren order, so the later comparison checks the order as well as
    // the set.
    const auto visibleNow = [&window] {
      QList<QWidget*> shown;
      for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible()) shown << widget;
      }
      return shown;
    };
    const QList<QWidget*> shownBefore = visibleNow();
    const QImage look = window.grab().toImage();

    // Rolls the window up by clicking the title strip's roll-up button.
    Click(window.titleStrip().rollUpButton);
    QVERIFY(IsRolledUp(window));
    QList<QAccessibleInterface*> tree;
    Collect(Describe(&window), tree);
    // A shown node must be a widget whose top-left corner lies above y 24 in window coordinates; a
    // control at y 30 would fail the check.
    for (QAccessibleInterface* iface : tree) {
      if (iface->state().invisible) continue;
      auto* widget = qobject_cast<QWidget*>(iface->object());
      QVERIFY2(widget && widget->mapTo(&window, QPoint(0, 0)).y() < 24, qPrintable(Describe(iface)));
    }
    // The hidden entry must have lost the focus while out of sight.
    QVERIFY(!window.calculator().row3.entry->hasFocus());

    // A second click unrolls; the widgets shown, the focus and the pixels must match what they
    // were before.
    Click(window.titleStrip().rollUpButton);
    QVERIFY(!IsRolledUp(window));
    QCOMPARE(visibleNow(), shownBefore);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(window.grab().toImage(), look);
  }

  void namesFollowTheWindow() {
    MainWindow& window = fixture_->window();
    ConverterStrip& converter = window.converter();
    // After the direction click, the entry and output names and the two badges swap between francs
    // and euros.
    Click(converter.directionButton);
    QCOMPARE(Name(converter.entry), QStringLiteral("Montant en euros"));
    QCOMPARE(Name(converter.output), QStringLiteral("Contre-valeur en francs"));
    QCOMPARE(Name(converter.entryBadge), QStringLiteral("Euros"));
    QCOMPARE(Name(converter.outputBadge), QStringLiteral("Francs"));

    // Staying on top changes both the name and the tooltip of the button, with its key kept in the
    // tooltip.
    Click(window.titleStrip().onTopButton);
    QCOMPARE(Name(window.titleStrip().onTopButton), QStringLiteral("Ne plus rester au premier plan"));
    QCOMPARE(window.titleStrip().onTopButton->toolTip(), QStringLiteral("Ne plus rester au premier plan (Ctrl+T)"));

    Calculator& calc = window.calculator();
    // Choosing the third method by mouse renames the three rows, including the unit list of row 3.
    QVERIFY(ChooseWithMouse(calc.methodList, 2));
    QCOMPARE(Name(calc.row1.entry), QString::fromUtf8("Quantité"));
    QCOMPARE(Name(calc.row2.entry), QStringLiteral("Cours d'achat"));
    QCOMPARE(Name(calc.row3.entry), QStringLiteral("Cours de vente"));
    QCOMPARE(Name(calc.row3.units), QString::fromUtf8("Cours de vente, unité"));
    // Row 1 must be showing under the third method.
    QVERIFY(!Describe(calc.row1.entry)->state().invisible);
  }

  // A press through the screen reader runs the button's click handler, with its
  // refusals; a disabled button does not click.
  void pressActionClicks_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("control");
    // Whether a press through the reader must change the window; a false row means the press is
    // refused, as with the About panel open or the watchlist on top.
    QTest::addColumn<bool>("acts");
    QTest::newRow("on top") << Before::Nothing << "Bout01" << true;
    QTest::newRow("on top, about open") << Before::AboutOpen << "Bout01" << false;
    QTest::newRow("about") << Before::Nothing << "Bout02" << true;
    QTest::newRow("about, rolled up") << Before::RolledUp << "Bout02" << false;
    QTest::newRow("about, watchlist open") << Before::WatchlistOpen << "Bout02" << false;
    QTest::newRow("watchlist") << Before::Nothing << "Bout09" << true;
    QTest::newRow("roll up") << Before::Nothing << "Bout03" << true;
    QTest::newRow("unroll") << Before::RolledUp << "Bout03" << true;
    QTest::newRow("direction") << Before::Nothing << "Bout06" << true;
    QTest::newRow("direction, about open") << Before::AboutOpen << "Bout06" << false;
    QTest::newRow("clear") << Before::Nothing << "Bout07" << true;
    QTest::newRow("clear, about open") << Before::AboutOpen << "Bout07" << false;
    QTest::newRow("clear, under the watchlist") << Before::WatchlistOpen << "Bout07" << false;
    QTest::newRow("direction, under the watchlist") << Before::WatchlistOpen << "Bout06" << false;
    QTest::newRow("close about") << Before::AboutOpen << "Bout08" << true;
    QTest::newRow("close watchlist") << Before::WatchlistOpen << "Bout10" << true;
    QTest::newRow("close") << Before::Nothing << "Bout05" << true;
    QTest::newRow("close, about open") << Before::AboutOpen << "Bout05" << false;
  }

  void pressActionClicks() {
    QFETCH(Before, before);
    QFETCH(QString, control);
    QFETCH(bool, acts);
    MainWindow& window = fixture_->window();
    // Gives the second entry a value, so a Clear press that empties it shows up in the snapshot.
    TypeInto(window.calculator().row2.entry, QStringLiteral("12"));
    Apply(*fixture_, before);
    // Snapshot before the press; acts means any of its fields differs afterwards.
    const QString was = Snapshot();
    QAccessibleActionInterface* actions = Describe(fixture_->Find(control))->actionInterface();
    QVERIFY(actions);
    // A button offers exactly one action, the press.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Snapshot() != was, acts);
  }

  // What an open panel covers is out of sight: a reader does not find it showing.
  void coveredControlsAreNotShowing_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<QStringList>("covered");
    QTest::addColumn<QStringList>("uncovered");
    QTest::newRow("watchlist") << Before::WatchlistOpen
                               << QStringList{"Bout06",
                                              "Bout07",
                                              "ZoneFranc",
                                              "EditFrancs",
                                              "EditEuros",
                                              "MethodeCalcul",
                                              "Lab02",
                                              "Edit02",
                                              "Edit03",
                                              "Comb03",
                                              "EditResultat"}
                               << QStringList{"Bout01", "Bout05", "Bout10", "Image1"};
    QTest::newRow("about panel") << Before::AboutOpen << QStringList{"Bout07", "Comb02", "Comb03", "Label02"}
                                 << QStringList{"Bout06", "Bout01", "EditResultat", "Label2", "Bout08"};
  }

  void coveredControlsAreNotShowing() {
    QFETCH(Before, before);
    QFETCH(QStringList, covered);
    QFETCH(QStringList, uncovered);
    // The covered controls are first checked to be showing, so their later invisibility comes from
    // the open panel.
    for (const QString& name : covered) QVERIFY2(!Describe(fixture_->Find(name))->state().invisible, qPrintable(name));
    Apply(*fixture_, before);
    // Once the panel opens, each covered control must read as invisible while each uncovered one
    // stays showing.
    for (const QString& name : covered) QVERIFY2(Describe(fixture_->Find(name))->state().invisible, qPrintable(name));
    for (const QString& name : uncovered) {
      QVERIFY2(!Describe(fixture_->Find(name))->state().invisible, qPrintable(name));
    }
  }

  void badgesHaveNoAction() {
    // The two badges are pictures only: a reader finds nothing to press on them.
    for (QWidget* badge : {fixture_->window().converter().entryBadge, fixture_->window().converter().outputBadge}) {
      QVERIFY(Describe(badge)->actionInterface()->actionNames().isEmpty());
    }
  }

  // The result keeps its name and offers its sentence as text; the calculation moves
  // the focus to it before the sentence comes, so that a reader speaks it. (The change
  // of text reaching the bus is checked in a real session.)
  void resultOffersItsSentence() {
    Calculator& calc = fixture_->window().calculator();
    TypeInto(calc.row2.entry, QStringLiteral("1000"));
    // The "\r" presses Enter, which runs the calculation.
    TypeInto(calc.row3.entry, QStringLiteral("33\r"));
    const QString sentence = calc.result->text();
    QVERIFY(sentence.contains(QStringLiteral("30")));
    QAccessibleInterface* iface = Describe(calc.result);
    QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8("Résultat"));
    // The focus is on the result when the sentence arrives, which makes a reader speak it.
    QVERIFY(iface->state().focused);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    // The text interface gives the whole sentence, character for character.
    QCOMPARE(text->characterCount(), sentence.size());
    QCOMPARE(text->text(0, text->characterCount()), sentence);
    // Clear empties the result; the same interface then reports no characters.
    Click(calc.clearButton);
    QCOMPARE(text->characterCount(), 0);
  }

  // A list tells its chosen item as its value and opens by its menu action.
  void listsTellTheirChoice() {
    platform::PickList* list = fixture_->window().calculator().row2.units;
    QAccessibleInterface* iface = Describe(list);
    // The list's value is its chosen item's text: Euros at first, Francs after choosing index 0.
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Euros"));
    QVERIFY(ChooseWithKeys(list, 0));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Francs"));
    QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8("Montant disponible, unité"));
    // Closed, the list has no children for a reader.
    QCOMPARE(iface->childCount(), 0);
    // The menu action opens the popup; qWaitFor waits because the view shows only after the event
    // loop runs.
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
    QVERIFY(iface->state().expanded);
    // Open, the list's single child is its popup view.
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->object(), list->view());
    // The same action again closes the popup.
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(QTest::qWaitFor([list] { return !list->view()->isVisible(); }));
  }

 private:
  // What the buttons change, in one text.
  QString Snapshot() {
    // Each field reflects one button's effect: on top, About, watchlist, height for rolling up,
    // direction, the entry Clear empties, and the settings file and visibility that closing
    // changes; fields are joined with '|'.
    MainWindow& window = fixture_->window();
    const AppState& state = fixture_->state();
    return QStringList{QString::number(state.StayOnTop),
                       QString::number(state.AboutOpen),
                       QString::number(window.watchlistPanel().IsOpen()),
                       QString::number(window.height()),
                       QString::number(state.EurosToFrancs),
                       window.calculator().row2.entry->text(),
                       QString::number(fixture_->SettingsFile().has_value()),
                       QString::number(window.isVisible())}
        .join(u'|');
  }

  // Created in init and released in cleanup for every row.
  std::unique_ptr<WindowFixture> fixture_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
