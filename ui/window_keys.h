#pragma once

// The window's keys. Every function has one, chosen among the desktop's habits and
// clear of the fields' editing keys (Ctrl+A, C, V, X, Z, Y, E, K, U, the arrows, Home,
// End, Delete, Backspace and Tab keep their meaning in a field). The tooltips, the
// manual and the README name them.
//
// A key presses its picture button, or takes the focus to its control, only where a
// click could reach that control now: shown and enabled, with the window unrolled
// where it lies below the title strip, and not covered by an open panel. The button
// then runs its own click handler, with that handler's refusals.

#include "ui/platform/image_button.h"

#include <QString>

namespace tarnovex {

class MainWindow;

struct Key {
  const char* sequence;  // as QKeySequence reads it
  const char* shown;     // as the tooltips name it, in French (UTF-8)
};

namespace keys {
inline constexpr Key kStayOnTop = {"Ctrl+T", "Ctrl+T"};
inline constexpr Key kAbout = {"F1", "F1"};
inline constexpr Key kWatchlist = {"Ctrl+L", "Ctrl+L"};
inline constexpr Key kRollUp = {"Ctrl+R", "Ctrl+R"};
inline constexpr Key kMinimise = {"Ctrl+M", "Ctrl+M"};
// Alt+F4, the window system's close, saves as well.
inline constexpr Key kQuit = {"Ctrl+Q", "Ctrl+Q"};
inline constexpr Key kSwapDirection = {"Ctrl+I", "Ctrl+I"};
inline constexpr Key kClear = {"Ctrl+N", "Ctrl+N"};
// Closes whichever panel is open, by its close box.
inline constexpr Key kClosePanel = {"Esc",
                                    "\xC3\x89"
                                    "chap"};
inline constexpr Key kConverterEntry = {"Alt+C", "Alt+C"};
inline constexpr Key kMethodList = {"Alt+M", "Alt+M"};
inline constexpr Key kRow2Units = {"Alt+2", "Alt+2"};
inline constexpr Key kRow3Units = {"Alt+3", "Alt+3"};
}  // namespace keys

// A picture button's name for screen readers, which says what a press does now, and
// its tooltip: the same words and the key.
void DescribeButton(platform::ImageButton* button, const QString& name, Key key);

// Gives the window its keys.
void AddWindowKeys(MainWindow& window);

}  // namespace tarnovex
