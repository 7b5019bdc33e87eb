/*
 * Binds the window's keyboard shortcuts. Each one is a QShortcut on the window that presses a
 * picture button, focuses a control or clicks a panel's close button. It acts only when Reachable
 * finds the control enabled and reachable by a click, so a key does what a click there would do.
 * DescribeButton gives a button its accessible name and a tooltip that shows its key.
 * AddWindowKeys reads the title strip's, converter's and calculator's controls at the moment it is
 * called.
 */
#include "ui/window_keys.h"

#include "ui/main_window.h"
#include "ui/platform/accessibility.h"

#include <QKeySequence>
#include <QShortcut>

namespace tarnovex {

namespace {

// Whether a click on the control would act: it lands there and finds it enabled.
bool Reachable(QWidget* control) { return control->isEnabled() && platform::ClickWouldReach(control); }

void OnKey(QWidget& window, Key key, std::function<void()> action) {
  // The sequence text is parsed in Qt's portable form, not the local keyboard's wording.
  auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.sequence), QKeySequence::PortableText), &window);
  QObject::connect(shortcut, &QShortcut::activated, &window, std::move(action));
}

void PressOnKey(QWidget& window, Key key, platform::ImageButton* button) {
  OnKey(window, key, [button] {
    if (Reachable(button)) button->click();
  });
}

void FocusOnKey(QWidget& window, Key key, QWidget* control) {
  OnKey(window, key, [control] {
    if (Reachable(control)) control->setFocus(Qt::ShortcutFocusReason);
  });
}

}  // namespace

void DescribeButton(platform::ImageButton* button, const QString& name, Key key) {
  button->setAccessibleName(name);
  // For example, the close button gets the tooltip "Fermer" followed by its shown key in
  // parentheses.
  button->setToolTip(name + QStringLiteral(" (") + QString::fromUtf8(key.shown) + u')');
}

void AddWindowKeys(MainWindow& window) {
  TitleStrip& title = window.titleStrip();
  PressOnKey(window, keys::kStayOnTop, title.onTopButton);
  PressOnKey(window, keys::kAbout, title.aboutButton);
  PressOnKey(window, keys::kWatchlist, title.watchlistButton);
  PressOnKey(window, keys::kRollUp, title.rollUpButton);
  PressOnKey(window, keys::kMinimise, title.minimiseButton);
  PressOnKey(window, keys::kQuit, title.closeButton);
  PressOnKey(window, keys::kSwapDirection, window.converter().directionButton);
  PressOnKey(window, keys::kClear, window.calculator().clearButton);
  // The about panel's close button is tried first, then the watchlist's. A panel not yet built
  // gives null and is skipped, and only the first reachable button is clicked.
  OnKey(window, keys::kClosePanel, [&window] {
    AboutPanel* about = window.builtAboutPanel();
    WatchlistPanel* watchlist = window.builtWatchlistPanel();
    for (platform::ImageButton* close :
         {about ? about->closeButton : nullptr, watchlist ? watchlist->closeButton : nullptr}) {
      if (close && Reachable(close)) {
        close->click();
        return;
      }
    }
  });
  // These keys move the focus to a control rather than pressing it.
  FocusOnKey(window, keys::kConverterEntry, window.converter().entry);
  FocusOnKey(window, keys::kMethodList, window.calculator().methodList);
  FocusOnKey(window, keys::kRow2Units, window.calculator().row2.units);
  FocusOnKey(window, keys::kRow3Units, window.calculator().row3.units);
}

}  // namespace tarnovex
