/*
 * Builds the quote-site popup menu and gives it to the watchlist's code and name fields. The
 * constructor walks the quote-site table, adds one entry per site and connects each entry to
 * OpenQuoteSite. A press on a field runs RecordPressedField, which stores the field's number in
 * the shared AppState. OpenQuoteSite reads that number back later, so a press has to come before
 * an entry is chosen.
 */
#include "ui/site_menu.h"

#include "text/win1252.h"
#include "ui/design_controls.h"
#include "ui/platform/error_box.h"
#include "ui/watchlist_panel.h"
#include "watchlist/launch.h"

#include <QWidget>

#include <optional>

namespace tarnovex {

SiteMenu::SiteMenu(QWidget& window, AppState& state, WatchlistPanel& watchlist) : state_(state), watchlist_(watchlist) {
  // One design name per site, so entries_[i] and kSiteEntryNames[i] describe the same site.
  static_assert(design::kSiteEntryNames.size() == kQuoteSites.size());
  menu = new platform::PopupMenu(&window);
  menu->setObjectName(QLatin1String(design::kSiteMenuName));
  menu->setFont(DesignFont(design::kWindowFont));

  std::optional<QuotePage> previousPage;
  std::size_t separators = 0;
  for (std::size_t i = 0; i < kQuoteSites.size(); ++i) {
    const QuoteSite site = kQuoteSites[i];
    const QuoteSiteInfo& info = QuoteSiteInfoFor(site);
    // A separator goes between runs of sites on different pages: pages A, A, B, C would use N1 and
    // then N2.
    if (previousPage && *previousPage != info.page) {
      menu->addEntry(QLatin1String(design::kSiteSeparatorNames.at(separators++)), QStringLiteral("-"));
    }
    previousPage = info.page;
    entries_[i] = menu->addEntry(QLatin1String(design::kSiteEntryNames[i]), FromWin1252(info.caption));
    QObject::connect(
        entries_[i], &QAction::triggered, &window, platform::Guarded(&window, [this, site] { OpenQuoteSite(site); }));
  }

  // Numbers 1 up to kFirstNoteField - 1 cover the code and name fields only, so note fields never
  // get this menu.
  for (int number = 1; number < WatchlistPanel::kFirstNoteField; ++number) {
    platform::Entry* field = watchlist.Field(number);
    field->setPopupMenu(menu);
    field->OnMouseDown = [this, &window, field](QMouseEvent*) {
      platform::RunHandler(&window, [this, field] { RecordPressedField(*field); });
    };
  }
}

void SiteMenu::RecordPressedField(const platform::Entry& field) {
  state_.PressedFieldNumber = static_cast<std::uint8_t>(field.tag());
  // A number outside the quote fields turns auto-popup off, so the menu stays shut.
  if (!IsQuoteField(state_.PressedFieldNumber)) {
    menu->setAutoPopup(false);
    return;
  }
  platform::Entry* pressed = watchlist_.Field(state_.PressedFieldNumber);
  const bool share = HoldsShare(pressed->text());
  menu->setAutoPopup(share);
  if (share) pressed->setFocus(Qt::MouseFocusReason);
}

void SiteMenu::OpenQuoteSite(QuoteSite site) {
  const int number = state_.PressedFieldNumber;
  // Guards against a stored number that is not a quote field.
  if (!IsQuoteField(number)) return;
  OpenQuotePage(site, number, watchlist_.Field(number)->text());
}

}  // namespace tarnovex
