#pragma once

// The program's one window, drawn from pictures, without a frame, and its areas.
//
// The design names each control; that name is the control's objectName, which tests
// may look it up by, and this table is the only other place it appears. Members are
// reached from the window: titleStrip().onTopButton and so on.
//
// Design name      Member                                  Role
// ---------------  --------------------------------------  ------------------------------------------------
// Form1            MainWindow                              the window
// PlasmFond        background()                            its face, one picture; the drag strip's presses
// Bout01           titleStrip().onTopButton                keep the window above the others, on and off
// Bout02           titleStrip().aboutButton                open the about panel
// Bout09           titleStrip().watchlistButton            open the watchlist panel
// Bout03           titleStrip().rollUpButton               roll the window up to its title strip and down
// Bout04           titleStrip().minimiseButton             minimise
// Bout05           titleStrip().closeButton                save and end the program
// EditFrancs       converter().entry                       the amount or sum to convert
// ZoneFranc        converter().entryBadge                  the entry's currency
// EditEuros        converter().output                      the entry converted
// ZoneEuro         converter().outputBadge                 the output's currency
// Bout06           converter().directionButton             swap the conversion's direction
// MethodeCalcul    calculator().methodList                 choose one of the three calculations
// Lab01, Edit01    calculator().row1 .caption, .entry      row 1: the quantity
// Lab02, Edit02    calculator().row2 .caption, .entry      row 2: the amount or the buying price
// Label02, Comb02  calculator().row2 .unitWord, .units     row 2: the word "en" and the unit
// Lab03, Edit03    calculator().row3 .caption, .entry      row 3: the share price, the profit or the selling price
// Label03, Comb03  calculator().row3 .unitWord, .units     row 3: the word "en" and the unit
// Bout07           calculator().clearButton                empty the rows and the result
// BoutCalc         calculator().calculateButton            calculate
// EditResultat     calculator().result                     the result sentence
// Panel1           aboutPanel().panel                      the about panel
// Label1           aboutPanel().notice                     the about text
// Label2           aboutPanel().webLink                    the maker's web address; a click opens it
// Label3           aboutPanel().mailLink                   the maker's mail address; a click writes to it
// Bout08           aboutPanel().closeButton                close the about panel
// Panel2           watchlistPanel().panel                  the watchlist panel
// Image1           watchlistPanel().grid                   its grid picture
// Bout10           watchlistPanel().closeButton            close the watchlist and save it
// Edit1..Edit10    watchlistPanel().Field(1..10)           the rows' share codes
// Edit11..Edit20   watchlistPanel().Field(11..20)          the rows' short names
// Edit21..Edit30   watchlistPanel().Field(21..30)          the rows' notes
// Popup            siteMenu().menu                         the code and name fields' menu of sites
// LancerURL1..3    siteMenu().Entry(QuoteSite::LesEchos,   open a share's quote page
//   LanceURL4        Boursorama, LaTribune, Yahoo)
// LancerURL5, 6    siteMenu().Entry(WebBourse,             open a share's advice page
//                    SelectBourse)
// LancerURL7       siteMenu().Entry(AtBourse)              open a share's charts
// N1, N2           (separator lines of the menu)
//
// Design handler                      Member
// ----------------------------------  -------------------------------------------
// FormCreate                          MainWindow::Start
// TitleStripHitTest                   TitleStrip::HitTest
// Bout01Click                         TitleStrip::ToggleStayOnTop
// Bout02Click, Bout08Click            AboutPanel::Open, AboutPanel::Close
// Bout03Click                         TitleStrip::ToggleRollUp
// Bout04Click, DoRestore              TitleStrip::Minimise, RestoreAfterMinimise
// Bout05Click                         MainWindow::SaveAndClose
// Bout06Click                         ConverterStrip::SwapDirection
// EditFrancsChange                    ConverterStrip::Convert
// EditFrancsKeyPress                  ConverterStrip::FilterKey
// MethodeCalculChange                 Calculator::ApplyMethod
// Comb02Change, Comb03Change          Calculator::RememberRow2Unit, RememberRow3Unit
// Edit01KeyPress .. Edit03KeyPress    Calculator::FilterKey
// Bout07Click                         Calculator::Clear
// BoutCalcClick                       Calculator::Calculate
// Bout09Click, Bout10Click            WatchlistPanel::Open, WatchlistPanel::CloseAndSave
// Edit1KeyPress                       WatchlistPanel::FilterCodeKey
// Edit1MouseDown                      SiteMenu::RecordPressedField
// LancerURL1Click .. LancerURL7Click  SiteMenu::OpenQuoteSite
// Label2Click, Label3Click            AboutPanel::OpenMakerWebPage, WriteToMaker

#include "state/app_state.h"
#include "ui/about_panel.h"
#include "ui/calculator.h"
#include "ui/converter_strip.h"
#include "ui/platform/picture_background.h"
#include "ui/site_menu.h"
#include "ui/title_strip.h"
#include "ui/watchlist_panel.h"

#include <QCloseEvent>
#include <QString>
#include <QWidget>

#include <memory>

namespace tarnovex {

// Every handler of the window and its areas runs inside the error guard, which shows
// an escaping error in the error box.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The window is built from its design and started before it is first shown.
  // executableFolder is the file system's bytes and ends with a separator; empty when
  // it is not known.
  MainWindow(AppState& state, std::string executableFolder, QWidget* parent = nullptr);
  ~MainWindow() override;

  platform::PictureBackground& background() { return *background_; }
  TitleStrip& titleStrip() { return *titleStrip_; }
  ConverterStrip& converter() { return *converter_; }
  Calculator& calculator() { return *calculator_; }
  // The two panels are built when first used, by the click that first opens one or
  // by a first call here; the site menu comes with the watchlist panel.
  AboutPanel& aboutPanel();
  WatchlistPanel& watchlistPanel();
  SiteMenu& siteMenu();
  // A panel if it has been built, else null, for what acts only on an open panel.
  AboutPanel* builtAboutPanel() { return aboutPanel_.get(); }
  WatchlistPanel* builtWatchlistPanel() { return watchlistPanel_.get(); }

  // Takes every row back from the watchlist, writes the settings file and ends the
  // program; refused while the about panel is open. A failed write keeps the window.
  void SaveAndClose();

 protected:
  // The window system's close request (its close command, Alt+F4, logging out) saves
  // as the close button does. When the save fails, the error box says why, then the
  // user chooses between ending without saving and keeping the window open.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Fills the app state, reads the settings file and applies what it holds.
  void Start();
  // The windowed controls from the lowest to the highest, and the Tab order; again
  // whenever a panel has been built.
  void StackControls();
  void ChainTabOrder();

  AppState& state_;
  const std::string executableFolder_;
  platform::PictureBackground* background_;
  std::unique_ptr<TitleStrip> titleStrip_;
  std::unique_ptr<ConverterStrip> converter_;
  std::unique_ptr<Calculator> calculator_;
  // Null until built: neither panel shows at start, and their pictures, fields and
  // fonts would only delay the window's first paint.
  std::unique_ptr<WatchlistPanel> watchlistPanel_;
  std::unique_ptr<SiteMenu> siteMenu_;
  std::unique_ptr<AboutPanel> aboutPanel_;
  // Set once the close button has saved, so that the close that follows saves nothing more.
  bool ending_ = false;
};

}  // namespace tarnovex
