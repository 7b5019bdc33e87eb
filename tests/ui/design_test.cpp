// A checklist of the window's design, control by control, looked up by the names the
// design gives them: places, texts, fonts, colours, pictures, stacking and Tab order.
// Its tables repeat the design's values on purpose, so that a change to the design
// header shows here as a failure to be looked at.

#include "tests/ui/window_fixture.h"

#include "text/win1252.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include <memory>

using namespace tarnovex;
using namespace tarnovex::uitest;

using platform::ImageButton;

// Lets QTest data columns hold a QPalette::ColorRole. colours_data adds a column of that type and
// colours fetches it, and neither compiles without this declaration.
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

// fonts compares the family that QFontInfo reports as actually matched against this face. If the
// face is not available, every fonts row fails on the family even when the requested font is
// right.
const QString kFace = QStringLiteral("Liberation Sans");

// Start-up applies the stored calculation to the captions and rows. The second
// calculation is the one whose captions and rows are those of the design, so the
// window starts from a settings file that chooses it, with both units on euros.
const std::string kSecondCalculation = "288\r\n153\r\nFALSE\r\nFALSE\r\n1\r\n1\r\n1\r\n";

// The window as built, shown once for the whole test.
std::unique_ptr<WindowFixture> g_fixture;

// Valid only between initTestCase and cleanupTestCase. Outside that span g_fixture is empty and
// this dereference has no window behind it.
MainWindow& Window() { return g_fixture->window(); }

// T defaults to QWidget, so Find(name) yields a QWidget*. The tests name the class they need, e.g.
// Find<QLabel>, and check the result with QVERIFY before relying on it.
template <class T = QWidget>
T* Find(const QString& name) {
  return g_fixture->Find<T>(name);
}

// Lets the test tables name pictures by short resource keys such as "close". The fixture's Asset
// loads the picture for the key, and the fixture's SamePicture compares it with what the control
// shows.
bool SamePicture(const QPixmap& shown, const char* resource) { return uitest::SamePicture(shown, Asset(resource)); }

// The watchlist fields are named Edit1 to Edit30, so number 21 gives "Edit21". Edit01 to Edit03,
// written with a zero, are the separate calculator fields.
platform::Entry* WatchField(int number) { return Find<platform::Entry>(QStringLiteral("Edit%1").arg(number)); }

// The top edge of each of the ten watchlist rows inside Panel2. The steps are 18 pixels except
// from 131 to 150, which is 19. places_data uses the same top for a row in all three columns.
constexpr int kRowTops[] = {23, 41, 59, 77, 95, 113, 131, 150, 168, 186};

}  // namespace

// A Qt Test class in which each private slot is one test, and a slot named X_data feeds X its
// rows. initTestCase runs once before all tests and cleanupTestCase once after. Every test
// therefore works on the same shown window, and the focus, presses and panels left by one test
// carry into the next.
class DesignTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Runs before the fixture is built, so the window is created under the same application setup
    // the program uses.
    PrepareApplicationAsTheProgramDoes();
    // The settings text goes to the fixture, so the window's start-up reads it as its stored
    // settings.
    g_fixture = std::make_unique<WindowFixture>(kSecondCalculation);
    // A failed QVERIFY in initTestCase stops the whole run, so no test runs against a window that
    // did not show.
    QVERIFY(g_fixture->Show());
    // The panels are built when first used; this checklist covers them as built,
    // still closed at their designed places.
    Window().watchlistPanel();
    // These two calls are made for their side effect. They build both panels now, so Find can
    // reach Panel1, Panel2 and the controls inside them.
    Window().aboutPanel();
  }

  void cleanupTestCase() { g_fixture.reset(); }

  void theWindow() {
    MainWindow& form = Window();
    QCOMPARE(form.objectName(), QString("Form1"));
    QVERIFY(form.isWindow());
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // This size equals the background's designed rectangle checked below, so the background
    // picture covers the whole window.
    QCOMPARE(form.size(), QSize(511, 228));
    QCOMPARE(form.pos(), QPoint(288, 153));
    QCOMPARE(form.windowTitle(), QString("Tarnovex"));
    QVERIFY(!form.windowIcon().isNull());
    // value(0) returns an empty QSize when the icon lists no sizes. An icon without sizes
    // therefore fails the comparison instead of indexing past the end.
    QCOMPARE(form.windowIcon().availableSizes().value(0), QSize(32, 32));
    auto* background = Find<platform::PictureBackground>("PlasmFond");
    QVERIFY(background);
    QCOMPARE(background->geometry(), QRect(0, 0, 511, 228));
    QVERIFY(SamePicture(background->picture(), "background"));
    // The error box takes the application's font, which is the window's: regular.
    QCOMPARE(QApplication::font().pixelSize(), 11);
    QVERIFY(!QApplication::font().bold());
  }

  void places_data() {
    // One row per control: its name, the objectName of its direct parent, its designed rectangle,
    // and how many pixels its width may stray.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    // Captions are as wide as their text; the face may differ by a pixel or two.
    QTest::addColumn<int>("widthTolerance");
    struct Row {
      const char* name;
      const char* parent;
      int left, top, width, height, tolerance;
    };
    // Only the captions Lab01 to Lab03 and the unit labels Label02 and Label03 get a width
    // tolerance, of 3 pixels. Every other control must match its designed width exactly.
    const Row rows[] = {
        {"PlasmFond", "Form1", 0, 0, 511, 228, 0},     {"Bout01", "Form1", 6, 4, 32, 16, 0},
        {"Bout02", "Form1", 42, 4, 32, 16, 0},         {"Bout09", "Form1", 79, 4, 21, 16, 0},
        {"Bout03", "Form1", 455, 5, 14, 14, 0},        {"Bout04", "Form1", 472, 5, 14, 14, 0},
        {"Bout05", "Form1", 489, 5, 14, 14, 0},        {"EditFrancs", "Form1", 168, 27, 92, 19, 0},
        {"ZoneFranc", "Form1", 265, 28, 23, 18, 0},    {"EditEuros", "Form1", 307, 27, 92, 19, 0},
        {"ZoneEuro", "Form1", 403, 28, 23, 18, 0},     {"Bout06", "Form1", 431, 29, 20, 16, 0},
        {"MethodeCalcul", "Form1", 8, 59, 494, 21, 0}, {"Lab01", "Form1", 71, 88, 61, 18, 3},
        {"Edit01", "Form1", 211, 88, 92, 19, 0},       {"Bout07", "Form1", 307, 83, 31, 17, 0},
        {"Lab02", "Form1", 71, 112, 98, 18, 3},        {"Edit02", "Form1", 211, 112, 92, 19, 0},
        {"Label02", "Form1", 311, 112, 17, 17, 3},     {"Comb02", "Form1", 339, 112, 72, 21, 0},
        {"Lab03", "Form1", 71, 136, 88, 18, 3},        {"Edit03", "Form1", 211, 136, 92, 19, 0},
        {"Label03", "Form1", 311, 132, 17, 17, 3},     {"Comb03", "Form1", 339, 136, 72, 21, 0},
        {"BoutCalc", "Form1", 211, 160, 92, 21, 0},    {"EditResultat", "Form1", 8, 187, 494, 28, 0},
        {"Panel2", "Form1", 0, 376, 507, 201, 0},      {"Panel1", "Form1", 0, 235, 302, 136, 0},
        {"Label1", "Panel1", 26, 18, 245, 80, 0},      {"Bout08", "Panel1", 282, 4, 14, 14, 0},
        {"Image1", "Panel2", 0, 0, 507, 201, 0},       {"Bout10", "Panel2", 487, 3, 14, 14, 0},
    };
    for (const Row& r : rows) {
      // The row is named after the control, so a failure report names the control at fault.
      QTest::newRow(r.name) << r.name << r.parent << QRect(r.left, r.top, r.width, r.height) << r.tolerance;
    }
    // Each entry is a watchlist column: its first field number, its left edge and its width. For
    // example, entry {11, 58, 128} at row index 4 expects Edit15 at (58, 95) with a size of
    // 128x15.
    const struct { int first, left, width; } columns[] = {{1, 3, 48}, {11, 58, 128}, {21, 191, 312}};
    for (const auto& column : columns) {
      for (int row = 0; row < 10; ++row) {
        const QByteArray name = "Edit" + QByteArray::number(column.first + row);
        QTest::newRow(name.constData()) << QString(name) << "Panel2"
                                        << QRect(column.left, kRowTops[row], column.width, 15) << 0;
      }
    }
  }

  // Position and height must match exactly; only the width is compared within the row's tolerance.
  void places() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(int, widthTolerance);
    QWidget* control = Find(name);
    QVERIFY2(control, qPrintable(name));
    // Checks the direct parent only. For example, Label1 must sit in Panel1 itself and not inside
    // some other container within it.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    QVERIFY2(qAbs(control->width() - geometry.width()) <= widthTolerance,
             qPrintable(QString("width %1, designed %2").arg(control->width()).arg(geometry.width())));
    // The panels, parked out of sight, are hidden until they open; everything else
    // shows within its parent.
    const bool parkedPanel = name == QStringLiteral("Panel1") || name == QStringLiteral("Panel2");
    // isVisibleTo(parent) ignores whether the parent itself is shown. Children of the hidden
    // panels, such as Label1 and Image1, therefore pass as visible, while the panels themselves
    // must report hidden.
    QCOMPARE(control->isVisibleTo(control->parentWidget()), !parkedPanel);
    QVERIFY(control->isEnabled());
  }

  void captionsShowWhole_data() {
    QTest::addColumn<QString>("name");
    // Also covers Label2 and Label3, the about panel's links, which have no row in places.
    for (const char* name : {"Lab01", "Lab02", "Lab03", "Label02", "Label03", "Label2", "Label3"}) {
      QTest::newRow(name) << name;
    }
  }

  void captionsShowWhole() {
    QFETCH(QString, name);
    auto* label = Find<QLabel>(name);
    QVERIFY(label);
    // horizontalAdvance gives the text's width in pixels in the label's own font. A label narrower
    // than that would clip its text, which the width tolerance in places would otherwise allow.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
  }

  void linksSitOnTheirPlaces() {
    QLabel* web = Find<QLabel>("Label2");
    QLabel* mail = Find<QLabel>("Label3");
    QWidget* panel = Find("Panel1");
    QVERIFY(web && mail && panel);
    // Positions are relative to Panel1. The mail link sits at the left and the web link further
    // right, on the same row.
    QCOMPARE(web->pos(), QPoint(144, 116));
    QCOMPARE(mail->pos(), QPoint(4, 116));
    QCOMPARE(web->height(), 16);
    QCOMPARE(mail->height(), 16);
    QVERIFY(!web->text().isEmpty());
    QVERIFY(mail->text().contains(QLatin1Char('@')));
    // Side by side on the panel, neither running into the other nor off the panel.
    QVERIFY(mail->geometry().right() < web->geometry().left());
    QVERIFY(web->geometry().right() < panel->width());
    QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
  }

  void texts_data() {
    // The text each control shows at start-up. Every field, including all thirty watchlist fields,
    // starts empty.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const struct {
      const char* name;
      QString text;
    } controls[] = {
        {"Lab01", QString::fromUtf8("Quantité")},
        {"Lab02", "Cours d'achat"},
        {"Lab03", QString::fromUtf8("Profit désiré")},
        {"Label02", "en"},
        {"Label03", "en"},
        {"BoutCalc", "Calculer"},
        {"Edit01", ""},
        {"Edit02", ""},
        {"Edit03", ""},
        {"EditFrancs", ""},
        {"EditEuros", ""},
        {"EditResultat", ""},
    };
    for (const auto& c : controls) QTest::newRow(c.name) << QString(c.name) << c.text;
    for (int n = 1; n <= 30; ++n) {
      const QByteArray name = "Edit" + QByteArray::number(n);
      QTest::newRow(name.constData()) << QString(name) << "";
    }
  }

  void texts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Find<QObject> says nothing about the class, so the text accessor is chosen by trying line
    // edit, then label, then button. Any other class fails the row.
    QObject* control = Find<QObject>(name);
    QVERIFY(control);
    if (auto* field = qobject_cast<QLineEdit*>(control))
      QCOMPARE(field->text(), text);
    else if (auto* label = qobject_cast<QLabel*>(control))
      QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
      QCOMPARE(button->text(), text);
    else
      QFAIL("no text on this kind of control");
  }

  void aboutNoticeIsFrenchAndFits() {
    // Label1 is the notice inside Panel1, the about panel.
    auto* notice = Find<QLabel>("Label1");
    QVERIFY(notice);
    QVERIFY(notice->text().contains(QStringLiteral("Tarnovex")));
    QVERIFY(notice->wordWrap());
    // The mask drops any vertical alignment flags, so only the horizontal centring is compared.
    QCOMPARE(notice->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // heightForWidth gives the height that the wrapped text needs at the label's current width. If
    // it exceeds the label's height, lines would be cut off; the failure message reports the
    // height needed.
    QVERIFY2(notice->heightForWidth(notice->width()) <= notice->height(),
             qPrintable(QString("needs %1 pixels").arg(notice->heightForWidth(notice->width()))));
  }

  void lists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    // The settings file chose the second calculation, which adds the percent unit
    // to row 3, and euros for both rows.
    QTest::addColumn<int>("chosen");
    // Items are listed in display order. chosen is a zero-based index, so 1 is the second entry.
    QTest::newRow("MethodeCalcul")
        << QStringLiteral("MethodeCalcul")
        << QStringList{QString::fromUtf8("Calcul du nombre d'actions que l'on peut acheter pour un montant donné"),
                       QString::fromUtf8("Calcul du prix de vente pour obtenir un profit donné"),
                       QString::fromUtf8("Calcul des plus ou moins values sur une transaction donnée")}
        << 1;
    QTest::newRow("Comb02") << "Comb02" << QStringList{"Francs", "Euros"} << 1;
    QTest::newRow("Comb03") << "Comb03" << QStringList{"Francs", "Euros", "%"} << 1;
  }

  void lists() {
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, chosen);
    auto* list = Find<platform::PickList>(name);
    QVERIFY(list);
    QStringList shown;
    // Rebuilds the shown items from itemText, so a single comparison checks the items, their count
    // and their order together.
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    QCOMPARE(shown, items);
    QCOMPARE(list->itemIndex(), chosen);
    QVERIFY(!list->isEditable());
    // Asks the drop-down view's delegate for the height of the first item, given a default style
    // option, and expects 13 pixels.
    QCOMPARE(list->view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), list->model()->index(0, 0)).height(), 13);
  }

  void fonts_data() {
    // Pixel size, bold and italic per control. Fields, lists and the button are 11 bold; captions
    // 15 bold; unit labels 15 bold italic; Label1 13 bold; the links 13 bold italic. Form1 itself
    // is 11 regular.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("Form1") << "Form1" << 11 << false << false;
    // The watchlist is sampled by its first, a middle and its last field.
    for (const char* field : {"EditFrancs",
                              "EditEuros",
                              "MethodeCalcul",
                              "Edit01",
                              "Edit02",
                              "Edit03",
                              "Comb02",
                              "Comb03",
                              "BoutCalc",
                              "EditResultat",
                              "Edit1",
                              "Edit15",
                              "Edit30"}) {
      QTest::newRow(field) << field << 11 << true << false;
    }
    for (const char* caption : {"Lab01", "Lab02", "Lab03"}) QTest::newRow(caption) << caption << 15 << true << false;
    for (const char* unit : {"Label02", "Label03"}) QTest::newRow(unit) << unit << 15 << true << true;
    QTest::newRow("Label1") << "Label1" << 13 << true << false;
    QTest::newRow("Label2") << "Label2" << 13 << true << true;
    QTest::newRow("Label3") << "Label3" << 13 << true << true;
  }

  void fonts() {
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QWidget* control = Find(name);
    QVERIFY(control);
    // The font the control asks for. Below, QFontInfo reports what was actually matched, so a
    // substituted face or a missing bold or italic style fails even when the request is right.
    const QFont font = control->font();
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // The face really drawn, not only asked for.
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), kFace);
    QCOMPARE(drawn.pixelSize(), pixels);
    QCOMPARE(drawn.bold(), bold);
    QCOMPARE(drawn.italic(), italic);
  }

  // Every text the program writes, and every character the fields let through, is
  // Windows-1252; the design's face draws all of it, without a fallback face.
  void drawsEveryWindows1252Character_data() {
    QTest::addColumn<QString>("name");
    // A sample covering each kind of control: window, fields, static texts, lists, captions,
    // button, about texts and watchlist fields.
    for (const char* name : {"Form1",
                             "EditFrancs",
                             "EditEuros",
                             "MethodeCalcul",
                             "Lab01",
                             "Edit01",
                             "Label02",
                             "Comb02",
                             "BoutCalc",
                             "EditResultat",
                             "Label1",
                             "Label2",
                             "Edit11",
                             "Edit30"}) {
      QTest::newRow(name) << name;
    }
  }

  void drawsEveryWindows1252Character() {
    QFETCH(QString, name);
    QWidget* control = Find(name);
    QVERIFY(control);
    const QFontMetrics metrics(control->font());
    // Covers the bytes from 0x20 to 0xFF. The control bytes below 0x20 are never checked.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
      const char16_t ch = Win1252ByteToUnicode(static_cast<unsigned char>(byte));
      // The five bytes without a character, and the delete control.
      if (!QChar(ch).isPrint()) continue;
      // inFont asks whether the control's own font has a glyph for the character. The message
      // names the missing code point in hex, padded to four digits, e.g. U+00e9 for é.
      QVERIFY2(metrics.inFont(QChar(ch)), qPrintable(QString("U+%1").arg(int(ch), 4, 16, QLatin1Char('0'))));
    }
  }

  // A code field takes any character typed: those beyond the design's face are drawn
  // from another.
  void colours_data() {
    QTest::addColumn<QString>("name");
    // Each row checks one colour role of one control. A control can have several rows, named with
    // a suffix such as "text".
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");
    const QColor white(255, 255, 255), black(0, 0, 0);
    for (const char* field : {"EditFrancs", "Edit01", "Edit02", "Edit03"}) {
      // These controls are line edits, whose field background is the Base role.
      QTest::newRow(field) << field << QPalette::Base << white;
    }
    // EditEuros and EditResultat are static texts (framesAndEdges finds them as
    // platform::StaticText), so their background is checked in the Window role instead of Base.
    QTest::newRow("EditEuros") << "EditEuros" << QPalette::Window << white;
    QTest::newRow("EditResultat") << "EditResultat" << QPalette::Window << white;
    QTest::newRow("EditResultat text") << "EditResultat" << QPalette::WindowText << black;
    QTest::newRow("Lab01 text") << "Lab01" << QPalette::WindowText << black;
    // The two links have white text on Panel1's colour.
    QTest::newRow("Label2 text") << "Label2" << QPalette::WindowText << white;
    QTest::newRow("Label3 text") << "Label3" << QPalette::WindowText << white;
    QTest::newRow("Panel1") << "Panel1" << QPalette::Window << QColor(203, 151, 255);
    // The watchlist fields' backgrounds: Edit1 to Edit20 share one colour and Edit21 to Edit30
    // another.
    for (int n = 1; n <= 30; ++n) {
      const QByteArray name = "Edit" + QByteArray::number(n);
      QTest::newRow(name.constData()) << QString(name) << QPalette::Base
                                      << (n <= 20 ? QColor(219, 242, 255) : QColor(247, 255, 200));
    }
  }

  void colours() {
    QFETCH(QString, name);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);
    QWidget* control = Find(name);
    QVERIFY(control);
    // palette().color(role) reads the current colour group, and at start-up every control here is
    // enabled.
    QCOMPARE(control->palette().color(role), colour);
  }

  // The controls that the about panel disables show it: their text turns grey.
  void disabledTextIsGreyed() {
    for (const char* name : {"EditFrancs", "EditEuros", "EditResultat", "Edit01"}) {
      QWidget* control = Find(name);
      QVERIFY2(control, name);
      // Line edits draw their text in the Text role, and the static texts in WindowText.
      const QPalette::ColorRole role = qobject_cast<QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
      const QColor disabled = control->palette().color(QPalette::Disabled, role);
      // The controls are not disabled here; the test reads the Disabled group of the palette
      // directly and requires it to differ from the Active group.
      QVERIFY2(disabled != control->palette().color(QPalette::Active, role), qPrintable(control->objectName()));
      // QColor lightness runs from 0 to 255. Requiring more than 80 keeps the disabled text from
      // staying near black.
      QVERIFY2(disabled.lightness() > 80, qPrintable(control->objectName()));
    }
  }

  void calculateButtonFace() {
    auto* button = Find<platform::ColorButton>("BoutCalc");
    QVERIFY(button);
    // color() is the colour set on the button.
    QCOMPARE(button->color(), QColor(221, 221, 221));
    // grab() renders the button into a pixmap. Sampling a point inside its face checks that the
    // colour is actually painted, not only stored.
    const QImage shot = button->grab().toImage();
    QCOMPARE(QColor(shot.pixel(4, 10)), QColor(221, 221, 221));
  }

  void framesAndEdges() {
    QCOMPARE(Find<platform::StaticText>("EditResultat")->edge(), platform::StaticText::Edge::Sunken);
    // EditEuros has a single edge, while EditResultat above is sunken.
    QCOMPARE(Find<platform::StaticText>("EditEuros")->edge(), platform::StaticText::Edge::Single);
    for (const char* name : {"EditFrancs", "Edit01", "Edit02", "Edit03"}) {
      auto* field = Find<platform::Entry>(name);
      QVERIFY2(field, name);
      QCOMPARE(field->frameStyle(), platform::Entry::Frame::Flat);
    }
    // The watchlist fields have no frame at all, unlike the flat-framed calculator fields above.
    for (int n = 1; n <= 30; ++n) QCOMPARE(WatchField(n)->frameStyle(), platform::Entry::Frame::None);
    QCOMPARE(Find<QFrame>("Panel2")->frameShape(), QFrame::NoFrame);
    QCOMPARE(Find<QFrame>("Panel1")->frameShape(), QFrame::Box);
    QCOMPARE(Find<QFrame>("Panel1")->lineWidth(), 1);
  }

  void watchlistFields() {
    for (int n = 1; n <= 30; ++n) {
      platform::Entry* field = WatchField(n);
      QCOMPARE(field->objectName(), QString("Edit%1").arg(n));
      // The length limit per column: Edit1 to Edit10 take 6 characters, Edit11 to Edit20 take 18,
      // and Edit21 to Edit30 have 0.
      QCOMPARE(field->maxChars(), n <= 10 ? 6 : n <= 20 ? 18 : 0);
      QVERIFY(!field->tabStop());
      // Only the first twenty fields carry the "Popup" menu; the last ten have none.
      QCOMPARE(field->popupMenu(), n <= 20 ? Find<platform::PopupMenu>("Popup") : nullptr);
      // bool(handler) tests whether a handler is assigned. The first twenty fields have a
      // mouse-down handler, and only the first ten have a key-press handler.
      QCOMPARE(bool(field->OnMouseDown), n <= 20);
      QCOMPARE(bool(field->OnKeyPress), n <= 10);
    }
    // Tab order within the panel: row by row, code, name, note.
    QStringList chain;
    // Walks the focus chain once around, from Edit1 back to Edit1, keeping only Entry fields whose
    // parent is Panel2. For row 3 this expects Edit3, Edit13 and Edit23 in turn.
    QWidget* w = WatchField(1);
    do {
      if (qobject_cast<platform::Entry*>(w) && w->parentWidget() == Find("Panel2")) chain << w->objectName();
      w = w->nextInFocusChain();
    } while (w != WatchField(1));
    QStringList expected;
    for (int row = 1; row <= 10; ++row)
      expected << QString("Edit%1").arg(row) << QString("Edit%1").arg(row + 10) << QString("Edit%1").arg(row + 20);
    QCOMPARE(chain, expected);
  }

  // Besides the about panel's two links, which Tab reaches only while that panel shows.
  void onlyTheThreeCalculatorFieldsAreTabStops() {
    QStringList tabStops;
    for (QWidget* control : Window().findChildren<QWidget*>()) {
      // The window() check leaves out children that are windows of their own. Checking the
      // TabFocus bit keeps both tab-only and strong focus policies.
      if (control->window() == &Window() && (control->focusPolicy() & Qt::TabFocus)) tabStops << control->objectName();
    }
    // Sorting makes the comparison independent of the order findChildren returns.
    tabStops.sort();
    QCOMPARE(tabStops, (QStringList{"Edit01", "Edit02", "Edit03", "Label2", "Label3"}));
    // The links count as tab stops here while Panel1 is hidden, which is the state this test pins
    // down.
    QVERIFY(!Find("Panel1")->isVisible());
  }

  void tabCycles_data() {
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("visits");
    // From Edit01, Tab visits Edit02, then Edit03, then wraps to Edit01. A fourth press shows that
    // the cycle continues, and Shift+Tab runs the same cycle backwards.
    QTest::newRow("Tab") << false << QStringList{"Edit02", "Edit03", "Edit01", "Edit02"};
    QTest::newRow("Shift+Tab") << true << QStringList{"Edit03", "Edit02", "Edit01", "Edit03"};
  }

  void tabCycles() {
    QFETCH(bool, backwards);
    QFETCH(QStringList, visits);
    // Shows the window again before focusing, since keyboard focus goes only to a shown window.
    QVERIFY(g_fixture->Show());
    QWidget* first = Find("Edit01");
    first->setFocus();
    // QTRY_COMPARE retries while processing events, because focus changes arrive through the event
    // loop.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QStringList seen;
    for (int i = 0; i < visits.size(); ++i) {
      // Each key goes to whichever widget holds the focus now, so every press starts from where
      // the previous one landed.
      QTest::keyClick(QApplication::focusWidget(),
                      backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                      backwards ? Qt::ShiftModifier : Qt::NoModifier);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, visits);
  }

  // Every control that can take the focus, in the design's order; the panels and the
  // static texts take none.
  void designTabOrder() {
    // The expected chain: calculator fields, EditFrancs, the two unit lists, MethodeCalcul, the
    // watchlist row by row, then BoutCalc and the two links.
    QStringList expected = {"Edit01", "Edit02", "Edit03", "EditFrancs", "Comb02", "Comb03", "MethodeCalcul"};
    for (int row = 1; row <= 10; ++row) {
      expected << QString("Edit%1").arg(row) << QString("Edit%1").arg(row + 10) << QString("Edit%1").arg(row + 20);
    }
    expected << "BoutCalc"
             << "Label3"
             << "Label2";
    QStringList chain;
    QWidget* const first = Find("Edit01");
    QWidget* w = first;
    do {
      // Any policy other than NoFocus counts. The watchlist fields are not Tab stops, yet they
      // appear here by their place in the chain.
      if (w->focusPolicy() != Qt::NoFocus) chain << w->objectName();
      w = w->nextInFocusChain();
    } while (w != first);
    QCOMPARE(chain, expected);
    // These controls must take no focus at all.
    for (const char* name : {"Panel1", "Panel2", "EditEuros", "EditResultat"}) {
      QCOMPARE(Find(name)->focusPolicy(), Qt::NoFocus);
    }
  }

  void stacking() {
    // Children are listed from the lowest to the highest.
    QStringList order;
    for (QObject* child : Window().children()) {
      auto* control = qobject_cast<QWidget*>(child);
      // Skips children that are windows of their own, such as a menu, so only controls stacked on
      // the window's surface are listed.
      if (control && !control->isWindow()) order << control->objectName();
    }
    const QStringList windowed = {"BoutCalc",
                                  "EditResultat",
                                  "EditEuros",
                                  "Comb03",
                                  "Comb02",
                                  "Edit03",
                                  "Edit02",
                                  "Edit01",
                                  "EditFrancs",
                                  "MethodeCalcul",
                                  "Panel2",
                                  "Panel1"};
    const QStringList windowless = {"Bout01",
                                    "Bout02",
                                    "Bout09",
                                    "Bout03",
                                    "Bout04",
                                    "Bout05",
                                    "ZoneFranc",
                                    "ZoneEuro",
                                    "Bout06",
                                    "Lab01",
                                    "Bout07",
                                    "Lab02",
                                    "Label02",
                                    "Lab03",
                                    "Label03"};
    // The background, the 15 windowless controls and the 12 windowed ones make 28 children.
    QCOMPARE(order.size(), 1 + windowless.size() + windowed.size());
    QCOMPARE(order.first(), QString("PlasmFond"));
    // The windowed controls must sit above all windowless ones, in exactly this order, with Panel2
    // and Panel1 highest so that an opened panel covers everything else.
    QCOMPARE(order.mid(1 + windowless.size()), windowed);
    QStringList below = order.mid(1, windowless.size());
    // The windowless controls are compared after sorting, so only their membership in this lower
    // band is checked, not their order within it.
    below.sort();
    QStringList sortedWindowless = windowless;
    sortedWindowless.sort();
    QCOMPARE(below, sortedWindowless);
  }

  void popupMenu() {
    auto* menu = Find<platform::PopupMenu>("Popup");
    QVERIFY(menu);
    // autoPopup is expected to be on.
    QVERIFY(menu->autoPopup());
    const QList<QAction*> entries = menu->actions();
    const QStringList names = {
        "LancerURL1", "LancerURL2", "LancerURL3", "LanceURL4", "N1", "LancerURL5", "LancerURL6", "N2", "LancerURL7"};
    const QStringList captions = {"Voir le cours sur les Echos",
                                  "Voir le cours sur Boursorama",
                                  "Voir le cours sur la Tribune",
                                  "Voir le cours sur Yahoo",
                                  "",
                                  "Voir l'info-conseil sur WebBourse",
                                  "Voir l'info-conseil sur SelectBourse",
                                  "",
                                  "Voir les graphiques sur AtBourse"};
    // Nine entries, of which N1 and N2 are separators.
    QCOMPARE(entries.size(), 9);
    for (int i = 0; i < 9; ++i) {
      QCOMPARE(entries[i]->objectName(), names[i]);
      // An empty caption marks a separator, so each entry must be a separator exactly when its
      // caption is empty.
      QCOMPARE(entries[i]->isSeparator(), captions[i].isEmpty());
      QCOMPARE(entries[i]->text(), captions[i]);
    }
    // findChild by objectName must return the same action objects as the menu's list, so the
    // actions are also the menu's children under these names.
    QCOMPARE(menu->findChild<QAction*>("LanceURL4"), entries[3]);
    QCOMPARE(menu->findChild<QAction*>("N2"), entries[7]);
  }

  void imageButtonPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("disabled");
    // Resource keys for each button's normal, pressed and disabled pictures; an empty key means
    // the button has no such picture.
    const struct {
      const char *name, *normal, *down, *disabled;
    } buttons[] = {
        {"Bout01", "R5", "R6", "on_top_disabled"},
        {"Bout02", "about", "about_down", "about_disabled"},
        {"Bout09", "watchlist_button", "watchlist_button_down", "watchlist_button_disabled"},
        {"Bout03", "R1", "R2", "roll_up_disabled"},
        {"Bout04", "minimise", "minimise_down", "minimise_disabled"},
        {"Bout05", "close", "close_down", "close_disabled"},
        {"Bout06", "direction", "direction_down", "direction_disabled"},
        {"Bout07", "clear", "clear_down", ""},
        {"Bout08", "close", "close_down", ""},
        {"Bout10", "close", "close_down", ""},
        {"ZoneFranc", "R9", "", ""},
        {"ZoneEuro", "R10", "", ""},
    };
    for (const auto& b : buttons) {
      QTest::newRow(b.name) << QString(b.name) << QString(b.normal) << QString(b.down) << QString(b.disabled);
    }
  }

  void imageButtonPictures() {
    QFETCH(QString, name);
    QFETCH(QString, normal);
    QFETCH(QString, down);
    QFETCH(QString, disabled);
    auto* button = Find<ImageButton>(name);
    QVERIFY(button);
    // Every button starts with its normal face shown.
    QCOMPARE(button->face(), ImageButton::Face::Normal);
    QVERIFY(SamePicture(button->bitmap(), qPrintable(normal)));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // None of the buttons has a hover picture.
    QVERIFY(button->bitmapOver().isNull());
    // The badges have no tooltip; the buttons' tooltips name their keys (see the
    // accessibility test).
    QCOMPARE(button->toolTip().isEmpty(), name.startsWith(QStringLiteral("Zone")));
    // A button without a pressed picture has no release picture either. A button with one uses its
    // normal picture as the release picture.
    if (down.isEmpty()) {
      QVERIFY(button->bitmapDown().isNull());
      QVERIFY(button->bitmapUp().isNull());
    } else {
      QVERIFY(SamePicture(button->bitmapDown(), qPrintable(down)));
      QVERIFY(SamePicture(button->bitmapUp(), qPrintable(normal)));
    }
    if (disabled.isEmpty())
      QVERIFY(button->bitmapDisabled().isNull());
    else
      QVERIFY(SamePicture(button->bitmapDisabled(), qPrintable(disabled)));
  }

  // Pressing shows the pressed picture where there is one; moving off and releasing
  // shows the release picture and clicks nothing, so the window stays.
  void pressAndSlideOff_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasPressedPicture");
    // These buttons all have a pressed picture. The two badges below have none.
    for (const char* name : {"Bout01", "Bout02", "Bout09", "Bout03", "Bout04", "Bout05", "Bout06", "Bout07"}) {
      QTest::newRow(name) << name << true;
    }
    QTest::newRow("ZoneFranc") << "ZoneFranc" << false;
    QTest::newRow("ZoneEuro") << "ZoneEuro" << false;
  }

  void pressAndSlideOff() {
    QFETCH(QString, name);
    QFETCH(bool, hasPressedPicture);
    auto* button = Find<ImageButton>(name);
    QVERIFY(button);
    // The press lands at (3, 3), inside every button. The move and the release happen at (-30,
    // 40), outside it.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    // The badges have no pressed picture, so a press leaves them on their normal face.
    QCOMPARE(button->face(), hasPressedPicture ? ImageButton::Face::Down : ImageButton::Face::Normal);
    QTest::mouseMove(button, QPoint(-30, 40));
    // Sliding off while the button is still held returns it to its normal face.
    QCOMPARE(button->face(), ImageButton::Face::Normal);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-30, 40));
    // The release away from the button shows the Up face, whose picture imageButtonPictures
    // checked is the normal picture.
    QCOMPARE(button->face(), hasPressedPicture ? ImageButton::Face::Up : ImageButton::Face::Normal);
    // The window must still be shown after the release, including for Bout04 and Bout05, which
    // show the minimise and close pictures.
    QVERIFY(Window().isVisible());
    // Each button keeps its bitmap's size.
    QCOMPARE(button->size(), button->bitmap().size());
  }
};

// QTEST_MAIN creates the application object and runs DesignTest's slots. The moc include supplies
// the meta-object code that the Q_OBJECT class in this .cpp file needs.
QTEST_MAIN(DesignTest)
#include "design_test.moc"
