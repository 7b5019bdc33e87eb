#include "ui/form1.h"

#include "watchlist/launch.h"
#include "watchlist/quote_sites.h"

namespace tarnovex {

// The watchlist fields' menu of financial web sites and the about panel's links.

namespace {

// The site's page for the field last pressed; nothing when that field holds no share.
void OpenSelectedField(const TForm1& form, const AppState& state, tarnovex::QuoteSite site) {
  const int number = state.PressedFieldNumber;
  if (!tarnovex::IsQuoteField(number)) return;
  tarnovex::OpenQuotePage(site, number, form.WatchField(number)->text());
}

}  // namespace

// Any button; the keyboard's menu key runs it too, before the menu opens, so that
// the menu always acts on the field it was opened over.
void TForm1::Edit1MouseDown(platform::Entry* sender, Qt::MouseButton, Qt::KeyboardModifiers, int,
                            int) {
  state_.PressedFieldNumber = static_cast<std::uint8_t>(sender->tag());
  if (!tarnovex::IsQuoteField(state_.PressedFieldNumber)) {
    Popup->setAutoPopup(false);
    return;
  }
  platform::Entry* field = WatchField(state_.PressedFieldNumber);
  const bool share = tarnovex::HoldsShare(field->text());
  Popup->setAutoPopup(share);
  if (share) field->setFocus(Qt::MouseFocusReason);
}

void TForm1::LancerURL1Click() { OpenSelectedField(*this, state_, tarnovex::QuoteSite::LesEchos); }

void TForm1::LancerURL2Click() { OpenSelectedField(*this, state_, tarnovex::QuoteSite::Boursorama); }

void TForm1::LancerURL3Click() { OpenSelectedField(*this, state_, tarnovex::QuoteSite::LaTribune); }

void TForm1::LanceURL4Click() { OpenSelectedField(*this, state_, tarnovex::QuoteSite::Yahoo); }

void TForm1::LancerURL5Click() { OpenSelectedField(*this, state_, tarnovex::QuoteSite::WebBourse); }

void TForm1::LancerURL6Click() { OpenSelectedField(*this, state_, tarnovex::QuoteSite::SelectBourse); }

void TForm1::LancerURL7Click() { OpenSelectedField(*this, state_, tarnovex::QuoteSite::AtBourse); }

void TForm1::Label2Click() { tarnovex::OpenMakerWeb(); }

void TForm1::Label3Click() { tarnovex::OpenMakerMail(); }

}  // namespace tarnovex
