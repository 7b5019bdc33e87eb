#include "ui/form1.h"

#include "core/converter.h"
#include "text/win1252.h"

#include <QLocale>
#include <QPixmap>

namespace tarnovex {

// The franc/euro converter strip: its entry's key filter, the conversion at every
// change, and the direction button.

namespace {

constexpr char16_t kBackspace = 8;
// "*", "+", ",", "-", ".", "/" and the ten digits lie in one run of codes.
constexpr char16_t kFirstExpressionChar = 42;
constexpr char16_t kLastExpressionChar = 57;

// Places of the two badges among the start-up pictures.
constexpr std::size_t kFrancBadge = 8;
constexpr std::size_t kEuroBadge = 9;

}  // namespace

void TForm1::EditFrancsKeyPress(QChar& key) {
  const char16_t code = key.unicode();
  const bool admitted = code == kBackspace || (code >= kFirstExpressionChar && code <= kLastExpressionChar) ||
                        QLocale().decimalPoint() == QString(key);
  if (!admitted) {
    key = QChar();
    return;
  }
  if (key == QLatin1Char(',')) key = QLatin1Char('.');
}

void TForm1::EditFrancsChange() {
  // An overflow leaves here before the output is written: it keeps its text.
  const std::string converted = tarnovex::ConvertEntry(ToWin1252(EditFrancs->text()), state_.EurosToFrancs);
  EditEuros->setCaption(FromWin1252(converted));
}

void TForm1::Bout06Click() {
  if (state_.AboutOpen) return;
  state_.EurosToFrancs = !state_.EurosToFrancs;
  const QPixmap franc = QPixmap::fromImage(state_.ButtonImages[kFrancBadge]);
  const QPixmap euro = QPixmap::fromImage(state_.ButtonImages[kEuroBadge]);
  // Each badge names the currency of the field to its left.
  ZoneFranc->setBitmap(state_.EurosToFrancs ? euro : franc);
  ZoneEuro->setBitmap(state_.EurosToFrancs ? franc : euro);
  EditFrancsChange();
}

}  // namespace tarnovex
