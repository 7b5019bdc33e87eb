#pragma once

// The window's design: the place, size, colour and font of the window and of every
// control, and each control's name as the design gives it, which becomes its
// objectName. The rest of the program takes these numbers from here.
//
// Plain values only, so that code without widgets can read them too.

#include <array>
#include <cstddef>

namespace tarnovex::design {

struct Box {
  int left, top, width, height;
};

struct Place {
  int left, top;
};

struct Rgb {
  int red, green, blue;
};

struct Font {
  int pixels;
  bool bold;
  bool italic;
};

// A control: its objectName and its place and size within its parent.
struct Control {
  const char* name;
  Box box;
};

// The window, without frame: its client area is the whole window.

inline constexpr const char* kWindowName = "Form1";
inline constexpr int kWindowWidth = 511;
inline constexpr int kFullHeight = 228;
inline constexpr int kTitleStripHeight = 24;
// Rolled up, the window shows its title strip only; a height at or below this one
// counts as rolled up.
inline constexpr int kRolledUpHeight = kTitleStripHeight;
// Where the window comes up without a stored place.
inline constexpr Place kDesignedPlace = {288, 153};
inline constexpr Control kBackground = {"PlasmFond", {0, 0, kWindowWidth, kFullHeight}};

// The drag strip lies between the three left buttons of the title strip, which end at
// column 100, and the three right ones, which begin at column 455. Its edges count.
inline constexpr int kDragStripLeft = 104;
inline constexpr int kDragStripRight = 448;
inline constexpr int kDragStripBottom = kTitleStripHeight;

// Fonts. The design asks for "MS Sans Serif" and "Arial"; Liberation Sans has Arial's
// metrics and stands in for both, at the design's pixel heights.

inline constexpr const char* kFace = "Liberation Sans";
inline constexpr std::array<const char*, 2> kFallbackFaces = {"Arimo", "DejaVu Sans"};
inline constexpr Font kWindowFont = {11, false, false};
inline constexpr Font kFieldFont = {11, true, false};
inline constexpr Font kCaptionFont = {15, true, false};
inline constexpr Font kUnitFont = {15, true, true};
inline constexpr Font kNoticeFont = {13, true, false};
inline constexpr Font kLinkFont = {13, true, true};

// Colours.

inline constexpr Rgb kWindowText = {0, 0, 0};
inline constexpr Rgb kWhite = {255, 255, 255};
inline constexpr Rgb kCalculateButtonFace = {221, 221, 221};
inline constexpr Rgb kCodeAndNameFields = {219, 242, 255};
inline constexpr Rgb kNoteFields = {247, 255, 200};
inline constexpr Rgb kAboutPanelColour = {203, 151, 255};

// The picture buttons. Each has its design name, its place in its parent, and the
// names of its pictures among the program's resources: normal (also its release
// picture), pressed and disabled; an empty name means none. The two badges have a
// normal picture only.

enum class PictureButton {
  OnTop,
  About,
  Watchlist,
  RollUp,
  Minimise,
  Close,
  EntryBadge,
  OutputBadge,
  Direction,
  Clear,
  CloseAbout,
  CloseWatchlist,
};

struct ButtonDesign {
  PictureButton role;
  Control control;
  const char* normal;
  const char* pressed;
  const char* disabled;
};

inline constexpr std::array<ButtonDesign, 12> kPictureButtons = {{
    {PictureButton::OnTop, {"Bout01", {6, 4, 32, 16}}, "R5", "R6", "on_top_disabled"},
    {PictureButton::About, {"Bout02", {42, 4, 32, 16}}, "about", "about_down", "about_disabled"},
    {PictureButton::Watchlist,
     {"Bout09", {79, 4, 21, 16}},
     "watchlist_button",
     "watchlist_button_down",
     "watchlist_button_disabled"},
    {PictureButton::RollUp, {"Bout03", {455, 5, 14, 14}}, "R1", "R2", "roll_up_disabled"},
    {PictureButton::Minimise, {"Bout04", {472, 5, 14, 14}}, "minimise", "minimise_down", "minimise_disabled"},
    {PictureButton::Close, {"Bout05", {489, 5, 14, 14}}, "close", "close_down", "close_disabled"},
    {PictureButton::EntryBadge, {"ZoneFranc", {265, 28, 23, 18}}, "R9", "", ""},
    {PictureButton::OutputBadge, {"ZoneEuro", {403, 28, 23, 18}}, "R10", "", ""},
    {PictureButton::Direction, {"Bout06", {431, 29, 20, 16}}, "direction", "direction_down", "direction_disabled"},
    {PictureButton::Clear, {"Bout07", {307, 83, 31, 17}}, "clear", "clear_down", ""},
    {PictureButton::CloseAbout, {"Bout08", {282, 4, 14, 14}}, "close", "close_down", ""},
    {PictureButton::CloseWatchlist, {"Bout10", {487, 3, 14, 14}}, "close", "close_down", ""},
}};

// The table lists every button once, in the order of PictureButton.
constexpr bool InRoleOrder() {
  for (std::size_t i = 0; i < kPictureButtons.size(); ++i) {
    if (static_cast<std::size_t>(kPictureButtons[i].role) != i) return false;
  }
  return kPictureButtons.size() == static_cast<std::size_t>(PictureButton::CloseWatchlist) + 1;
}
static_assert(InRoleOrder());

constexpr const ButtonDesign& DesignOf(PictureButton role) { return kPictureButtons[static_cast<std::size_t>(role)]; }

// The converter strip.

inline constexpr Control kConverterEntry = {"EditFrancs", {168, 27, 92, 19}};
inline constexpr Control kConverterOutput = {"EditEuros", {307, 27, 92, 19}};
// The output's text starts as far in as the entry's.
inline constexpr int kOutputIndent = 2;

// The calculator.

inline constexpr Control kMethodList = {"MethodeCalcul", {8, 59, 494, 21}};
inline constexpr int kListItemHeight = 13;
inline constexpr Control kRow1Caption = {"Lab01", {71, 88, 61, 18}};
inline constexpr Control kRow1Entry = {"Edit01", {211, 88, 92, 19}};
inline constexpr Control kRow2Caption = {"Lab02", {71, 112, 98, 18}};
inline constexpr Control kRow2Entry = {"Edit02", {211, 112, 92, 19}};
inline constexpr Control kRow2UnitWord = {"Label02", {311, 112, 17, 17}};
inline constexpr Control kRow2Units = {"Comb02", {339, 112, 72, 21}};
inline constexpr Control kRow3Caption = {"Lab03", {71, 136, 88, 18}};
inline constexpr Control kRow3Entry = {"Edit03", {211, 136, 92, 19}};
inline constexpr Control kRow3UnitWord = {"Label03", {311, 132, 17, 17}};
inline constexpr Control kRow3Units = {"Comb03", {339, 136, 72, 21}};
inline constexpr Control kCalculateButton = {"BoutCalc", {211, 160, 92, 21}};
inline constexpr Control kResult = {"EditResultat", {8, 187, 494, 28}};
// The result's text starts as far in as the entries'.
inline constexpr int kResultIndent = 2;

// The about panel, parked below the window until it opens.

inline constexpr Control kAboutPanel = {"Panel1", {0, 235, 302, 136}};
inline constexpr Control kAboutNotice = {"Label1", {26, 18, 245, 80}};
inline constexpr Control kWebLink = {"Label2", {144, 116, 130, 16}};
inline constexpr Control kMailLink = {"Label3", {4, 116, 102, 16}};
// Opened, the panel lies this far right and down of the window's centre.
inline constexpr int kAboutRightOfCentre = 8;
inline constexpr int kAboutDownOfCentre = 6;
// Closed, it goes back below the window's rows, where it stays out of sight.
inline constexpr int kAboutParkedTop = 234;

// The watchlist panel, parked below the window until it opens. Open, it covers the
// window from just under the title strip; its top tells whether it is open.

inline constexpr Control kWatchlistPanel = {"Panel2", {0, 376, 507, 201}};
inline constexpr Control kWatchlistGrid = {"Image1", {0, 0, 507, 201}};
inline constexpr Place kWatchlistOpenPlace = {2, kTitleStripHeight};
inline constexpr int kWatchlistClosedTop = kWatchlistPanel.box.top;

// The thirty fields: ten rows of a code, a name and a note. A field's design name is
// the prefix and its number, 1 to 10 for codes, 11 to 20 for names, 21 to 30 for notes.
inline constexpr const char* kWatchFieldPrefix = "Edit";
inline constexpr std::size_t kWatchRowCount = 10;
inline constexpr std::array<int, kWatchRowCount> kWatchRowTops = {23, 41, 59, 77, 95, 113, 131, 150, 168, 186};
inline constexpr int kWatchFieldHeight = 15;

struct WatchColumn {
  int firstNumber;
  int left;
  int width;
  int maxChars;  // 0: no limit
  Rgb colour;
};

inline constexpr std::array<WatchColumn, 3> kWatchColumns = {{
    {1, 3, 48, 6, kCodeAndNameFields},
    {11, 58, 128, 18, kCodeAndNameFields},
    {21, 191, 312, 0, kNoteFields},
}};

// The menu of quote sites: its entries in the order of the quote-site table, then the
// separator lines in their order.

inline constexpr const char* kSiteMenuName = "Popup";
inline constexpr std::array<const char*, 7> kSiteEntryNames = {
    "LancerURL1",
    "LancerURL2",
    "LancerURL3",
    "LanceURL4",
    "LancerURL5",
    "LancerURL6",
    "LancerURL7",
};
inline constexpr std::array<const char*, 2> kSiteSeparatorNames = {"N1", "N2"};

}  // namespace tarnovex::design
