/*
 * Sets up the title strip's picture buttons and moves the window from a left press on the drag
 * strip. The constructor makes the six buttons and connects on-top, roll-up and minimise to
 * methods here. The background's press asks HitTest, and only a Caption answer starts drag_; mouse
 * moves and the release then go to drag_. Each toggle reads the shared AppState and does nothing
 * while the about panel is open. A toggle swaps the button's pictures, then DescribeToggles
 * renames the buttons after the new state.
 */
#include "ui/title_strip.h"

#include "ui/design_controls.h"
#include "ui/platform/error_box.h"
#include "ui/window_keys.h"

#include <QMouseEvent>
#include <QWidget>

#include <cstdint>

namespace tarnovex {

namespace {

// The normal and released faces share one picture; only the pressed face differs.
void SetFaces(platform::ImageButton* button, const AppState& state, ButtonPicture raised, ButtonPicture pressed) {
  const QPixmap face = QPixmap::fromImage(ButtonImage(state, raised));
  button->setBitmap(face);
  button->setBitmapUp(face);
  button->setBitmapDown(QPixmap::fromImage(ButtonImage(state, pressed)));
}

}  // namespace

// The height is the test, not a flag, so any height up to 24 counts as rolled up.
bool IsRolledUp(const QWidget& window) { return window.height() <= design::kRolledUpHeight; }

TitleStrip::TitleStrip(QWidget& window, platform::PictureBackground& face, AppState& state)
    : window_(window), state_(state) {
  onTopButton = MakePictureButton(&window, design::PictureButton::OnTop);
  aboutButton = MakePictureButton(&window, design::PictureButton::About);
  watchlistButton = MakePictureButton(&window, design::PictureButton::Watchlist);
  rollUpButton = MakePictureButton(&window, design::PictureButton::RollUp);
  minimiseButton = MakePictureButton(&window, design::PictureButton::Minimise);
  closeButton = MakePictureButton(&window, design::PictureButton::Close);

  onTopButton->OnClick = platform::Guarded(&window, [this] { ToggleStayOnTop(); });
  rollUpButton->OnClick = platform::Guarded(&window, [this] { ToggleRollUp(); });
  minimiseButton->OnClick = platform::Guarded(&window, [this] { Minimise(); });
  DescribeButton(aboutButton, QString::fromUtf8("À propos"), keys::kAbout);
  DescribeButton(watchlistButton, QStringLiteral("Liste des valeurs"), keys::kWatchlist);
  DescribeButton(minimiseButton, QString::fromUtf8("Réduire"), keys::kMinimise);
  DescribeButton(closeButton, QStringLiteral("Fermer"), keys::kQuit);
  DescribeToggles();

  // A left press on the background asks the title strip whether the window system
  // should drag the window from there.
  face.OnMousePress = [this](QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    platform::HitPart part = platform::HitPart::Client;
    // When RunHandler returns false, the press starts no move.
    if (!platform::RunHandler(&window_, [this, &part] { part = HitTest(platform::HitPart::Client); })) return;
    if (part == platform::HitPart::Caption) {
      platform::StartWindowMove(&window_, event->globalPosition().toPoint(), drag_);
    }
  };
  face.OnMouseMove = [this](QMouseEvent* event) { drag_.MoveTo(event->globalPosition().toPoint()); };
  face.OnMouseRelease = [this](QMouseEvent*) { drag_.End(); };
}

platform::HitPart TitleStrip::HitTest(platform::HitPart usual) const {
  // Only a Client answer can become Caption; every other part passes through unchanged.
  if (usual != platform::HitPart::Client) return usual;
  // In 64 bits: the window may stand anywhere in the 32-bit range.
  const QPoint pointer = platform::PointerPos();
  const std::int64_t x = pointer.x(), y = pointer.y();
  const std::int64_t left = window_.x(), top = window_.y();
  // All edges count: with the window at x 288, pointer x from 392 to 736 and y from top to top +
  // 24 answer Caption.
  if (left + design::kDragStripLeft <= x && x <= left + design::kDragStripRight && top <= y &&
      y <= top + design::kDragStripBottom) {
    return platform::HitPart::Caption;
  }
  return usual;
}

void TitleStrip::ToggleStayOnTop() {
  if (state_.AboutOpen) return;
  // The flag is flipped first, so the faces, the stacking and DescribeToggles all read the new
  // value.
  state_.StayOnTop = !state_.StayOnTop;
  if (state_.StayOnTop) {
    SetFaces(onTopButton, state_, ButtonPicture::OnTopOnRaised, ButtonPicture::OnTopOnPressed);
  } else {
    SetFaces(onTopButton, state_, ButtonPicture::OnTopOffRaised, ButtonPicture::OnTopOffPressed);
  }
  platform::SetStayOnTop(&window_, state_.StayOnTop);
  DescribeToggles();
}

void TitleStrip::ToggleRollUp() {
  if (state_.AboutOpen) return;
  if (!IsRolledUp(window_)) {
    SetFaces(rollUpButton, state_, ButtonPicture::UnrollRaised, ButtonPicture::UnrollPressed);
    // Controls whose top is at or below 24 are hidden before the window shrinks to 24 pixels.
    belowStrip_.Hide(window_, [](const QWidget& control) { return control.y() >= design::kTitleStripHeight; });
    window_.setFixedSize(window_.width(), design::kRolledUpHeight);
  } else {
    SetFaces(rollUpButton, state_, ButtonPicture::RollUpRaised, ButtonPicture::RollUpPressed);
    // Unrolling is the reverse order: the full height comes back before the hidden controls show
    // again.
    window_.setFixedSize(window_.width(), design::kFullHeight);
    belowStrip_.ShowAgain();
  }
  // This must follow setFixedSize, because DescribeToggles reads IsRolledUp from the new height.
  DescribeToggles();
}

void TitleStrip::DescribeToggles() {
  DescribeButton(
      onTopButton,
      state_.StayOnTop ? QStringLiteral("Ne plus rester au premier plan") : QStringLiteral("Toujours au premier plan"),
      keys::kStayOnTop);
  DescribeButton(
      rollUpButton, IsRolledUp(window_) ? QString::fromUtf8("Dérouler") : QStringLiteral("Enrouler"), keys::kRollUp);
}

// Refused while the about panel is open, like the other toggles.
void TitleStrip::Minimise() {
  if (state_.AboutOpen) return;
  // The window system keeps the restore callback for one restore only.
  platform::MinimiseWithRestore(&window_, platform::Guarded(&window_, [this] { RestoreAfterMinimise(); }));
}

void TitleStrip::RestoreAfterMinimise() { platform::RestoreWindow(&window_); }

}  // namespace tarnovex
