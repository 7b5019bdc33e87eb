#include "ui/form1.h"

#include "core/trade.h"
#include "text/win1252.h"

#include <QLocale>

#include <optional>
#include <string>

namespace tarnovex {

// The calculator: the method list, the unit lists, the key filters of its three
// fields, the clear button and the calculation.

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

const char16_t kPercentUnit[] = u"%";

// Indexes of the method list.
constexpr std::uint8_t kSharesForAmount = 0;
constexpr std::uint8_t kSellingPriceForProfit = 1;
constexpr std::uint8_t kGainOrLoss = 2;

// The row-3 unit list holds "Francs" and "Euros", and "%" as a third item while the
// selling-price calculation is chosen.
constexpr int kUnitsWithoutPercent = 2;
constexpr int kUnitsWithPercent = 3;

bool IsAmountKey(QChar key) {
  const char16_t code = key.unicode();
  if (code == kBackspace || code == kEnter || code == u',' || code == u'.') return true;
  if (code >= u'0' && code <= u'9') return true;
  // Whatever the user's regional settings use as decimal mark is let through too.
  return QLocale().decimalPoint() == QString(key);
}

}  // namespace

void TForm1::MethodeCalculChange() {
  state_.MethodIndex = LowEightBits(MethodeCalcul->itemIndex());

  // Leaving the selling-price calculation drops the "%" unit; row 3 then takes
  // row 2's unit, whatever it showed before.
  const auto removePercent = [this] {
    if (Comb03->count() != kUnitsWithPercent) return;
    Comb03->deleteItem(kUnitsWithPercent - 1);
    state_.Row3Unit = LowEightBits(Comb02->itemIndex());
    Comb03->setItemIndex(state_.Row3Unit);
  };

  switch (state_.MethodIndex) {
    case kSharesForAmount:
      Lab01->hide();
      Edit01->hide();
      Lab02->setCaption(QStringLiteral("Montant disponible"));
      Lab03->setCaption(QStringLiteral("Cours d'action"));
      removePercent();
      break;
    case kSellingPriceForProfit:
      Lab01->show();
      Edit01->show();
      Lab02->setCaption(QStringLiteral("Cours d'achat"));
      Lab03->setCaption(QString::fromUtf8("Profit désiré"));
      if (Comb03->count() == kUnitsWithoutPercent) Comb03->addItemText(QString::fromUtf16(kPercentUnit));
      break;
    case kGainOrLoss:
      Lab01->show();
      Edit01->show();
      Lab01->setCaption(QString::fromUtf8("Quantité"));
      Lab02->setCaption(QStringLiteral("Cours d'achat"));
      Lab03->setCaption(QStringLiteral("Cours de vente"));
      removePercent();
      break;
    default:
      break;
  }
  Bout07Click();
}

void TForm1::Comb02Change() { state_.Row2Unit = LowEightBits(Comb02->itemIndex()); }

void TForm1::Comb03Change() { state_.Row3Unit = LowEightBits(Comb03->itemIndex()); }

// The three fields share one rule: amount keys only, a comma typed as a point, and
// Enter runs the calculation instead of reaching the field.
void TForm1::Edit01KeyPress(QChar& key) {
  if (!IsAmountKey(key)) {
    key = QChar();
    return;
  }
  if (key == QLatin1Char(',')) key = QLatin1Char('.');
  if (key.unicode() == kEnter) {
    key = QChar();
    BoutCalcClick();
  }
}

void TForm1::Edit02KeyPress(QChar& key) { Edit01KeyPress(key); }

void TForm1::Edit03KeyPress(QChar& key) { Edit01KeyPress(key); }

void TForm1::Bout07Click() {
  if (state_.AboutOpen) return;
  Edit01->clear();
  Edit02->clear();
  Edit03->clear();
  EditResultat->setCaption(QString());
}

void TForm1::BoutCalcClick() {
  if (state_.AboutOpen) return;
  EditResultat->setFocus(Qt::OtherFocusReason);
  // An arithmetic error of the calculation leaves this handler here, before the
  // result field is touched, so the previous sentence stays.
  const std::optional<std::string> sentence =
      tarnovex::CalculateTrade(TradeMethodAt(MethodeCalcul->itemIndex()), ToWin1252(Edit01->text()),
                               ToWin1252(Edit02->text()), ToWin1252(Edit03->text()),
                               TradeUnitAt(Comb02->itemIndex()), TradeUnitAt(Comb03->itemIndex()));
  if (sentence) EditResultat->setCaption(FromWin1252(*sentence));
}

}  // namespace tarnovex
