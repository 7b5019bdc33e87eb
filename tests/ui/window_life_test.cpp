// The main window's life: start from the settings file, dragging by the title strip,
// the title strip's buttons, the about panel and the close that saves.

#include "tests/ui/window_fixture.h"

#include "state/settings_file.h"
#include "ui/platform/window_ops.h"

#include <QCursor>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <sys/resource.h>
#include <csignal>

using namespace tarnovex;
using namespace tarnovex::uitest;
using platform::ImageButton;
using tsupport::CrLf;
using tsupport::FirstStartFile;
using tsupport::Line;
using tsupport::SettingsWith;

// QTest data columns and QFETCH need their types registered with the meta-type system: the
// settings text travels as std::string, and the fixture's Before values travel in rows too.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(tarnovex::uitest::Before)

namespace {

// Where the window sits on a first start and whenever a stored place is rejected as off the
// screen. The data rows of preparedFileIsApplied and badNumberLineIsReportedAndStartGoesOn expect
// it in those cases.
const QPoint kDesigned(288, 153);

// Joins the object names with single spaces so that two widget lists compare in order, and a
// failing QCOMPARE prints readable names instead of pointers. A widget without a name adds an
// empty word.
QString Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names << widget->objectName();
  return names.join(u' ');
}

// The eleven controls the about panel locks, in their order.
QList<QWidget*> LockedControls(MainWindow& window) {
  TitleStrip& title = window.titleStrip();
  ConverterStrip& converter = window.converter();
  Calculator& calc = window.calculator();
  // The order must match the order in which the about panel changes the controls' enabled state.
  // aboutPanelLocksElevenControls compares this list with what EnableRecorder saw, both on opening
  // and on closing.
  return {calc.methodList,
          calc.calculateButton,
          title.onTopButton,
          title.rollUpButton,
          title.minimiseButton,
          title.closeButton,
          converter.directionButton,
          title.watchlistButton,
          converter.entry,
          converter.output,
          calc.result};
}

// Records, in order, the controls whose enabled state changes.
class EnableRecorder : public QObject {
 public:
  // The recorder becomes an event filter on every watched widget. It must be built before the
  // action under test, and clearing changed between actions starts a new record.
  explicit EnableRecorder(const QList<QWidget*>& watched) {
    for (QWidget* widget : watched) widget->installEventFilter(this);
  }
  // Holds one entry per EnabledChange event, so a widget whose state flips twice appears twice,
  // and an action that changes nothing leaves the list empty.
  QList<QWidget*> changed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false only observes: the event still reaches the widget, so the widget's own
    // handling of the change runs.
    if (event->type() == QEvent::EnabledChange) changed << static_cast<QWidget*>(watched);
    return false;
  }
};

// A button's normal, release and pressed pictures.
bool ShowsPictures(const ImageButton* button, ButtonPicture raised, ButtonPicture pressed) {
  // All three pictures must match: the one shown normally and the one for release both equal the
  // raised asset, and the one held while pressed equals the pressed asset.
  return SamePicture(button->bitmap(), Asset(raised)) && SamePicture(button->bitmapUp(), Asset(raised)) &&
         SamePicture(button->bitmapDown(), Asset(pressed));
}

bool ShowsOnTop(const ImageButton* button, bool on) {
  // Picks the on or off pair of on-top assets, so one check covers the button's face after a
  // toggle.
  return on ? ShowsPictures(button, ButtonPicture::OnTopOnRaised, ButtonPicture::OnTopOnPressed)
            : ShowsPictures(button, ButtonPicture::OnTopOffRaised, ButtonPicture::OnTopOffPressed);
}

// A press with the left button at a window point, a drag by `by`, and the release,
// with the pointer where the press is, as the window system has it.
void DragFrom(QWidget& window, QPoint windowPoint, QPoint by) {
  // childAt finds the deepest widget under the point, so the events go where the window system
  // would send them rather than to the window itself.
  QWidget* target = window.childAt(windowPoint);
  // QVERIFY returns from this void helper on failure, so a point over no child ends the drag
  // before any event is sent.
  QVERIFY(target);
  // QTest mouse functions take positions in the receiving widget's own coordinates.
  const QPoint local = target->mapFrom(&window, windowPoint);
  // Moving first puts the pointer at the press point, so the drag starts there.
  QTest::mouseMove(target, local);
  QTest::mousePress(target, Qt::LeftButton, {}, local);
  // The move and the release both go to the widget that took the press, offset by `by`. A drag
  // handler measuring from the press therefore sees exactly `by`.
  QTest::mouseMove(target, local + by);
  QTest::mouseRelease(target, Qt::LeftButton, {}, local + by);
}

// The title strip's buttons that the open about panel disables.
enum class TitleButton { OnTop, RollUp, Minimise, Close, Watchlist };

// Lowers the largest file this process may write (as a full disk would stop a save
// part-way, writes beyond it fail with EFBIG) and restores it on leaving.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    // Ignoring SIGXFSZ must come before the limit is lowered. By default, a write past
    // RLIMIT_FSIZE raises that signal, which ends the process; with the signal ignored, the write
    // fails with EFBIG and the code under test sees an ordinary error.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    // If the current limit cannot be read, nothing is lowered and active() turns false. The
    // destructor then leaves the limit alone but still puts back the signal handler.
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) {
      error_ = "getrlimit failed";
      return;
    }
    rlimit lowered = old_;
    // Only the soft limit is lowered and the hard limit stays, so the destructor may raise the
    // soft limit back to its old value. Example: before.size() + 100 lets the settings file grow
    // by at most 100 bytes.
    lowered.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) error_ = "setrlimit failed";
  }
  ~FileSizeLimit() {
    // old_ is put back only when both calls succeeded. The signal handler is restored in every
    // case, since it was replaced first.
    if (error_.isEmpty()) ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  // Not copyable, so exactly one object restores the limit and the handler.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool active() const { return error_.isEmpty(); }
  const char* error() const { return error_.constData(); }

 private:
  // Zero until getrlimit fills it; the destructor only uses it when error_ is empty.
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
  // Empty while the limit is in force; otherwise it holds the name of the failing call, which
  // error() hands to QVERIFY2 as the failure message.
  QByteArray error_;
};

}  // namespace

// Declared after the anonymous namespace, at global scope as the macro requires, so that
// TitleButton can be a QTest data column.
Q_DECLARE_METATYPE(TitleButton)

class WindowLifeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareApplicationAsTheProgramDoes();
    // The places below are measured against the offscreen platform's one screen.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Runs once before every test function. The expected places in the data rows, kDesigned and
    // the off-screen cases, assume one screen with its top left at the origin, wide enough for the
    // 511-pixel window.
    QCOMPARE(screens.size(), 1);
    QCOMPARE(screens.first()->geometry().topLeft(), QPoint(0, 0));
    QVERIFY(screens.first()->geometry().width() >= 511);
  }

  void firstStartWritesTheExampleFile() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    AppState& state = fixture.state();

    // The first ten picture kinds are taken from the enum by number and must all be loaded. The
    // failure message counts from 1, so n = 0 reports R1.
    for (int n = 0; n < 10; ++n) {
      const auto picture = static_cast<ButtonPicture>(n);
      QVERIFY2(!ButtonImage(state, picture).isNull(), qPrintable(QString("R%1 missing").arg(n + 1)));
      // Both sides are compared in one pixel format, since QImage equality also depends on the
      // format.
      QCOMPARE(ButtonImage(state, picture).convertToFormat(QImage::Format_ARGB32_Premultiplied), Asset(picture));
    }
    QCOMPARE(QByteArray::fromStdString(state.AppFolder), QByteArray::fromStdString(fixture.folder().path()));
    // Without a settings file the window takes the designed place and size. On top is off, the
    // about panel is closed, and the first method and the second unit in rows 2 and 3 are
    // selected.
    QCOMPARE(window.pos(), kDesigned);
    QCOMPARE(window.size(), QSize(511, 228));
    QVERIFY(!state.StayOnTop);
    QVERIFY(!state.AboutOpen);
    QVERIFY(!platform::StaysOnTop(&window));
    QVERIFY(ShowsOnTop(window.titleStrip().onTopButton, false));
    QCOMPARE(window.calculator().methodList->itemIndex(), 0);
    QCOMPARE(window.calculator().row2.units->itemIndex(), 1);
    QCOMPARE(window.calculator().row3.units->itemIndex(), 1);
    for (int number = 1; number <= 30; ++number) QVERIFY(window.watchlistPanel().Field(number)->text().isEmpty());
    // Nothing is written on start; the file only appears when the window closes.
    QVERIFY(!fixture.SettingsFile());

    QVERIFY(fixture.Show());
    // Closing writes exactly the first-start content, hides the window, drops every button image
    // and shows no message box.
    Click(window.titleStrip().closeButton);
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), FirstStartFile());
    QVERIFY(!window.isVisible());
    for (const QImage& picture : state.ButtonImages) QVERIFY(picture.isNull());
    QVERIFY(fixture.boxes.seen.empty());
  }

  void preparedFileIsApplied_data() {
    // settings is the whole file, and the other columns are what must follow from it.
    // stateRow2Unit is the raw value kept in the state, even when the units list shows no
    // selection (-1).
    QTest::addColumn<std::string>("settings");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("row2Units");
    QTest::addColumn<int>("row3Units");
    QTest::addColumn<int>("stateRow2Unit");

    QTest::newRow("on top, calculation 3, francs")
        << SettingsWith({"10", "20", "TRUE", "FALSE", "2", "0", "0"}) << QPoint(10, 20) << true << 2 << 0 << 0 << 0;
    // The on-top line is compared as exact text: lower case and a trailing blank both count as
    // off.
    QTest::newRow("on top needs the exact text")
        << SettingsWith({"10", "20", "true", "FALSE", "0", "1", "1"}) << QPoint(10, 20) << false << 0 << 1 << 1 << 1;
    QTest::newRow("trailing blank is not TRUE")
        << SettingsWith({"10", "20", "TRUE ", "FALSE", "0", "1", "1"}) << QPoint(10, 20) << false << 0 << 1 << 1 << 1;
    // A method index the list does not hold leaves no selection (-1). The next row expects 257 to
    // show the second entry, index 1, which matches 257 - 256.
    QTest::newRow("method the list lacks")
        << SettingsWith({"10", "20", "FALSE", "FALSE", "3", "1", "1"}) << QPoint(10, 20) << false << -1 << 1 << 1 << 1;
    QTest::newRow("method 257 is the second")
        << SettingsWith({"10", "20", "FALSE", "FALSE", "257", "1", "1"}) << QPoint(10, 20) << false << 1 << 1 << 1 << 1;
    // Row 2's units list has no third entry, so it shows none while the state keeps 2. Row 3's
    // list has one, so 2 selects it there.
    QTest::newRow("unit the list lacks stays in the state")
        << SettingsWith({"10", "20", "FALSE", "FALSE", "0", "2", "1"}) << QPoint(10, 20) << false << 0 << -1 << 1 << 2;
    QTest::newRow("percent for the second calculation")
        << SettingsWith({"10", "20", "FALSE", "FALSE", "1", "1", "2"}) << QPoint(10, 20) << false << 1 << 1 << 2 << 1;
    // An empty file is not the same as no file: the window goes to (0, 0) and every index is 0,
    // unlike the first start's kDesigned and units 1.
    QTest::newRow("empty file") << std::string() << QPoint(0, 0) << false << 0 << 0 << 0 << 0;
    // The window is 511 wide and the strip 24 high, and the rows keep a stored place while any
    // pixel of that strip is on the screen. Worked: left -510 leaves column 0 visible and is kept,
    // while left -511 leaves none and falls back to kDesigned. Likewise top -23 leaves row 0
    // visible and top -24 leaves none.
    QTest::newRow("negative place partly on the screen")
        << SettingsWith({"-400", "-23", "FALSE", "FALSE", "0", "1", "1"}) << QPoint(-400, -23) << false << 0 << 1 << 1
        << 1;
    QTest::newRow("one column of the strip on the screen")
        << SettingsWith({"-510", "0", "FALSE", "FALSE", "0", "1", "1"}) << QPoint(-510, 0) << false << 0 << 1 << 1 << 1;
    QTest::newRow("strip just left of the screen")
        << SettingsWith({"-511", "0", "FALSE", "FALSE", "0", "1", "1"}) << kDesigned << false << 0 << 1 << 1 << 1;
    QTest::newRow("strip just above the screen")
        << SettingsWith({"100", "-24", "FALSE", "FALSE", "0", "1", "1"}) << kDesigned << false << 0 << 1 << 1 << 1;
    // Built from the real screen so the rows hold for any height. bottom() is the last row, so
    // bottom() + 1 puts the strip wholly below the screen, and bottom() leaves its top row
    // visible.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const std::string belowScreen = std::to_string(screen.bottom() + 1);
    const std::string lastRowOfScreen = std::to_string(screen.bottom());
    QTest::newRow("strip just below the screen") << SettingsWith({"100", belowScreen, "FALSE", "FALSE", "0", "1", "1"})
                                                 << kDesigned << false << 0 << 1 << 1 << 1;
    QTest::newRow("strip top row on the screen's last row")
        << SettingsWith({"100", lastRowOfScreen, "FALSE", "FALSE", "0", "1", "1"}) << QPoint(100, screen.bottom())
        << false << 0 << 1 << 1 << 1;
    // The largest and smallest 32-bit values must fall back to kDesigned rather than land
    // somewhere visible.
    QTest::newRow("far beyond the screen")
        << SettingsWith({"2147483647", "-2147483648", "FALSE", "FALSE", "0", "1", "1"}) << kDesigned << false << 0 << 1
        << 1 << 1;
  }

  void preparedFileIsApplied() {
    QFETCH(std::string, settings);
    QFETCH(QPoint, place);
    QFETCH(bool, onTop);
    QFETCH(int, method);
    QFETCH(int, row2Units);
    QFETCH(int, row3Units);
    QFETCH(int, stateRow2Unit);

    WindowFixture fixture(settings);
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    // A file that is read cleanly shows no message box.
    QVERIFY(fixture.boxes.seen.empty());
    QCOMPARE(window.pos(), place);
    QCOMPARE(fixture.state().StayOnTop, onTop);
    // The state, the platform query, the native window's flag and the button's pictures must all
    // agree on on-top.
    QCOMPARE(platform::StaysOnTop(&window), onTop);
    QVERIFY(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) == onTop);
    QVERIFY(ShowsOnTop(window.titleStrip().onTopButton, onTop));
    QCOMPARE(window.calculator().methodList->itemIndex(), method);
    QCOMPARE(window.calculator().row2.units->itemIndex(), row2Units);
    QCOMPARE(window.calculator().row3.units->itemIndex(), row3Units);
    QCOMPARE(int(fixture.state().Row2Unit), stateRow2Unit);
    QCOMPARE(window.height(), 228);
    // Both hidden panels sit below the bottom edge of the 228-pixel window, out of sight, in every
    // row.
    QCOMPARE(window.aboutPanel().panel->y(), 235);
    QCOMPARE(window.watchlistPanel().panel->y(), 376);
  }

  // The stored direction shows in the badges and goes back to the file as it came.
  void storedDirectionIsAppliedAndWrittenBack_data() {
    QTest::addColumn<std::string>("direction");
    QTest::addColumn<bool>("eurosToFrancs");
    QTest::newRow("francs to euros") << std::string("FALSE") << false;
    QTest::newRow("euros to francs") << std::string("TRUE") << true;
  }

  void storedDirectionIsAppliedAndWrittenBack() {
    QFETCH(std::string, direction);
    QFETCH(bool, eurosToFrancs);
    // The direction is the fourth line, and its text comes back unchanged in the saved file.
    const std::string settings = SettingsWith({"10", "20", "FALSE", direction, "0", "1", "1"});
    WindowFixture fixture(settings);
    ConverterStrip& converter = fixture.window().converter();
    QCOMPARE(fixture.state().EurosToFrancs, eurosToFrancs);
    const QImage franc = Asset(ButtonPicture::FrancBadge), euro = Asset(ButtonPicture::EuroBadge);
    // The entry badge shows the currency typed in and the output badge the other one, so TRUE
    // swaps them.
    QVERIFY(SamePicture(converter.entryBadge->bitmap(), eurosToFrancs ? euro : franc));
    QVERIFY(SamePicture(converter.outputBadge->bitmap(), eurosToFrancs ? franc : euro));
    QVERIFY(fixture.Show());
    Click(fixture.window().titleStrip().closeButton);
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), settings);

    // A fresh fixture without a file still writes the first-start content, so nothing of the
    // stored direction carries over to it.
    WindowFixture first;
    QVERIFY(first.Show());
    Click(first.window().titleStrip().closeButton);
    QCOMPARE(first.SettingsFile().value_or("<none>"), FirstStartFile());
  }

  void badNumberLineIsReportedAndStartGoesOn_data() {
    QTest::addColumn<std::string>("settings");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("codes");

    // Seven settings lines come first, then ten code lines whose third, 12abc, is not a number,
    // then twenty text lines. Reading stops at the bad code, so only 5 and -6 appear, and the text
    // lines stay empty.
    std::vector<std::string> lines = {"10", "20", "TRUE", "FALSE", "1", "0", "0", "5", "-6", "12abc", "8"};
    lines.insert(lines.end(), 6, "0");
    lines.insert(lines.end(), 20, "kept?");
    // Ten empty code fields: the expectation when reading stops before the codes.
    const QStringList noCodes(10, QString());

    // A bad line stops the reading there: the lines before it are applied and the lines after it
    // are not. So TRUE after a bad left or top is never read, and the window keeps kDesigned.
    QTest::newRow("bad left: the window stays at its place")
        << CrLf({"x", "20", "TRUE"}) << kDesigned << false << 0 << noCodes;
    QTest::newRow("bad top: no move") << CrLf({"10", "1.5", "TRUE"}) << kDesigned << false << 0 << noCodes;
    QTest::newRow("bad method: flags kept, no selection change")
        << CrLf({"10", "20", "TRUE", "FALSE", "abc"}) << QPoint(10, 20) << true << 0 << noCodes;
    QTest::newRow("bad third code: the codes before it are shown")
        << CrLf(lines) << QPoint(10, 20) << true << 1 << QStringList{"5", "-6", "", "", "", "", "", "", "", ""};
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value, and it is expected to count
    // as a bad number. The seven settings lines before it still apply.
    QTest::newRow("beyond 32 bits") << CrLf({"10", "20", "FALSE", "FALSE", "0", "1", "1", "4294967296"})
                                    << QPoint(10, 20) << false << 0 << noCodes;
  }

  void badNumberLineIsReportedAndStartGoesOn() {
    QFETCH(std::string, settings);
    QFETCH(QPoint, place);
    QFETCH(bool, onTop);
    QFETCH(int, method);
    QFETCH(QStringList, codes);

    WindowFixture fixture(settings);
    MainWindow& window = fixture.window();
    const std::vector<SeenBox>& boxes = fixture.boxes.seen;
    // Exactly one error box appears, however many lines follow the bad one.
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes[0].title, QString("Tarnovex"));
    QCOMPARE(boxes[0].text, QString("Invalid numeric input."));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);

    QCOMPARE(window.pos(), place);
    QCOMPARE(fixture.state().StayOnTop, onTop);
    QVERIFY(ShowsOnTop(window.titleStrip().onTopButton, onTop));
    QCOMPARE(window.calculator().methodList->itemIndex(), method);
    QStringList shown;
    for (int number = 1; number <= 10; ++number) shown << window.watchlistPanel().Field(number)->text();
    QCOMPARE(shown, codes);
    // The text fields after the codes stay empty even though the file holds kept? for them.
    for (int number = 11; number <= 30; ++number) QVERIFY(window.watchlistPanel().Field(number)->text().isEmpty());
    // The file is only read.
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), settings);
  }

  void titleStripDrags_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("moves");

    // The strip spans x 104 to 448 and y 0 to 24, with both ends included. One pixel beyond any
    // edge gives no drag.
    QTest::newRow("top left corner of the strip") << QPoint(104, 0) << Before::Nothing << true;
    QTest::newRow("bottom right corner of the strip") << QPoint(448, 24) << Before::Nothing << true;
    QTest::newRow("left of the strip") << QPoint(103, 10) << Before::Nothing << false;
    QTest::newRow("right of the strip") << QPoint(449, 10) << Before::Nothing << false;
    QTest::newRow("under the strip") << QPoint(200, 25) << Before::Nothing << false;
    // Dragging still works when rolled up, and with the about panel open, which disables the title
    // strip's buttons.
    QTest::newRow("rolled up") << QPoint(300, 12) << Before::RolledUp << true;
    QTest::newRow("about panel open") << QPoint(300, 12) << Before::AboutOpen << true;
  }

  void titleStripDrags() {
    QFETCH(QPoint, press);
    QFETCH(Before, before);
    QFETCH(bool, moves);

    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    Apply(fixture, before);
    // The press point must land on the background itself. This way a row that does not move is
    // explained by the strip's area, not by a child taking the press.
    QCOMPARE(window.childAt(press), &window.background());

    const QPoint start = window.pos();
    DragFrom(window, press, QPoint(40, 30));
    // A drag by (40, 30) moves the window by exactly that amount.
    QCOMPARE(window.pos(), moves ? start + QPoint(40, 30) : start);
    // The pointer moving on after the release drags nothing.
    QTest::mouseMove(&window.background(), press + QPoint(60, 60));
    QCOMPARE(window.pos(), moves ? start + QPoint(40, 30) : start);
  }

  void hitTestKeepsAnswersOtherThanClient() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    const TitleStrip& title = window.titleStrip();
    QCursor::setPos(window.mapToGlobal(QPoint(200, 10)));
    // HitTest takes the answer the default handling gave and reads the pointer's global place, set
    // here with QCursor::setPos. Over the strip, Client becomes Caption and Caption stays; below
    // the strip at y 40, Client stays Client.
    QCOMPARE(title.HitTest(platform::HitPart::Client), platform::HitPart::Caption);
    QCOMPARE(title.HitTest(platform::HitPart::Caption), platform::HitPart::Caption);
    QCursor::setPos(window.mapToGlobal(QPoint(200, 40)));
    QCOMPARE(title.HitTest(platform::HitPart::Client), platform::HitPart::Client);
  }

  void onTopTogglesInPlace() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    // Changing window flags through QWidget hides the widget and may replace the native window.
    // The handle, id, geometry and visibility checks show the toggle is done in place.
    QWindow* const handle = window.windowHandle();
    const WId id = window.winId();
    const QRect place = window.geometry();

    for (const bool expected : {true, false, true}) {
      // (16, 8) is a point inside the button. Each click flips the state, so the loop ends with on
      // top on.
      Click(window.titleStrip().onTopButton, QPoint(16, 8));
      QCOMPARE(fixture.state().StayOnTop, expected);
      QCOMPARE(platform::StaysOnTop(&window), expected);
      QCOMPARE(handle->flags().testFlag(Qt::WindowStaysOnTopHint), expected);
      QVERIFY(ShowsOnTop(window.titleStrip().onTopButton, expected));
      QCOMPARE(window.windowHandle(), handle);
      QCOMPARE(window.winId(), id);
      QCOMPARE(window.geometry(), place);
      QVERIFY(window.isVisible());
    }
    Click(window.titleStrip().closeButton);
    // Line counts from 1: the third line of the saved file is the on-top flag, which is TRUE after
    // the odd number of toggles.
    QCOMPARE(Line(fixture.SettingsFile().value_or(""), 3), std::string("TRUE"));
  }

  void aboutPanelLocksElevenControls() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    TitleStrip& title = window.titleStrip();
    AboutPanel& about = window.aboutPanel();
    QVERIFY(fixture.Show());
    const QList<QWidget*> locked = LockedControls(window);
    // Built after Show, so only the changes made by the about panel are recorded.
    EnableRecorder recorder(locked);

    Click(title.aboutButton, QPoint(16, 8));
    // The open panel sits at (112, 52).
    QCOMPARE(about.panel->pos(), QPoint(112, 52));
    QVERIFY(fixture.state().AboutOpen);
    // Each of the eleven controls changed once, in LockedControls order.
    QCOMPARE(Names(recorder.changed), Names(locked));
    for (QWidget* control : locked) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // The six picture buttons among them also switch to the disabled face and show its bitmap.
    for (ImageButton* button : {title.onTopButton,
                                title.rollUpButton,
                                title.minimiseButton,
                                title.closeButton,
                                window.converter().directionButton,
                                title.watchlistButton}) {
      QVERIFY2(button->face() == ImageButton::Face::Disabled, qPrintable(button->objectName()));
      QVERIFY(button->shownPicture().toImage() == button->bitmapDisabled().toImage());
    }
    Calculator& calc = window.calculator();
    // The about button and the calculator's clear button, entries and unit lists stay usable while
    // the panel is open.
    for (QWidget* open : QList<QWidget*>{title.aboutButton,
                                         calc.clearButton,
                                         calc.row1.entry,
                                         calc.row2.entry,
                                         calc.row3.entry,
                                         calc.row2.units,
                                         calc.row3.units}) {
      QVERIFY2(open->isEnabled(), qPrintable(open->objectName()));
    }
    // A disabled picture button does not click.
    Click(title.closeButton, QPoint(7, 7));
    QVERIFY(window.isVisible());

    // A second click places the panel again and changes nothing.
    recorder.changed.clear();
    Click(title.aboutButton, QPoint(16, 8));
    QCOMPARE(about.panel->pos(), QPoint(112, 52));
    QVERIFY(recorder.changed.isEmpty());

    Click(about.closeButton, QPoint(7, 7));
    // After closing, the panel rests at (112, 234), not at the y of 235 checked after start.
    QCOMPARE(about.panel->pos(), QPoint(112, 234));
    QVERIFY(!fixture.state().AboutOpen);
    // The controls are re-enabled in the same order, and the on-top button leaves the disabled
    // face and shows its off picture again.
    QCOMPARE(Names(recorder.changed), Names(locked));
    for (QWidget* control : locked) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(ShowsOnTop(title.onTopButton, false));
    QVERIFY(title.onTopButton->face() != ImageButton::Face::Disabled);
    QVERIFY(SamePicture(title.onTopButton->shownPicture(), Asset(ButtonPicture::OnTopOffRaised)));
  }

  // The about panel is built by the click that first opens it, over every other control.
  void firstClickBuildsAndOpensTheAboutPanel() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    // No widget named Panel1 exists until the about button is first clicked.
    QVERIFY(!fixture.Find("Panel1"));

    Click(window.titleStrip().aboutButton, QPoint(16, 8));
    auto* panel = fixture.Find<QFrame>("Panel1");
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->pos(), QPoint(112, 52));
    QVERIFY(fixture.state().AboutOpen);
    for (QWidget* control : LockedControls(window)) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // The center of row 2's entry lies inside the panel, and childAt there finds the panel or one
    // of its children. So the panel is stacked above the calculator.
    const QPoint overCalculator = window.calculator().row2.entry->geometry().center();
    QVERIFY(panel->geometry().contains(overCalculator));
    QWidget* under = window.childAt(overCalculator);
    QVERIFY(under == panel || panel->isAncestorOf(under));
    for (const char* name : {"Label1", "Label2", "Label3", "Bout08"}) {
      QWidget* control = fixture.Find(name);
      QVERIFY2(control && control->isVisible(), name);
    }

    // Clicking Bout08 closes the panel, moves it to (112, 234) and re-enables the eleven controls.
    Click(fixture.Find("Bout08"), QPoint(7, 7));
    QVERIFY(!fixture.state().AboutOpen);
    QCOMPARE(panel->pos(), QPoint(112, 234));
    for (QWidget* control : LockedControls(window)) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
  }

  void aboutPanelRefused_data() {
    QTest::addColumn<Before>("before");
    QTest::newRow("rolled up") << Before::RolledUp;
    QTest::newRow("watchlist open") << Before::WatchlistOpen;
  }

  void aboutPanelRefused() {
    QFETCH(Before, before);
    WindowFixture fixture;
    QVERIFY(fixture.Show());
    MainWindow& window = fixture.window();
    // Rolled up, or with the watchlist open, neither the click nor a direct Open() call opens the
    // panel. It stays at (0, 235) and nothing is locked, so the close button remains enabled.
    Apply(fixture, before);
    // The watchlist disables the about button; the handler refuses all the same.
    Click(window.titleStrip().aboutButton);
    window.aboutPanel().Open();
    QVERIFY(!fixture.state().AboutOpen);
    QCOMPARE(window.aboutPanel().panel->pos(), QPoint(0, 235));
    QVERIFY(window.titleStrip().closeButton->isEnabled());
  }

  // While the about panel is open the title strip's buttons are disabled, and their
  // handlers refuse even when they run.
  void aboutPanelRefusesTheTitleButtons_data() {
    QTest::addColumn<TitleButton>("button");
    QTest::newRow("on top") << TitleButton::OnTop;
    QTest::newRow("roll up") << TitleButton::RollUp;
    QTest::newRow("minimise") << TitleButton::Minimise;
    QTest::newRow("close") << TitleButton::Close;
    QTest::newRow("watchlist") << TitleButton::Watchlist;
  }

  void aboutPanelRefusesTheTitleButtons() {
    QFETCH(TitleButton, button);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    TitleStrip& title = window.titleStrip();
    QVERIFY(fixture.Show());
    Apply(fixture, Before::AboutOpen);
    // Each case first clicks the disabled button, which does nothing, then calls its handler
    // directly. So what is tested is the handler's own check for the open about panel.
    switch (button) {
      case TitleButton::OnTop:
        Click(title.onTopButton);
        title.ToggleStayOnTop();
        break;
      case TitleButton::RollUp:
        Click(title.rollUpButton);
        title.ToggleRollUp();
        break;
      case TitleButton::Minimise:
        Click(title.minimiseButton);
        title.Minimise();
        break;
      case TitleButton::Close:
        Click(title.closeButton);
        window.SaveAndClose();
        break;
      case TitleButton::Watchlist:
        Click(title.watchlistButton);
        window.watchlistPanel().Open();
        break;
    }
    // None of the five effects may show. On top stays off; the window stays unrolled and
    // unminimised, with no restore pending; it stays visible and unsaved; the watchlist stays
    // hidden at y 376; and the button images are not released as a close would release them.
    QVERIFY(!fixture.state().StayOnTop);
    QVERIFY(!platform::StaysOnTop(&window));
    QCOMPARE(window.size(), QSize(511, 228));
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QVERIFY(!platform::RestorePending(&window));
    QVERIFY(window.isVisible());
    QVERIFY(!fixture.SettingsFile());
    QCOMPARE(window.watchlistPanel().panel->y(), 376);
    QVERIFY(!fixture.state().ButtonImages[0].isNull());
  }

  void rollUpAndDown() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    TitleStrip& title = window.titleStrip();
    WatchlistPanel& watchlist = window.watchlistPanel();
    QVERIFY(fixture.Show());
    // Opening the watchlist first shows that rolling up and down keeps the panel and its typed
    // text.
    Apply(fixture, Before::WatchlistOpen);
    Type(watchlist.Field(21), QString::fromUtf8("tapé avant"));
    const QPoint place = window.pos();

    Click(title.rollUpButton, QPoint(7, 7));
    // Rolled up, only the 24-pixel strip remains, and the top left does not move.
    QCOMPARE(window.size(), QSize(511, 24));
    QCOMPARE(window.pos(), place);
    QVERIFY(ShowsPictures(title.rollUpButton, ButtonPicture::UnrollRaised, ButtonPicture::UnrollPressed));
    Click(title.watchlistButton);  // refused while rolled up: the typing stays
    QCOMPARE(watchlist.Field(21)->text(), QString::fromUtf8("tapé avant"));

    Click(title.rollUpButton, QPoint(7, 7));
    QCOMPARE(window.size(), QSize(511, 228));
    QCOMPARE(window.pos(), place);
    QVERIFY(ShowsPictures(title.rollUpButton, ButtonPicture::RollUpRaised, ButtonPicture::RollUpPressed));
    // Unrolled, the watchlist is still open at (2, 24) with its text. The window has a fixed size
    // again, with minimum equal to maximum.
    QCOMPARE(watchlist.panel->pos(), QPoint(2, 24));
    QCOMPARE(watchlist.Field(21)->text(), QString::fromUtf8("tapé avant"));
    QCOMPARE(window.minimumSize(), window.maximumSize());
  }

  void minimiseRestoresOnce() {
    WindowFixture fixture(SettingsWith({"30", "40", "TRUE", "FALSE", "0", "1", "1"}));
    MainWindow& window = fixture.window();
    QVERIFY(fixture.Show());
    // A restore is pending only between a minimise by the button and the next restore.
    QVERIFY(!platform::RestorePending(&window));

    Click(window.titleStrip().minimiseButton, QPoint(7, 7));
    QVERIFY(window.windowState() & Qt::WindowMinimized);
    QVERIFY(platform::RestorePending(&window));

    window.showNormal();
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QVERIFY(!platform::RestorePending(&window));
    QVERIFY(window.isVisible());
    // Restoring brings back the stored place (30, 40) with the full size, and keeps on top as set
    // by the file.
    QCOMPARE(window.geometry(), QRect(30, 40, 511, 228));
    QVERIFY(platform::StaysOnTop(&window));

    // A minimise that is not the button's leaves no restore handler behind.
    window.showMinimized();
    QVERIFY(!platform::RestorePending(&window));
    window.showNormal();
    QVERIFY(!platform::RestorePending(&window));

    // Each press of the button sets it again.
    Click(window.titleStrip().minimiseButton, QPoint(7, 7));
    QVERIFY(platform::RestorePending(&window));
    // A change to the normal state by another route also clears the pending restore.
    window.setWindowState(Qt::WindowNoState);
    QVERIFY(!platform::RestorePending(&window));
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
  }

  void closeButtonSavesTheOpenWatchlist() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    WatchlistPanel& watchlist = window.watchlistPanel();
    QVERIFY(fixture.Show());
    Apply(fixture, Before::WatchlistOpen);
    // Text goes into the first code field, the first text field and the last field. The window is
    // then moved, so the saved place differs from the designed one.
    Type(watchlist.Field(1), "120");
    Type(watchlist.Field(11), "Renault");
    Type(watchlist.Field(30), "fin");
    window.move(40, 50);

    Click(window.titleStrip().closeButton, QPoint(7, 7));
    QVERIFY(!window.isVisible());
    // Expected file: the place 40, 50 and the defaults, then ten code lines where empty fields are
    // written as 0, then twenty text lines where empty fields are written empty; 7 + 10 + 20 = 37
    // lines.
    std::vector<std::string> lines = {"40", "50", "FALSE", "FALSE", "0", "1", "1", "120"};
    lines.insert(lines.end(), 9, "0");
    lines.push_back("Renault");
    lines.insert(lines.end(), 18, "");
    lines.push_back("fin");
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), CrLf(lines));
    // The close also updates the state's first code to the typed number.
    QCOMPARE(fixture.state().WatchCodes[0], 120);
  }

  void systemCloseSavesAsTheCloseButton_data() {
    QTest::addColumn<bool>("aboutOpen");
    QTest::newRow("about panel closed") << false;
    QTest::newRow("about panel open") << true;
  }

  void systemCloseSavesAsTheCloseButton() {
    QFETCH(bool, aboutOpen);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    WatchlistPanel& watchlist = window.watchlistPanel();
    QVERIFY(fixture.Show());
    Apply(fixture, Before::WatchlistOpen);
    Type(watchlist.Field(21), "note du jour");
    // With the about panel open, the close button and SaveAndClose refuse to act, yet a close
    // request from the window system still saves.
    if (aboutOpen) {
      Click(watchlist.closeButton);
      Apply(fixture, Before::AboutOpen);
      // Typed after the panel closed: only the close request can save it.
      watchlist.Field(22)->setText(QStringLiteral("plus tard"));
    }
    // close() returns true when the close event is accepted, and the save happens within it.
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    const std::string file = fixture.SettingsFile().value_or("");
    // The text lines are found with their CR LF neighbours, so a partial match inside another line
    // does not count.
    QVERIFY(file.find("\r\nnote du jour\r\n") != std::string::npos);
    QCOMPARE(file.find("\r\nplus tard\r\n") != std::string::npos, aboutOpen);
    QVERIFY(fixture.boxes.seen.empty());
  }

  // A save that fails once the file is being written: the error box, and the window
  // stays open and usable until a save succeeds.
  void failedSaveAtCloseKeepsTheWindow() {
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    WatchlistPanel& watchlist = window.watchlistPanel();
    const std::vector<SeenBox>& boxes = fixture.boxes.seen;
    QVERIFY(fixture.Show());
    Apply(fixture, Before::WatchlistOpen);
    Click(watchlist.closeButton);
    // Closing the watchlist writes the settings file, and its content is the baseline that the
    // failed save must leave intact.
    const std::string before = fixture.SettingsFile().value_or("<none>");
    Apply(fixture, Before::WatchlistOpen);
    // 3000 characters make the new file far larger than the baseline plus the 100 bytes the limit
    // allows, so the write fails part-way.
    Type(watchlist.Field(21), QString(3000, QLatin1Char('n')));
    {
      // Scoped so that the limit is lifted before the final, successful close.
      FileSizeLimit limit(before.size() + 100);
      QVERIFY2(limit.active(), limit.error());

      Click(window.titleStrip().closeButton, QPoint(7, 7));
      QCOMPARE(int(boxes.size()), 1);
      QCOMPARE(boxes[0].text, QString("Disk full."));
      QCOMPARE(boxes[0].title, QString("Tarnovex"));
      QVERIFY(window.isVisible());
      for (const QImage& picture : fixture.state().ButtonImages) QVERIFY(!picture.isNull());
      // The old file survives whole and is the folder's only entry, so the failed write left no
      // partial or extra file.
      QCOMPARE(fixture.SettingsFile().value_or("<none>"), before);
      QCOMPARE(tsupport::FolderEntries(fixture.folder().path()), std::vector<std::string>{kSettingsFileName});

      // The window is still usable: on top toggles, and the toggle does not write the file, as the
      // later comparison with before shows.
      Click(window.titleStrip().onTopButton);
      QVERIFY(fixture.state().StayOnTop);
      QVERIFY(ShowsOnTop(window.titleStrip().onTopButton, true));

      // The window system's close says why, then asks; "Non" keeps the window.
      fixture.boxes.answer = QMessageBox::No;
      // The refused close returns false, and the file still holds the baseline.
      QVERIFY(!window.close());
      QCOMPARE(int(boxes.size()), 3);
      QCOMPARE(boxes[1].text, QString("Disk full."));
      QCOMPARE(boxes[2].icon, QMessageBox::Question);
      QVERIFY(window.isVisible());
      QCOMPARE(fixture.SettingsFile().value_or("<none>"), before);
    }
    Click(window.titleStrip().closeButton, QPoint(7, 7));
    QVERIFY(!window.isVisible());
    QCOMPARE(Line(fixture.SettingsFile().value_or(""), 28), std::string(3000, 'n'));
    QCOMPARE(int(boxes.size()), 3);
  }

  void systemCloseAfterAFailedSave_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("quit without saving") << QMessageBox::Yes;
    QTest::newRow("keep the window") << QMessageBox::No;
  }

  // A full disk at the window system's close: the error box first, then the question
  // in French. "Oui" ends without touching the file; the close button never asks.
  void systemCloseAfterAFailedSave() {
    QFETCH(QMessageBox::StandardButton, answer);
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    const std::vector<SeenBox>& boxes = fixture.boxes.seen;
    QVERIFY(fixture.Show());
    Apply(fixture, Before::WatchlistOpen);
    Click(window.watchlistPanel().closeButton);
    const std::string before = fixture.SettingsFile().value_or("<none>");
    Apply(fixture, Before::WatchlistOpen);
    Type(window.watchlistPanel().Field(21), QString(3000, QLatin1Char('n')));
    fixture.boxes.answer = answer;
    // Declared after the fixture, so it is destroyed first and the limit is back before the
    // fixture is torn down.
    FileSizeLimit limit(before.size() + 100);
    QVERIFY2(limit.active(), limit.error());

    // The close button only reports the error; it never asks.
    Click(window.titleStrip().closeButton, QPoint(7, 7));
    QCOMPARE(int(boxes.size()), 1);
    QVERIFY(window.isVisible());

    // Oui accepts the close, so close() returns true and the window hides. Non refuses it, and the
    // window stays.
    QCOMPARE(window.close(), answer == QMessageBox::Yes);
    QCOMPARE(window.isVisible(), answer == QMessageBox::No);
    QCOMPARE(int(boxes.size()), 3);
    QCOMPARE(boxes[1].title, QString("Tarnovex"));
    QCOMPARE(boxes[1].text, QString("Disk full."));
    QCOMPARE(boxes[1].icon, QMessageBox::Critical);
    QCOMPARE(boxes[2].title, QString("Tarnovex"));
    QCOMPARE(boxes[2].text,
             QString::fromUtf8("Les réglages et la liste de valeurs n'ont pas pu être enregistrés. "
                               "Quitter sans enregistrer\u00a0?"));
    QCOMPARE(boxes[2].icon, QMessageBox::Question);
    QCOMPARE(boxes[2].buttons.size(), 2);
    QVERIFY(boxes[2].buttons.contains("Oui"));
    QVERIFY(boxes[2].buttons.contains("Non"));
    // Either answer leaves the old file whole and alone in the folder.
    QCOMPARE(fixture.SettingsFile().value_or("<none>"), before);
    QCOMPARE(tsupport::FolderEntries(fixture.folder().path()), std::vector<std::string>{kSettingsFileName});
  }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WindowLifeTest)
#include "window_life_test.moc"
