// The main window's life: start from the settings file, dragging by the title strip,
// the title strip's buttons, the about panel and the close that saves.
#include "tests/ui/form_harness.h"
#include "ui/platform/window_ops.h"

#include <QCursor>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <sys/resource.h>
#include <functional>
#include <map>

using namespace tarnovex;

using namespace uitest;
using platform::ImageButton;

// Lets std::string serve as a QTest data column and QFETCH type, so settings texts travel into the
// tests as raw bytes; the QTest::toString specialisation in the harness prints them escaped when a
// comparison fails.
Q_DECLARE_METATYPE(std::string)

namespace {

// The place a first start gives the window, the same values as the first two lines of
// FirstStartFile; the start also falls back to it when a stored place would leave the whole title
// strip off the screen.
const QPoint kDesigned(288, 153);

// Joins object names with spaces so two widget lists compare as one readable string: order and
// duplicates both count, and a failure prints the names instead of pointers.
QString Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names << widget->objectName();
  return names.join(u' ');
}

// The eleven controls the about panel locks, in their order.
QList<QWidget*> LockedControls(TForm1& form) {
  // The order here must match the order in which the window changes their enabled state, because
  // aboutPanelLocksElevenControls compares it with the recorder's list.
  return {form.MethodeCalcul, form.BoutCalc, form.Bout01,    form.Bout03,    form.Bout04,      form.Bout05,
          form.Bout06,        form.Bout09,   form.EditFrancs, form.EditEuros, form.EditResultat};
}

// Records, in order, the controls whose enabled state changes.
class EnableRecorder : public QObject {
 public:
  // The recorder filters events on every watched widget; it lives on the test's stack, and Qt
  // drops a deleted filter object from the widgets it watched.
  explicit EnableRecorder(const QList<QWidget*>& watched) {
    for (QWidget* widget : watched) widget->installEventFilter(this);
  }
  QList<QWidget*> changed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends EnabledChange to a widget each time its enabled state actually changes, so a
    // control switched twice is listed twice and breaks the name comparison. Returning false lets
    // the event reach the widget as usual.
    if (event->type() == QEvent::EnabledChange) changed << static_cast<QWidget*>(watched);
    return false;
  }
};

// The numbers n of the assets "R<n>" expected as a picture button's current, up and down pictures.
struct Faces {
  int bitmap, up, down;
};

// All three pictures must equal their assets pixel for pixel; a null picture never matches.
bool ShowsPictures(const ImageButton* button, Faces faces) {
  return IsPicture(button->bitmap(), faces.bitmap) && IsPicture(button->bitmapUp(), faces.up) &&
         IsPicture(button->bitmapDown(), faces.down);
}

// A press with the left button at a window point, a drag by `by`, and the release,
// with the pointer where the press is, as the window system has it.
void DragFrom(TForm1& form, QPoint windowPoint, QPoint by) {
  // The events go to the deepest child under the point, as the window system would deliver them,
  // not to the form itself. A failing QVERIFY here returns only from this helper, and the caller
  // goes on after the failure is recorded.
  QWidget* target = form.childAt(windowPoint);
  QVERIFY(target);
  const QPoint local = target->mapFrom(&form, windowPoint);
  // The pointer is moved to the press point first, so the press does not arrive from wherever the
  // pointer was before.
  QTest::mouseMove(target, local);
  QTest::mousePress(target, Qt::LeftButton, {}, local);
  // The whole drag is a single move by `by`, and the release happens at its end point.
  QTest::mouseMove(target, local + by);
  QTest::mouseRelease(target, Qt::LeftButton, {}, local + by);
}

// Lowers the largest file this process may write (as a full disk would stop a save
// part-way, writes beyond it fail with EFBIG) and restores it on leaving.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored first: its default action ends the process, while ignored, a write past the
  // limit fails with EFBIG and the program under test sees an ordinary write error.
  explicit FileSizeLimit(std::size_t bytes) {
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    // When reading the current limit fails, nothing is changed, the error text is kept, and the
    // destructor then leaves the limit alone.
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) {
      error_ = "getrlimit failed";
      return;
    }
    rlimit lowered = old_;
    // Only the soft limit is lowered; the hard limit stays as it was, so the destructor may raise
    // the soft limit back again.
    lowered.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) error_ = "setrlimit failed";
  }
  ~FileSizeLimit() {
    // Restores the old limit only when both calls succeeded; the signal handler is put back in
    // every case.
    if (error_.isEmpty()) ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  // Not copyable, so the old limit and handler are restored exactly once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool active() const { return error_.isEmpty(); }
  // The text lives as long as the object; it serves as the QVERIFY2 message when the limit could
  // not be set.
  const char* error() const { return error_.constData(); }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
  QByteArray error_;
};

}  // namespace

class LifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Boxes opened by the window are expected to carry this same name as their title.
    QApplication::setApplicationName(QStringLiteral("Tarnovex"));
    // The places below are measured against the offscreen platform's one screen.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // One screen at the origin, at least 511 pixels wide, the window's width, so the off-screen
    // limits in the data rows below hold.
    QCOMPARE(screens.size(), 1);
    QCOMPARE(screens.first()->geometry().topLeft(), QPoint(0, 0));
    QVERIFY(screens.first()->geometry().width() >= 511);
  }

  // No settings file in the folder: nothing is written at start, and the example file appears only
  // when the close button's handler saves.
  void firstStartWritesTheExampleFile() {
    Started run;
    TForm1& form = run.form();
    AppState& state = run.state();

    for (int n = 1; n <= 10; ++n) {
      // Slot n-1 of ButtonImages holds asset R<n>, for n from 1 to 10.
      QVERIFY2(!state.ButtonImages[static_cast<std::size_t>(n - 1)].isNull(), qPrintable(QString("R%1 missing").arg(n)));
      QCOMPARE(state.ButtonImages[static_cast<std::size_t>(n - 1)].convertToFormat(QImage::Format_ARGB32), Resource(n));
    }
    QCOMPARE(state.AppFolder, run.folder.qpath());
    QCOMPARE(form.pos(), kDesigned);
    QCOMPARE(form.size(), QSize(511, 228));
    QVERIFY(!state.StayOnTop);
    QVERIFY(!state.AboutOpen);
    QVERIFY(!platform::StaysOnTop(&form));
    QVERIFY(ShowsPictures(form.Bout01, {5, 5, 6}));
    QCOMPARE(form.MethodeCalcul->itemIndex(), 0);
    QCOMPARE(form.Comb02->itemIndex(), 1);
    QCOMPARE(form.Comb03->itemIndex(), 1);
    // The watchlist fields are numbered 1 to 30; fields 1 to 10 hold codes and 11 to 30 hold
    // texts, as the saved file's layout in closeButtonSavesTheOpenWatchlist shows.
    for (int number = 1; number <= 30; ++number) QVERIFY(form.WatchField(number)->text().isEmpty());
    QVERIFY(!run.file());

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Called directly instead of through a click; the window has to be exposed first, as in the
    // other tests that close it.
    form.Bout05Click();
    QCOMPARE(run.file().value_or("<none>"), FirstStartFile());
    QVERIFY(!form.isVisible());
    // After the close, every button picture of the state has been released.
    for (const QImage& picture : state.ButtonImages) QVERIFY(picture.isNull());
    QVERIFY(run.boxes.seen.empty());
  }

  void preparedFileIsApplied_data() {
    QTest::addColumn<std::string>("settings");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("unit02");
    QTest::addColumn<int>("unit03");
    QTest::addColumn<int>("stateUnit02");

    QTest::newRow("on top, calculation 3, francs") << SettingsWith({"10", "20", "TRUE", "FALSE", "2", "0", "0"})
                                                   << QPoint(10, 20) << true << 2 << 0 << 0 << 0;
    // Only the exact upper-case text TRUE turns on top on; any other text, in any case or with a
    // trailing blank, counts as off.
    QTest::newRow("on top needs the exact text") << SettingsWith({"10", "20", "true", "FALSE", "0", "1", "1"})
                                                 << QPoint(10, 20) << false << 0 << 1 << 1 << 1;
    QTest::newRow("trailing blank is not TRUE") << SettingsWith({"10", "20", "TRUE ", "FALSE", "0", "1", "1"})
                                                << QPoint(10, 20) << false << 0 << 1 << 1 << 1;
    QTest::newRow("method the list lacks") << SettingsWith({"10", "20", "FALSE", "FALSE", "3", "1", "1"})
                                           << QPoint(10, 20) << false << -1 << 1 << 1 << 1;
    // 257 is expected to select the second calculation, the same as 1 would.
    QTest::newRow("method 257 is the second") << SettingsWith({"10", "20", "FALSE", "FALSE", "257", "1", "1"})
                                              << QPoint(10, 20) << false << 1 << 1 << 1 << 1;
    QTest::newRow("unit the list lacks stays in the state")
        << SettingsWith({"10", "20", "FALSE", "FALSE", "0", "2", "1"}) << QPoint(10, 20) << false << 0 << -1 << 1 << 2;
    QTest::newRow("percent for the second calculation")
        << SettingsWith({"10", "20", "FALSE", "FALSE", "1", "1", "2"}) << QPoint(10, 20) << false << 1 << 1 << 2 << 1;
    // An empty file is read without a box: every value comes out as zero, so the window goes to
    // (0, 0) with the first entries of all lists chosen.
    QTest::newRow("empty file") << std::string() << QPoint(0, 0) << false << 0 << 0 << 0 << 0;
    // The title strip is 511 by 24 pixels. At (-400, -23) its columns 0 to 110 and its row 0 are
    // on the screen, so the stored place is kept.
    QTest::newRow("negative place partly on the screen")
        << SettingsWith({"-400", "-23", "FALSE", "FALSE", "0", "1", "1"}) << QPoint(-400, -23) << false << 0 << 1 << 1 << 1;
    // With x at -510 only the strip's rightmost column lies on the screen at x = 0; at -511 none
    // does, so the designed place is used.
    QTest::newRow("one column of the strip on the screen")
        << SettingsWith({"-510", "0", "FALSE", "FALSE", "0", "1", "1"}) << QPoint(-510, 0) << false << 0 << 1 << 1 << 1;
    QTest::newRow("strip just left of the screen")
        << SettingsWith({"-511", "0", "FALSE", "FALSE", "0", "1", "1"}) << kDesigned << false << 0 << 1 << 1 << 1;
    // The strip's rows run from y to y + 23, so with y = -24 its last row is -1, just above the
    // screen.
    QTest::newRow("strip just above the screen")
        << SettingsWith({"100", "-24", "FALSE", "FALSE", "0", "1", "1"}) << kDesigned << false << 0 << 1 << 1 << 1;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const std::string belowScreen = std::to_string(screen.bottom() + 1);
    const std::string lastRowOfScreen = std::to_string(screen.bottom());
    QTest::newRow("strip just below the screen")
        << SettingsWith({"100", belowScreen, "FALSE", "FALSE", "0", "1", "1"}) << kDesigned << false << 0 << 1 << 1 << 1;
    QTest::newRow("strip top row on the screen's last row")
        << SettingsWith({"100", lastRowOfScreen, "FALSE", "FALSE", "0", "1", "1"}) << QPoint(100, screen.bottom())
        << false << 0 << 1 << 1 << 1;
    // The largest and smallest 32-bit values put the strip entirely off the screen, so the window
    // goes to the designed place and no box appears.
    QTest::newRow("far beyond the screen")
        << SettingsWith({"2147483647", "-2147483648", "FALSE", "FALSE", "0", "1", "1"}) << kDesigned << false << 0 << 1
        << 1 << 1;
  }

  void preparedFileIsApplied() {
    QFETCH(std::string, settings);
    QFETCH(QPoint, place);
    QFETCH(bool, onTop);
    QFETCH(int, method);
    QFETCH(int, unit02);
    QFETCH(int, unit03);
    QFETCH(int, stateUnit02);

    Started run(settings);
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(run.boxes.seen.empty());
    QCOMPARE(form.pos(), place);
    QCOMPARE(run.state().StayOnTop, onTop);
    QCOMPARE(platform::StaysOnTop(&form), onTop);
    // Checks the native window's flag as well, not only the state and the platform query.
    QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) == onTop);
    QVERIFY(onTop ? ShowsPictures(form.Bout01, {7, 7, 8}) : ShowsPictures(form.Bout01, {5, 5, 6}));
    QCOMPARE(form.MethodeCalcul->itemIndex(), method);
    QCOMPARE(form.Comb02->itemIndex(), unit02);
    QCOMPARE(form.Comb03->itemIndex(), unit03);
    QCOMPARE(int(run.state().Row2Unit), stateUnit02);
    QCOMPARE(form.height(), 228);
    // Both panels start below the 228-pixel window, so neither shows after a start.
    QCOMPARE(form.Panel1->y(), 235);
    QCOMPARE(form.Panel2->y(), 376);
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
    const std::string settings = SettingsWith({"10", "20", "FALSE", direction, "0", "1", "1"});
    Started run(settings);
    QCOMPARE(run.state().EurosToFrancs, eurosToFrancs);
    QVERIFY(IsPicture(run.form().ZoneFranc->bitmap(), eurosToFrancs ? 10 : 9));
    QVERIFY(IsPicture(run.form().ZoneEuro->bitmap(), eurosToFrancs ? 9 : 10));
    run.form().Bout05Click();
    // The file written back equals the prepared one byte for byte, so the direction line survives
    // unchanged.
    QCOMPARE(run.file().value_or("<none>"), settings);

    // A second run in a fresh folder still writes the first-start file: nothing from the run above
    // is carried into a new AppState.
    Started first;
    first.form().Bout05Click();
    QCOMPARE(first.file().value_or("<none>"), FirstStartFile());
  }

  void badNumberLineIsReportedAndStartGoesOn_data() {
    QTest::addColumn<std::string>("settings");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("codes");

    std::vector<std::string> lines = {"10", "20", "TRUE", "FALSE", "1", "0", "0", "5", "-6", "12abc", "8"};
    lines.insert(lines.end(), 6, "0");
    lines.insert(lines.end(), 20, "kept?");
    // Ten empty texts, one for each code field.
    const QStringList noCodes(10, QString());

    QTest::newRow("bad left: the window stays at its place")
        << CrLf({"x", "20", "TRUE"}) << kDesigned << false << 0 << noCodes;
    QTest::newRow("bad top: no move") << CrLf({"10", "1.5", "TRUE"}) << kDesigned << false << 0 << noCodes;
    QTest::newRow("bad method: flags kept, no selection change")
        << CrLf({"10", "20", "TRUE", "FALSE", "abc"}) << QPoint(10, 20) << true << 0 << noCodes;
    QTest::newRow("bad third code: the codes before it are shown")
        << CrLf(lines) << QPoint(10, 20) << true << 1
        << QStringList{"5", "-6", "", "", "", "", "", "", "", ""};
    QTest::newRow("beyond 32 bits") << CrLf({"10", "20", "FALSE", "FALSE", "0", "1", "1", "4294967296"})
                                    << QPoint(10, 20) << false << 0 << noCodes;
  }

  void badNumberLineIsReportedAndStartGoesOn() {
    QFETCH(std::string, settings);
    QFETCH(QPoint, place);
    QFETCH(bool, onTop);
    QFETCH(int, method);
    QFETCH(QStringList, codes);

    Started run(settings);
    TForm1& form = run.form();
    // Exactly one box for the whole start, however many lines follow the bad one.
    QCOMPARE(int(run.boxes.seen.size()), 1);
    QCOMPARE(run.boxes.seen[0].title, QString("Tarnovex"));
    QCOMPARE(run.boxes.seen[0].text, QString("Invalid numeric input."));
    QCOMPARE(run.boxes.seen[0].icon, QMessageBox::Critical);

    QCOMPARE(form.pos(), place);
    QCOMPARE(run.state().StayOnTop, onTop);
    QVERIFY(onTop ? ShowsPictures(form.Bout01, {7, 7, 8}) : ShowsPictures(form.Bout01, {5, 5, 6}));
    QCOMPARE(form.MethodeCalcul->itemIndex(), method);
    QStringList shown;
    for (int number = 1; number <= 10; ++number) shown << form.WatchField(number)->text();
    QCOMPARE(shown, codes);
    for (int number = 11; number <= 30; ++number) QVERIFY(form.WatchField(number)->text().isEmpty());
    // The file is only read.
    QCOMPARE(run.file().value_or("<none>"), settings);
  }

  void titleStripDrags_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("moves");

    // The strip covers x from 104 to 448 and y from 0 to 24, both ends included, so these four
    // corner rows and the three beside them fix its edges.
    QTest::newRow("top left corner of the strip") << QPoint(104, 0) << QString() << true;
    QTest::newRow("bottom right corner of the strip") << QPoint(448, 24) << QString() << true;
    QTest::newRow("left of the strip") << QPoint(103, 10) << QString() << false;
    QTest::newRow("right of the strip") << QPoint(449, 10) << QString() << false;
    QTest::newRow("under the strip") << QPoint(200, 25) << QString() << false;
    // The strip still drags while the window is rolled up or the about panel is open.
    QTest::newRow("rolled up") << QPoint(300, 12) << QString("rollUp") << true;
    QTest::newRow("about panel open") << QPoint(300, 12) << QString("about") << true;
  }

  void titleStripDrags() {
    QFETCH(QPoint, press);
    QFETCH(QString, before);
    QFETCH(bool, moves);

    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (before == "rollUp") form.Bout03Click();
    if (before == "about") form.Bout02Click();
    // The pressed point must land on the background itself; over a button, the press would go to
    // that button instead.
    QCOMPARE(form.childAt(press), form.PlasmFond);

    const QPoint start = form.pos();
    DragFrom(form, press, QPoint(40, 30));
    // A drag moves the window by exactly the pointer's offset, (40, 30) here.
    QCOMPARE(form.pos(), moves ? start + QPoint(40, 30) : start);
    // The pointer moving on after the release drags nothing.
    QTest::mouseMove(form.PlasmFond, press + QPoint(60, 60));
    QCOMPARE(form.pos(), moves ? start + QPoint(40, 30) : start);
  }

  void hitTestKeepsAnswersOtherThanClient() {
    Started run;
    TForm1& form = run.form();
    // The hit test takes no point, so the pointer is placed first, here 10 pixels into the strip
    // and then 40 pixels down, below it.
    QCursor::setPos(form.mapToGlobal(QPoint(200, 10)));
    // Inside the strip a Client answer becomes Caption, other answers are kept, and below the
    // strip Client stays Client.
    QCOMPARE(form.TitleStripHitTest(platform::HitPart::Client), platform::HitPart::Caption);
    QCOMPARE(form.TitleStripHitTest(platform::HitPart::Caption), platform::HitPart::Caption);
    QCursor::setPos(form.mapToGlobal(QPoint(200, 40)));
    QCOMPARE(form.TitleStripHitTest(platform::HitPart::Client), platform::HitPart::Client);
  }

  void onTopTogglesInPlace() {
    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow* const window = form.windowHandle();
    const WId id = form.winId();
    const QRect place = form.geometry();

    for (const bool expected : {true, false, true}) {
      QTest::mouseClick(form.Bout01, Qt::LeftButton, {}, QPoint(16, 8));
      QCOMPARE(run.state().StayOnTop, expected);
      QCOMPARE(platform::StaysOnTop(&form), expected);
      QCOMPARE(window->flags().testFlag(Qt::WindowStaysOnTopHint), expected);
      QVERIFY(expected ? ShowsPictures(form.Bout01, {7, 7, 8}) : ShowsPictures(form.Bout01, {5, 5, 6}));
      // The toggle keeps the same native window, id, geometry and visibility; the window is
      // neither rebuilt nor hidden nor moved.
      QCOMPARE(form.windowHandle(), window);
      QCOMPARE(form.winId(), id);
      QCOMPARE(form.geometry(), place);
      QVERIFY(form.isVisible());
    }
    form.Bout05Click();
    QCOMPARE(Line(run.file().value_or(""), 3), std::string("TRUE"));
  }

  void aboutPanelLocksElevenControls() {
    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QWidget*> locked = LockedControls(form);
    EnableRecorder recorder(locked);

    // Opening the panel puts it at (112, 52) and disables the eleven controls, each once and in
    // the listed order.
    QTest::mouseClick(form.Bout02, Qt::LeftButton, {}, QPoint(16, 8));
    QCOMPARE(form.Panel1->pos(), QPoint(112, 52));
    QVERIFY(run.state().AboutOpen);
    QCOMPARE(Names(recorder.changed), Names(locked));
    for (QWidget* control : locked) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    for (ImageButton* button : {form.Bout01, form.Bout03, form.Bout04, form.Bout05, form.Bout06, form.Bout09}) {
      QVERIFY2(button->face() == ImageButton::Face::Disabled, qPrintable(button->objectName()));
      QVERIFY(button->shownPicture().toImage() == button->bitmapDisabled().toImage());
    }
    // The about panel's own buttons, the three edits and the two unit lists stay usable while it
    // is open.
    for (QWidget* open : QList<QWidget*>{form.Bout02, form.Bout07, form.Edit01, form.Edit02, form.Edit03, form.Comb02,
                                         form.Comb03}) {
      QVERIFY2(open->isEnabled(), qPrintable(open->objectName()));
    }
    // A disabled picture button does not click.
    QTest::mouseClick(form.Bout05, Qt::LeftButton, {}, QPoint(7, 7));
    QVERIFY(form.isVisible());

    // A second click places the panel again and changes nothing.
    recorder.changed.clear();
    // Called directly, the handler runs even though the button is locked, and must only place the
    // panel again.
    form.Bout02Click();
    QCOMPARE(form.Panel1->pos(), QPoint(112, 52));
    QVERIFY(recorder.changed.isEmpty());

    QTest::mouseClick(form.Bout08, Qt::LeftButton, {}, QPoint(7, 7));
    // Closing moves the panel to y 234, not back to its starting place at (0, 235).
    QCOMPARE(form.Panel1->pos(), QPoint(112, 234));
    QVERIFY(!run.state().AboutOpen);
    QCOMPARE(Names(recorder.changed), Names(locked));
    for (QWidget* control : locked) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(ShowsPictures(form.Bout01, {5, 5, 6}));
    // After unlocking, the on-top button shows its normal face with R5 again.
    QVERIFY(form.Bout01->face() != ImageButton::Face::Disabled);
    QVERIFY(IsPicture(form.Bout01->shownPicture(), 5));
  }

  void aboutPanelRefused_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("rolled up") << QString("rollUp");
    QTest::newRow("watchlist open") << QString("watchlist");
  }

  // Runs without showing the window; a rolled-up window or an open watchlist keeps the panel at
  // its starting place with nothing locked.
  void aboutPanelRefused() {
    QFETCH(QString, before);
    Started run;
    TForm1& form = run.form();
    if (before == "rollUp") form.Bout03Click();
    if (before == "watchlist") form.Bout09Click();
    form.Bout02Click();
    QVERIFY(!run.state().AboutOpen);
    QCOMPARE(form.Panel1->pos(), QPoint(0, 235));
    QVERIFY(form.Bout05->isEnabled());
  }

  // While the about panel is open the title strip's buttons refuse even when their
  // handlers run.
  void aboutPanelRefusesTheTitleButtons_data() {
    QTest::addColumn<QString>("handler");
    QTest::newRow("on top") << QString("Bout01");
    QTest::newRow("roll up") << QString("Bout03");
    QTest::newRow("minimise") << QString("Bout04");
    QTest::newRow("close") << QString("Bout05");
    QTest::newRow("watchlist") << QString("Bout09");
  }

  void aboutPanelRefusesTheTitleButtons() {
    QFETCH(QString, handler);
    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Bout02Click();
    // Direct calls go round the disabled buttons, so each handler must check the open panel
    // itself; at() throws std::out_of_range for a name missing here.
    const std::map<QString, std::function<void()>> handlers = {
        {"Bout01", [&] { form.Bout01Click(); }}, {"Bout03", [&] { form.Bout03Click(); }},
        {"Bout04", [&] { form.Bout04Click(); }}, {"Bout05", [&] { form.Bout05Click(); }},
        {"Bout09", [&] { form.Bout09Click(); }},
    };
    handlers.at(handler)();
    // None of the five handlers may act: no on-top, no roll-up, no minimise or pending restore, no
    // save or close, no watchlist, no picture released.
    QVERIFY(!run.state().StayOnTop);
    QVERIFY(!platform::StaysOnTop(&form));
    QCOMPARE(form.size(), QSize(511, 228));
    QVERIFY(!(form.windowState() & Qt::WindowMinimized));
    QVERIFY(!platform::RestorePending(&form));
    QVERIFY(form.isVisible());
    QVERIFY(!run.file());
    QCOMPARE(form.Panel2->y(), 376);
    QVERIFY(!run.state().ButtonImages[0].isNull());
  }

  void rollUpAndDown() {
    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Bout09Click();
    // Typed key by key into text field 21 while the watchlist is open, to check that rolling up
    // and down keeps what was typed.
    TypeText(form.WatchField(21), "tapé avant");
    const QPoint place = form.pos();

    QTest::mouseClick(form.Bout03, Qt::LeftButton, {}, QPoint(7, 7));
    // Rolled up, only the 24-pixel strip remains and the window stays in place.
    QCOMPARE(form.size(), QSize(511, 24));
    QCOMPARE(form.pos(), place);
    QVERIFY(ShowsPictures(form.Bout03, {3, 3, 4}));
    form.Bout09Click();  // refused while rolled up: the typing stays
    QCOMPARE(form.WatchField(21)->text(), QString::fromUtf8("tapé avant"));

    QTest::mouseClick(form.Bout03, Qt::LeftButton, {}, QPoint(7, 7));
    QCOMPARE(form.size(), QSize(511, 228));
    QCOMPARE(form.pos(), place);
    // Rolled down, the watchlist is still open at (2, 24) and the window is fixed at its full size
    // again.
    QVERIFY(ShowsPictures(form.Bout03, {1, 1, 2}));
    QCOMPARE(form.Panel2->pos(), QPoint(2, 24));
    QCOMPARE(form.WatchField(21)->text(), QString::fromUtf8("tapé avant"));
    QCOMPARE(form.minimumSize(), form.maximumSize());
  }

  void minimiseRestoresOnce() {
    // Starts on top at (30, 40), so the restore can be checked to bring back both the place and on
    // top.
    Started run(SettingsWith({"30", "40", "TRUE", "FALSE", "0", "1", "1"}));
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!platform::RestorePending(&form));

    QTest::mouseClick(form.Bout04, Qt::LeftButton, {}, QPoint(7, 7));
    QVERIFY(form.windowState() & Qt::WindowMinimized);
    // The button's minimise leaves a restore handler pending until the window is shown normally
    // again.
    QVERIFY(platform::RestorePending(&form));

    form.showNormal();
    QVERIFY(!(form.windowState() & Qt::WindowMinimized));
    QVERIFY(!platform::RestorePending(&form));
    QVERIFY(form.isVisible());
    QCOMPARE(form.geometry(), QRect(30, 40, 511, 228));
    QVERIFY(platform::StaysOnTop(&form));

    // A minimise that is not the button's leaves no restore handler behind.
    form.showMinimized();
    QVERIFY(!platform::RestorePending(&form));
    form.showNormal();
    QVERIFY(!platform::RestorePending(&form));

    // Each press of the button sets it again.
    form.Bout04Click();
    QVERIFY(platform::RestorePending(&form));
    // Leaving the minimised state by any means clears the pending handler as well.
    form.setWindowState(Qt::WindowNoState);
    QVERIFY(!platform::RestorePending(&form));
    QVERIFY(!(form.windowState() & Qt::WindowMinimized));
  }

  void closeButtonSavesTheOpenWatchlist() {
    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Bout09Click();
    TypeText(form.WatchField(1), "120");
    TypeText(form.WatchField(11), "Renault");
    TypeText(form.WatchField(30), "fin");
    form.move(40, 50);

    QTest::mouseClick(form.Bout05, Qt::LeftButton, {}, QPoint(7, 7));
    QVERIFY(!form.isVisible());
    std::vector<std::string> lines = {"40", "50", "FALSE", "FALSE", "0", "1", "1", "120"};
    lines.insert(lines.end(), 9, "0");
    lines.push_back("Renault");
    lines.insert(lines.end(), 18, "");
    lines.push_back("fin");
    QCOMPARE(run.file().value_or("<none>"), CrLf(lines));
    // The save also puts the typed code into the state.
    QCOMPARE(run.state().WatchCodes[0], 120);
  }

  void systemCloseSavesAsTheCloseButton_data() {
    QTest::addColumn<bool>("aboutOpen");
    QTest::newRow("about panel closed") << false;
    QTest::newRow("about panel open") << true;
  }

  void systemCloseSavesAsTheCloseButton() {
    QFETCH(bool, aboutOpen);
    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Bout09Click();
    TypeText(form.WatchField(21), "note du jour");
    if (aboutOpen) {
      // Closes the watchlist first, since the about panel is refused while it is open.
      form.Bout10Click();
      form.Bout02Click();
      QVERIFY(run.state().AboutOpen);
      // Typed after the panel closed: only the close request can save it.
      form.WatchField(22)->setText(QStringLiteral("plus tard"));
    }
    // The window's close request saves just as the close button does, whether or not the about
    // panel is open.
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    const std::string file = run.file().value_or("");
    QVERIFY(file.find("\r\nnote du jour\r\n") != std::string::npos);
    // The second text appears in the file only in the row that set it.
    QCOMPARE(file.find("\r\nplus tard\r\n") != std::string::npos, aboutOpen);
    QVERIFY(run.boxes.seen.empty());
  }

  // A save that fails once the file is being written: the error box, and the window
  // stays open and usable until a save succeeds.
  void failedSaveAtCloseKeepsTheWindow() {
    Started run;
    TForm1& form = run.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // After opening and closing the watchlist a settings file exists; its size sets the limit, and
    // the folder check below relies on it.
    form.Bout09Click();
    form.Bout10Click();
    const std::string before = run.file().value_or("<none>");
    form.Bout09Click();
    TypeText(form.WatchField(21), QString(3000, QLatin1Char('n')));
    {
      // The limit holds only inside this block; the save after it runs without one.
      FileSizeLimit limit(before.size() + 100);
      QVERIFY2(limit.active(), limit.error());

      QTest::mouseClick(form.Bout05, Qt::LeftButton, {}, QPoint(7, 7));
      QCOMPARE(int(run.boxes.seen.size()), 1);
      QCOMPARE(run.boxes.seen[0].text, QString("Disk full."));
      QCOMPARE(run.boxes.seen[0].title, QString("Tarnovex"));
      QVERIFY(form.isVisible());
      for (const QImage& picture : run.state().ButtonImages) QVERIFY(!picture.isNull());
      // The failed save leaves the old file unchanged and no other file behind in the folder.
      QCOMPARE(run.file().value_or("<none>"), before);
      QCOMPARE(tsupport::FolderEntries(run.folder.path()), std::vector<std::string>{kSettingsFileName});

      // The window stays usable after the failed save: on top still toggles.
      form.Bout01Click();
      QVERIFY(run.state().StayOnTop);
      QVERIFY(ShowsPictures(form.Bout01, {7, 7, 8}));

      // The close request is refused while the save fails, with a second box.
      QVERIFY(!form.close());
      QCOMPARE(int(run.boxes.seen.size()), 2);
      QCOMPARE(run.boxes.seen[1].text, QString("Disk full."));
      QVERIFY(form.isVisible());
      QCOMPARE(run.file().value_or("<none>"), before);
    }
    QTest::mouseClick(form.Bout05, Qt::LeftButton, {}, QPoint(7, 7));
    QVERIFY(!form.isVisible());
    QCOMPARE(Line(run.file().value_or(""), 28), std::string(3000, 'n'));
    QCOMPARE(int(run.boxes.seen.size()), 2);
  }
};

// QTEST_MAIN builds the application and runs each private slot in turn; the moc include supplies
// the Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
