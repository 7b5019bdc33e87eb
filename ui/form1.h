#pragma once

#include "state/app_state.h"
#include "ui/platform/color_button.h"
#include "ui/platform/entry.h"
#include "ui/platform/error_box.h"
#include "ui/platform/image_button.h"
#include "ui/platform/label.h"
#include "ui/platform/pick_list.h"
#include "ui/platform/picture_background.h"
#include "ui/platform/popup_menu.h"
#include "ui/platform/static_text.h"
#include "ui/platform/window_ops.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <array>
#include <utility>

class QApplication;

namespace tarnovex {

// The program's one window, drawn from pictures, without a frame. Its controls are
// public, named as the handlers know them; the handlers are the window's only
// behaviour and each runs inside the error guard.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The window's two heights: full, and rolled up to its title strip. A height at or
  // below the rolled-up one counts as rolled up.
  static constexpr int kFullHeight = 228;
  static constexpr int kRolledUpHeight = 24;
  // The watchlist panel's places; a panel top at or above the open one means open.
  static constexpr int kWatchlistOpenLeft = 2;
  static constexpr int kWatchlistOpenTop = 24;
  static constexpr int kWatchlistClosedTop = 376;

  // The window is built from its design and FormCreate runs before it is first shown.
  // executableFolder is the file system's bytes and ends with a separator; empty when
  // it is not known.
  TForm1(AppState& state, std::string executableFolder, QWidget* parent = nullptr);

  // The watchlist field numbered 1 to 30 (its name is "Edit" and the number).
  platform::Entry* WatchField(int number) const { return watchFields_.at(static_cast<std::size_t>(number - 1)); }

  // Window.
  platform::PictureBackground* PlasmFond;
  platform::ImageButton* Bout01;
  platform::ImageButton* Bout02;
  platform::ImageButton* Bout09;
  platform::ImageButton* Bout03;
  platform::ImageButton* Bout04;
  platform::ImageButton* Bout05;

  // Converter strip.
  platform::Entry* EditFrancs;
  platform::ImageButton* ZoneFranc;
  platform::StaticText* EditEuros;
  platform::ImageButton* ZoneEuro;
  platform::ImageButton* Bout06;

  // Calculator.
  platform::PickList* MethodeCalcul;
  platform::Label* Lab01;
  platform::Entry* Edit01;
  platform::ImageButton* Bout07;
  platform::Label* Lab02;
  platform::Entry* Edit02;
  platform::Label* Label02;
  platform::PickList* Comb02;
  platform::Label* Lab03;
  platform::Entry* Edit03;
  platform::Label* Label03;
  platform::PickList* Comb03;
  platform::ColorButton* BoutCalc;
  platform::StaticText* EditResultat;

  // About panel.
  QFrame* Panel1;
  platform::Label* Label1;
  platform::Label* Label2;
  platform::ImageButton* Bout08;
  platform::Label* Label3;

  // Watchlist panel; its thirty fields are reached through WatchField.
  QFrame* Panel2;
  QLabel* Image1;
  platform::ImageButton* Bout10;

  // Menu of the watchlist code and name fields.
  platform::PopupMenu* Popup;
  QAction* LancerURL1;
  QAction* LancerURL2;
  QAction* LancerURL3;
  QAction* LanceURL4;
  QAction* N1;
  QAction* LancerURL5;
  QAction* LancerURL6;
  QAction* N2;
  QAction* LancerURL7;

  // Window lifecycle.
  void FormCreate();
  platform::HitPart TitleStripHitTest(platform::HitPart usual);
  void Bout01Click();
  void Bout02Click();
  void Bout03Click();
  void Bout04Click();
  void Bout05Click();
  void Bout08Click();
  void DoRestore();

  // Calculator.
  void MethodeCalculChange();
  void Comb02Change();
  void Comb03Change();
  void Edit01KeyPress(QChar& key);
  void Edit02KeyPress(QChar& key);
  void Edit03KeyPress(QChar& key);
  void Bout07Click();
  void BoutCalcClick();

  // Converter strip.
  void EditFrancsKeyPress(QChar& key);
  void EditFrancsChange();
  void Bout06Click();

  // Watchlist.
  void Bout09Click();
  void Bout10Click();
  void Edit1KeyPress(QChar& key);

  // Quote-site links and the about panel's links.
  void Edit1MouseDown(platform::Entry* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void LancerURL1Click();
  void LancerURL2Click();
  void LancerURL3Click();
  void LanceURL4Click();
  void LancerURL5Click();
  void LancerURL6Click();
  void LancerURL7Click();
  void Label2Click();
  void Label3Click();

 protected:
  // The window system's close request (its close command, Alt+F4, logging out) saves
  // as the close button does; a save that fails keeps the window open.
  void closeEvent(QCloseEvent* event) override;

 private:
  template <class F>
  bool Guarded(F&& handler) {
    return platform::RunHandler(this, std::forward<F>(handler));
  }

  void BuildTitleStrip();
  void BuildPicturesAndCaptions();
  void BuildFieldsAndLists();
  void BuildWatchlistPanel();
  void BuildAboutPanel();
  void BuildPopupMenu();
  void SetTabOrder();
  void WireHandlers();
  void SetUpWatchFields();

  // The thirty watchlist fields from AppState, and back.
  void ShowWatchRows();
  void ReadWatchRowsBack();

  AppState& state_;
  const std::string executableFolder_;
  std::array<platform::Entry*, 30> watchFields_{};
  platform::ManualMove drag_;
  // Set once the close button has saved, so that the close that follows saves nothing more.
  bool ending_ = false;
};

// The application-wide look: the style, palette and fonts the window's design
// was drawn for, whatever the desktop's defaults.
void ApplyApplicationLook(QApplication& app);

}  // namespace tarnovex
