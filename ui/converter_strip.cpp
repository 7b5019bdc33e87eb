/*
 * Wires up the converter strip. Every change of the entry's text runs Convert, which passes the
 * text as Windows-1252 bytes to ConvertEntry with the direction flag and shows the result.
 * SwapDirection flips AppState::EurosToFrancs, swaps the two badge pictures and renames the
 * controls for their currencies. It then converts again, because the entry's text has not changed
 * and textChanged will not fire. Keys are filtered before they reach the entry.
 */
#include "ui/converter_strip.h"

#include "core/converter.h"
#include "text/win1252.h"
#include "ui/design_controls.h"
#include "ui/platform/error_box.h"
#include "ui/platform/focus.h"
#include "ui/window_keys.h"

#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QWidget>

#include <string>

namespace tarnovex {

namespace {

// "*", "+", ",", "-", ".", "/" and the ten digits lie in one run of codes.
constexpr char16_t kFirstExpressionChar = 42;
// The range 42 to 57 inclusive holds sixteen codes: six signs and the ten digits. Enter, code 13,
// lies outside it and is dropped.
constexpr char16_t kLastExpressionChar = 57;

}  // namespace

ConverterStrip::ConverterStrip(QWidget& window, AppState& state) : state_(state) {
  entryBadge = MakePictureButton(&window, design::PictureButton::EntryBadge);
  outputBadge = MakePictureButton(&window, design::PictureButton::OutputBadge);
  directionButton = MakePictureButton(&window, design::PictureButton::Direction);

  output = MakeOutput(&window, design::kConverterOutput, platform::StaticText::Edge::Single);
  // The one-line output reads like the entry beside it: text centred in the height.
  output->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  output->setContentsMargins(design::kOutputIndent, 0, 0, 0);
  entry = MakeEntry(&window, design::kConverterEntry, design::kWhite, platform::Entry::Frame::Flat);
  entry->setTabStop(false);

  entry->OnKeyPress = platform::GuardedKeyFilter(&window, [this](QChar& key) { FilterKey(key); });
  // textChanged fires on any change of the text, whether typed or set, so the output follows each
  // keystroke without a button.
  QObject::connect(entry, &QLineEdit::textChanged, &window, platform::Guarded(&window, [this] { Convert(); }));
  directionButton->OnClick = platform::Guarded(&window, [this] { SwapDirection(); });
  DescribeButton(directionButton, QStringLiteral("Inverser le sens de conversion"), keys::kSwapDirection);
}

void ConverterStrip::FilterKey(QChar& key) {
  const char16_t code = key.unicode();
  const bool admitted = code == platform::kBackspaceKey ||
                        (code >= kFirstExpressionChar && code <= kLastExpressionChar) ||
                        QLocale().decimalPoint() == QString(key);
  if (!admitted) {
    key = QChar();
    return;
  }
  if (key == QLatin1Char(',')) key = QLatin1Char('.');
}

void ConverterStrip::Convert() {
  // An overflow leaves here before the output is written: it keeps its text.
  const std::string converted = ConvertEntry(ToWin1252(entry->text()), state_.EurosToFrancs);
  output->setCaption(FromWin1252(converted));
}

void ConverterStrip::SwapDirection() {
  // Convert itself does not check AboutOpen, so typing still converts while the panel is open;
  // only the swap is refused.
  if (state_.AboutOpen) return;
  state_.EurosToFrancs = !state_.EurosToFrancs;
  const QPixmap franc = QPixmap::fromImage(ButtonImage(state_, ButtonPicture::FrancBadge));
  const QPixmap euro = QPixmap::fromImage(ButtonImage(state_, ButtonPicture::EuroBadge));
  // Each badge names the currency of the field to its left.
  entryBadge->setBitmap(state_.EurosToFrancs ? euro : franc);
  outputBadge->setBitmap(state_.EurosToFrancs ? franc : euro);
  NameCurrencies();
  Convert();
}

void ConverterStrip::NameCurrencies() {
  const QString francs = QStringLiteral("francs");
  const QString euros = QStringLiteral("euros");
  // For example, with EurosToFrancs set, the entry is named "Montant en euros" and the output
  // "Contre-valeur en francs".
  const QString& from = state_.EurosToFrancs ? euros : francs;
  const QString& to = state_.EurosToFrancs ? francs : euros;
  entry->setAccessibleName(QStringLiteral("Montant en ") + from);
  output->setAccessibleName(QStringLiteral("Contre-valeur en ") + to);
  // Only the first letter is upper-cased: "francs" gives "Francs", and an empty string stays
  // empty.
  const auto capitalised = [](const QString& unit) { return unit.left(1).toUpper() + unit.mid(1); };
  entryBadge->setAccessibleName(capitalised(from));
  outputBadge->setAccessibleName(capitalised(to));
}

}  // namespace tarnovex
