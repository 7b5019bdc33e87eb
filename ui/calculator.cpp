/*
 * Builds the calculator's widgets on the window and keeps AppState's method and unit choices in
 * step with the lists. Choosing a method relabels the rows and shows or hides row 1. It also adds
 * or removes the '%' unit of row 3, renames the rows for screen readers and clears the fields.
 * Keys in the three entries go through one filter. Enter or the calculate button hands the
 * entries, as Windows-1252 bytes, to CalculateTrade together with the method and units, and the
 * sentence it returns is shown in the result.
 */
#include "ui/calculator.h"

#include "core/trade.h"
#include "text/win1252.h"
#include "ui/design_controls.h"
#include "ui/platform/error_box.h"
#include "ui/platform/focus.h"
#include "ui/window_keys.h"

#include <QLocale>
#include <QWidget>

#include <optional>
#include <string>

namespace tarnovex {

namespace {

const QString kQuantity = QString::fromUtf8("Quantité");
const QString kBuyingPrice = QStringLiteral("Cours d'achat");
const QString kDesiredProfit = QString::fromUtf8("Profit désiré");

// The unit lists hold francs and euros, in the order of TradeUnit; the third row's
// list adds percent while the selling-price calculation is chosen.
const QStringList kUnits = {QStringLiteral("Francs"), QStringLiteral("Euros")};
const QString kPercent = QStringLiteral("%");
// '%' is only ever appended after kUnits, so its index equals the number of plain units. Taking
// that number from TradeUnit::Percent keeps a picked index in line with what TradeUnitAt returns.
constexpr int kUnitsWithoutPercent = static_cast<int>(TradeUnit::Percent);
constexpr int kUnitsWithPercent = kUnitsWithoutPercent + 1;

bool IsAmountKey(QChar key) {
  const char16_t code = key.unicode();
  // Backspace must pass so the entry can still erase. Enter must pass so that FilterKey sees it
  // and runs the calculation.
  if (code == platform::kBackspaceKey || code == platform::kEnterKey || code == u',' || code == u'.') return true;
  if (code >= u'0' && code <= u'9') return true;
  // Whatever the user's regional settings use as decimal mark is let through too.
  return QLocale().decimalPoint() == QString(key);
}

}  // namespace

Calculator::Calculator(QWidget& window, AppState& state) : state_(state) {
  const QString unitWord = QStringLiteral("en");
  // Qt takes its default Tab order and the stacking of sibling widgets from the order in which
  // they are created, so reordering these lines changes both.
  row1.caption = MakeCaption(&window, design::kRow1Caption, kQuantity, design::kCaptionFont);
  clearButton = MakePictureButton(&window, design::PictureButton::Clear);
  row2.caption = MakeCaption(&window, design::kRow2Caption, kBuyingPrice, design::kCaptionFont);
  row2.unitWord = MakeCaption(&window, design::kRow2UnitWord, unitWord, design::kUnitFont);
  row3.caption = MakeCaption(&window, design::kRow3Caption, kDesiredProfit, design::kCaptionFont);
  row3.unitWord = MakeCaption(&window, design::kRow3UnitWord, unitWord, design::kUnitFont);

  calculateButton = Placed(new platform::ColorButton(&window), design::kCalculateButton);
  calculateButton->setFont(DesignFont(design::kFieldFont));
  calculateButton->setText(QStringLiteral("Calculer"));
  calculateButton->setColor(DesignColour(design::kCalculateButtonFace));
  platform::SetTabStop(calculateButton, false);
  result = MakeOutput(&window, design::kResult, platform::StaticText::Edge::Sunken);
  result->setContentsMargins(design::kResultIndent, 0, 0, 0);
  row3.units = MakePickList(&window, design::kRow3Units, kUnits);
  row2.units = MakePickList(&window, design::kRow2Units, kUnits);
  row3.entry = MakeEntry(&window, design::kRow3Entry, design::kWhite, platform::Entry::Frame::Flat);
  row2.entry = MakeEntry(&window, design::kRow2Entry, design::kWhite, platform::Entry::Frame::Flat);
  row1.entry = MakeEntry(&window, design::kRow1Entry, design::kWhite, platform::Entry::Frame::Flat);
  methodList =
      MakePickList(&window,
                   design::kMethodList,
                   {QString::fromUtf8("Calcul du nombre d'actions que l'on peut acheter pour un montant donné"),
                    QString::fromUtf8("Calcul du prix de vente pour obtenir un profit donné"),
                    QString::fromUtf8("Calcul des plus ou moins values sur une transaction donnée")});

  // The handlers capture this, so the Calculator must outlive the widgets that call them.
  methodList->OnChange = platform::Guarded(&window, [this] { ApplyMethod(); });
  row2.units->OnChange = platform::Guarded(&window, [this] { RememberRow2Unit(); });
  row3.units->OnChange = platform::Guarded(&window, [this] { RememberRow3Unit(); });
  for (platform::Entry* entry : Entries()) {
    entry->OnKeyPress = platform::GuardedKeyFilter(&window, [this](QChar& key) { FilterKey(key); });
  }
  clearButton->OnClick = platform::Guarded(&window, [this] { Clear(); });
  calculateButton->OnClick = platform::Guarded(&window, [this] { Calculate(); });
  DescribeButton(clearButton, QStringLiteral("Effacer"), keys::kClear);
  methodList->setAccessibleName(QString::fromUtf8("Méthode de calcul"));
  result->setAccessibleName(QString::fromUtf8("Résultat"));
  NameRows();
}

void Calculator::ApplyMethod() {
  // MethodIndex is stored before the switch, so the state records the choice even when
  // TradeMethodAt finds no method for it.
  state_.MethodIndex = LowEightBits(methodList->itemIndex());

  // Leaving the selling-price calculation drops the "%" unit; row 3 then takes
  // row 2's unit, whatever it showed before.
  const auto removePercent = [this] {
    // Only a list that now holds '%' is trimmed, so moving between the two methods without '%'
    // keeps row 3's own unit.
    if (row3.units->count() != kUnitsWithPercent) return;
    row3.units->deleteItem(kUnitsWithPercent - 1);
    // For example, with row 2 on Euros and row 3 on '%', row 3 loses '%' and moves to Euros, and
    // Row3Unit records that index.
    state_.Row3Unit = LowEightBits(row2.units->itemIndex());
    row3.units->setItemIndex(state_.Row3Unit);
  };

  // An index with no method leaves the captions as they were, but the rows are still renamed and
  // cleared below.
  if (const std::optional<TradeMethod> method = TradeMethodAt(state_.MethodIndex)) {
    switch (*method) {
      case TradeMethod::SharesForAmount:
        row1.caption->hide();
        row1.entry->hide();
        row2.caption->setCaption(QStringLiteral("Montant disponible"));
        row3.caption->setCaption(QStringLiteral("Cours d'action"));
        removePercent();
        break;
      case TradeMethod::SellingPriceForProfit:
        row1.caption->show();
        row1.entry->show();
        row2.caption->setCaption(kBuyingPrice);
        row3.caption->setCaption(kDesiredProfit);
        // Adding only when two items remain stops a repeated choice of this method from adding a
        // second '%'.
        if (row3.units->count() == kUnitsWithoutPercent) row3.units->addItemText(kPercent);
        break;
      case TradeMethod::GainOrLoss:
        row1.caption->show();
        row1.entry->show();
        row1.caption->setCaption(kQuantity);
        row2.caption->setCaption(kBuyingPrice);
        row3.caption->setCaption(QStringLiteral("Cours de vente"));
        removePercent();
        break;
    }
  }
  NameRows();
  // Clear returns early while the about panel is open, so in that case the old entries stay.
  Clear();
}

void Calculator::NameRows() {
  for (Row* row : {&row1, &row2, &row3}) {
    row->entry->setAccessibleName(row->caption->caption());
    // Row 1 has no unit list, so only rows 2 and 3 get a unit name such as "Cours d'achat, unité".
    if (row->units) row->units->setAccessibleName(row->caption->caption() + QString::fromUtf8(", unité"));
  }
}

void Calculator::RememberRow2Unit() { state_.Row2Unit = LowEightBits(row2.units->itemIndex()); }

void Calculator::RememberRow3Unit() { state_.Row3Unit = LowEightBits(row3.units->itemIndex()); }

void Calculator::FilterKey(QChar& key) {
  if (!IsAmountKey(key)) {
    key = QChar();
    return;
  }
  // The comma becomes a point before the Enter test. A regional mark other than the comma, let
  // through by IsAmountKey, reaches the entry unchanged.
  if (key == QLatin1Char(',')) key = QLatin1Char('.');
  if (key.unicode() == platform::kEnterKey) {
    key = QChar();
    Calculate();
  }
}

void Calculator::Clear() {
  if (state_.AboutOpen) return;
  row1.entry->clear();
  row2.entry->clear();
  row3.entry->clear();
  result->setCaption(QString());
}

void Calculator::Calculate() {
  if (state_.AboutOpen) return;
  // The result takes the focus before the calculation runs, so the focus has moved even when no
  // sentence comes back.
  result->setFocus(Qt::OtherFocusReason);
  // An arithmetic error of the calculation leaves this handler here, before the
  // result field is touched, so the previous sentence stays.
  const std::optional<std::string> sentence = CalculateTrade(TradeMethodAt(methodList->itemIndex()),
                                                             ToWin1252(row1.entry->text()),
                                                             ToWin1252(row2.entry->text()),
                                                             ToWin1252(row3.entry->text()),
                                                             TradeUnitAt(row2.units->itemIndex()),
                                                             TradeUnitAt(row3.units->itemIndex()));
  // The sentence comes back as Windows-1252 bytes, like the entry texts that went in, and is
  // widened to UTF-16 only for display.
  if (sentence) result->setCaption(FromWin1252(*sentence));
}

}  // namespace tarnovex
