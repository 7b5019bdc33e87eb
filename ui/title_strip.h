#pragma once

// The title strip: the window's six picture buttons and the drag strip between them.
// The on-top, roll-up and minimise buttons act here; the about, watchlist and close
// buttons open the panels and end the program, which the window wires.

#include "state/app_state.h"
#include "ui/out_of_sight.h"
#include "ui/platform/image_button.h"
#include "ui/platform/picture_background.h"
#include "ui/platform/window_ops.h"

class QWidget;

namespace tarnovex {

// Whether the window shows its title strip only.
bool IsRolledUp(const QWidget& window);

class TitleStrip {
 public:
  // face: the window's background, whose presses on the drag strip move the window.
  TitleStrip(QWidget& window, platform::PictureBackground& face, AppState& state);
  TitleStrip(const TitleStrip&) = delete;
  TitleStrip& operator=(const TitleStrip&) = delete;

  platform::ImageButton* onTopButton;
  platform::ImageButton* aboutButton;
  platform::ImageButton* watchlistButton;
  platform::ImageButton* rollUpButton;
  platform::ImageButton* minimiseButton;
  platform::ImageButton* closeButton;

  // The window system's question which part of the window lies under the pointer,
  // given its usual answer: the drag strip answers that it is the caption.
  platform::HitPart HitTest(platform::HitPart usual) const;

  // Flips StayOnTop, then shows it on the button and in the window's stacking.
  void ToggleStayOnTop();
  // Rolls the window up to its title strip, or back down to its full height.
  void ToggleRollUp();
  // Minimises the window; the restore that follows runs RestoreAfterMinimise once.
  void Minimise();
  void RestoreAfterMinimise();

 private:
  // The on-top and roll-up buttons are named for what their next press does.
  void DescribeToggles();

  QWidget& window_;
  AppState& state_;
  platform::ManualMove drag_;
  // What lies below the title strip while the window is rolled up.
  OutOfSight belowStrip_;
};

}  // namespace tarnovex
