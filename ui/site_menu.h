#pragma once

// The menu of financial web sites that a right click opens over a watchlist code or
// name field holding a share; each entry opens that site's page for the field's text.

#include "state/app_state.h"
#include "ui/platform/entry.h"
#include "ui/platform/popup_menu.h"
#include "watchlist/quote_sites.h"

#include <QAction>

#include <array>

class QWidget;

namespace tarnovex {

class WatchlistPanel;

class SiteMenu {
 public:
  // Built from the quote-site table and given to the watchlist's code and name fields.
  SiteMenu(QWidget& window, AppState& state, WatchlistPanel& watchlist);
  SiteMenu(const SiteMenu&) = delete;
  SiteMenu& operator=(const SiteMenu&) = delete;

  platform::PopupMenu* menu;

  QAction* Entry(QuoteSite site) const { return entries_.at(static_cast<std::size_t>(site)); }

  // A press of any mouse button on a code or name field records the field's number,
  // and lets the menu open over it only when it holds a share; such a field takes the
  // focus. The keyboard's menu key presses the same way before the menu opens.
  void RecordPressedField(const platform::Entry& field);
  // Opens the site's page for the field last pressed, with its present text.
  void OpenQuoteSite(QuoteSite site);

 private:
  AppState& state_;
  WatchlistPanel& watchlist_;
  std::array<QAction*, kQuoteSites.size()> entries_{};
};

}  // namespace tarnovex
