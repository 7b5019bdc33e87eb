/*
 * Checks the free window functions. SetStayOnTop and StaysOnTop toggle the stay-on-top hint
 * without replacing, hiding or moving the native window, before or after it is shown.
 * MinimiseWithRestore minimises a window and holds one callback that runs at the next restore
 * only, and a later call replaces it. ManualMove moves a window by pointer offsets between Begin
 * and End, and StartWindowMove leaves it active only when the system did not take the move.
 */
#include "ui/platform/window_ops.h"

#include <QIcon>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace tarnovex;
using namespace tarnovex::platform;

class WindowOpsTest : public QObject {
  Q_OBJECT

 private slots:
  void stayOnTopKeepsTheNativeWindow() {
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(40, 30, 100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The native id and QWindow are kept so each toggle can be checked against them;
    // setWindowFlags on a QWidget would hide it and can recreate its native window.
    const WId id = window.winId();
    QWindow* handle = window.windowHandle();

    // Three toggles ending on true check both directions and a second switch-on after turning the
    // hint off.
    for (bool on : {true, false, true}) {
      SetStayOnTop(&window, on);
      QCOMPARE(StaysOnTop(&window), on);
      QCOMPARE(handle->flags().testFlag(Qt::WindowStaysOnTopHint), on);
      QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
      QCOMPARE(window.winId(), id);
      QCOMPARE(window.windowHandle(), handle);
      QVERIFY(window.isVisible());
      QCOMPARE(window.pos(), QPoint(40, 30));
    }
  }

  // The hint set before the first show must reach the native window that showing creates.
  void stayOnTopBeforeShowing() {
    QWidget window;
    SetStayOnTop(&window, true);
    QVERIFY(StaysOnTop(&window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  }

  void restoreCallbackRunsOncePerMinimise() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int restores = 0;
    bool visibleAtRestore = false;
    MinimiseWithRestore(&window, [&] {
      ++restores;
      // Records whether the window had already left the minimised state when the callback ran.
      visibleAtRestore = !(window.windowState() & Qt::WindowMinimized);
    });
    QVERIFY(window.windowState() & Qt::WindowMinimized);
    QCOMPARE(restores, 0);

    RestoreWindow(&window);
    QCOMPARE(restores, 1);
    QVERIFY(visibleAtRestore);

    // A minimise and restore that did not go through MinimiseWithRestore runs nothing.
    window.showMinimized();
    RestoreWindow(&window);
    QCOMPARE(restores, 1);
  }

  void secondMinimiseReplacesTheCallback() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList ran;
    MinimiseWithRestore(&window, [&] { ran << "first"; });
    MinimiseWithRestore(&window, [&] { ran << "second"; });
    // Leaving the minimised state by maximising counts as a restore, so the second callback runs
    // then; the first, replaced one, never does.
    window.setWindowState(Qt::WindowMaximized);
    QCOMPARE(ran, QStringList{"second"});
    QCoreApplication::processEvents();
    // The callback is spent, so a later plain minimise and restore must not run it again.
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(ran, QStringList{"second"});
  }

  void manualMoveFollowsThePointer() {
    QWidget window;
    window.move(100, 50);
    ManualMove move;
    QVERIFY(!move.Active());
    // Begin keeps the pointer's offset from the window's corner, (10,10) here. MoveTo applies it:
    // pointer (210,160) gives position (200,150), and (15,12) gives (5,2).
    move.Begin(&window, QPoint(110, 60));
    QVERIFY(move.Active());
    move.MoveTo(QPoint(210, 160));
    QCOMPARE(window.pos(), QPoint(200, 150));
    move.MoveTo(QPoint(15, 12));
    QCOMPARE(window.pos(), QPoint(5, 2));
    move.End();
    // After End, MoveTo no longer moves the window.
    move.MoveTo(QPoint(500, 500));
    QCOMPARE(window.pos(), QPoint(5, 2));
  }

  void systemMoveOrFallback() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ManualMove fallback;
    // Either the system takes the move and the fallback stays inactive, or it does not and the
    // fallback has begun; both outcomes pass.
    const bool bySystem = StartWindowMove(&window, window.pos() + QPoint(5, 5), fallback);
    QCOMPARE(fallback.Active(), !bySystem);
  }

  void programIcon() {
    QWidget window;
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    SetProgramIcon(&window, QIcon(picture));
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(!QApplication::windowIcon().isNull());
  }
};

QTEST_MAIN(WindowOpsTest)
#include "window_ops_test.moc"
