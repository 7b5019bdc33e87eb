#pragma once

// The about panel: the program's notice and the maker's two links over the window's
// middle. While it is open it locks the window's other controls, and most buttons
// refuse to act.

#include "state/app_state.h"
#include "ui/platform/image_button.h"
#include "ui/platform/label.h"

#include <QFrame>

#include <functional>
#include <vector>

class QWidget;

namespace tarnovex {

class AboutPanel {
 public:
  // face: the window's background, over whose middle the panel opens. watchlistOpen
  // tells whether the watchlist panel covers the window, which keeps this one shut.
  // locked: the controls the open panel disables, in the order it disables them.
  AboutPanel(QWidget& window,
             AppState& state,
             const QWidget& face,
             std::function<bool()> watchlistOpen,
             std::vector<QWidget*> locked);
  AboutPanel(const AboutPanel&) = delete;
  AboutPanel& operator=(const AboutPanel&) = delete;

  QFrame* panel;
  platform::Label* notice;
  platform::Label* webLink;
  platform::Label* mailLink;
  platform::ImageButton* closeButton;

  // Refused while the window is rolled up or the watchlist is open; a second opening
  // places the panel again and changes nothing else.
  void Open();
  void Close();
  void OpenMakerWebPage();
  void WriteToMaker();

 private:
  QWidget& window_;
  AppState& state_;
  const QWidget& face_;
  std::function<bool()> watchlistOpen_;
  std::vector<QWidget*> locked_;
};

}  // namespace tarnovex
