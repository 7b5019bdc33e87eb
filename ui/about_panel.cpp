/*
 * Builds the about panel, hidden, on the window and moves it between a parked state and an open
 * one. Open centres it over the face with design offsets, shows it, sets AppState::AboutOpen and
 * disables every locked control. Close parks it, hides it, clears the flag and enables those
 * controls again. The calculator and converter handlers read AboutOpen to refuse work, so the flag
 * has to follow the panel's visibility.
 */
#include "ui/about_panel.h"

#include "ui/design_controls.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/error_box.h"
#include "ui/title_strip.h"
#include "ui/window_keys.h"
#include "watchlist/launch.h"

#include <QWidget>

#include <utility>

namespace tarnovex {

AboutPanel::AboutPanel(QWidget& window,
                       AppState& state,
                       const QWidget& face,
                       std::function<bool()> watchlistOpen,
                       std::vector<QWidget*> locked)
    : window_(window),
      state_(state),
      face_(face),
      watchlistOpen_(std::move(watchlistOpen)),
      locked_(std::move(locked)) {
  panel = Placed(new QFrame(&window), design::kAboutPanel);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setLineWidth(1);
  panel->setAutoFillBackground(true);
  Paint(panel, QPalette::Window, design::kAboutPanelColour);
  Paint(panel, QPalette::WindowText, design::kWindowText);
  platform::SetAccessibleRole(panel, QAccessible::Pane);
  panel->setAccessibleName(QString::fromUtf8("À propos"));
  // Parked out of sight, hidden as well: screen readers and the Tab key skip it.
  panel->hide();

  notice = MakeCaption(panel,
                       design::kAboutNotice,
                       QString::fromUtf8("Tarnovex 1.0\n"
                                         "Calculs boursiers et convertisseur francs/euros "
                                         "pour la Bourse de Paris.\n"
                                         "Logiciel gratuit, sans garantie."),
                       design::kNoticeFont,
                       false);
  notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  notice->setWordWrap(true);

  webLink = MakeCaption(panel, design::kWebLink, MakerWebAddress(), design::kLinkFont);
  mailLink = MakeCaption(panel, design::kMailLink, MakerMailAddress(), design::kLinkFont);
  for (platform::Label* link : {webLink, mailLink}) {
    Paint(link, QPalette::WindowText, design::kWhite);
    link->setCursor(Qt::PointingHandCursor);
    // Tab reaches the links while the panel is open; a click still leaves the focus.
    link->setFocusPolicy(Qt::TabFocus);
  }

  closeButton = MakePictureButton(panel, design::PictureButton::CloseAbout);

  // These handlers capture this, so the AboutPanel must live as long as the links and the close
  // button that call them.
  webLink->OnClick = platform::Guarded(&window, [this] { OpenMakerWebPage(); });
  mailLink->OnClick = platform::Guarded(&window, [this] { WriteToMaker(); });
  closeButton->OnClick = platform::Guarded(&window, [this] { Close(); });
  DescribeButton(closeButton, QString::fromUtf8("Fermer « À propos »"), keys::kClosePanel);
}

void AboutPanel::Open() {
  if (IsRolledUp(window_) || watchlistOpen_()) return;
  // Centring uses integer division. With a face 400 wide at x 0 and a panel 200 wide, the left
  // edge is 100 plus kAboutRightOfCentre, and an odd difference drops its half pixel.
  panel->move((face_.width() - panel->width()) / 2 + face_.x() + design::kAboutRightOfCentre,
              (face_.height() - panel->height()) / 2 + face_.y() + design::kAboutDownOfCentre);
  panel->show();
  state_.AboutOpen = true;
  for (QWidget* control : locked_) control->setEnabled(false);
}

void AboutPanel::Close() {
  panel->move(panel->x(), design::kAboutParkedTop);
  panel->hide();
  state_.AboutOpen = false;
  // Close keeps no record of which controls were enabled before, and it does not check whether the
  // panel was open: it enables every locked control.
  for (QWidget* control : locked_) control->setEnabled(true);
}

void AboutPanel::OpenMakerWebPage() { OpenMakerWeb(); }

void AboutPanel::WriteToMaker() { OpenMakerMail(); }

}  // namespace tarnovex
