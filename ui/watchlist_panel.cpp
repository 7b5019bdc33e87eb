#include "ui/form1.h"

#include "state/settings_file.h"
#include "text/win1252.h"
#include "watchlist/code_text.h"

#include <QValidator>

#include <algorithm>

namespace tarnovex {

// The watchlist panel: opening, closing with the settings written, and the code
// fields' key filter; also the two rules that carry the ten rows between AppState
// and the thirty fields, which the window's start and close use as well.

namespace {

constexpr int kRows = static_cast<int>(kWatchRows);
constexpr int kFirstName = kRows + 1;
constexpr int kFirstNote = 2 * kRows + 1;
constexpr int kFields = 3 * kRows;
constexpr int kCodeMaxChars = 6;

constexpr char16_t kEnter = 13;

// Names and notes are saved as Windows-1252 bytes: an edit that would bring in a
// character that code page lacks is refused whole, typed or pasted, so that the field
// never shows what the file could not hold.
class Win1252Only : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int&) const override {
    return IsWin1252(input) ? Acceptable : Invalid;
  }
};

}  // namespace

void TForm1::SetUpWatchFields() {
  auto* validator = new Win1252Only(this);
  for (int number = kFirstName; number <= kFields; ++number) WatchField(number)->setValidator(validator);
}

void TForm1::ShowWatchRows() {
  for (int row = 0; row < kRows; ++row) {
    const std::int32_t code = state_.WatchCodes[static_cast<std::size_t>(row)];
    const QString text = code == 0 ? QString() : FromWin1252(tarnovex::CodeToText(code));
    platform::Entry* field = WatchField(row + 1);
    // A longer code from a hand-edited file is shown whole, so that closing does not
    // cut it; typing stays limited to six characters otherwise.
    field->setMaxChars(std::max<int>(kCodeMaxChars, static_cast<int>(text.size())));
    field->setText(text);
  }
  for (int row = 0; row < kRows; ++row) {
    WatchField(kFirstName + row)->setText(FromWin1252(state_.WatchNames[static_cast<std::size_t>(row)]));
  }
  for (int row = 0; row < kRows; ++row) {
    WatchField(kFirstNote + row)->setText(FromWin1252(state_.WatchNotes[static_cast<std::size_t>(row)]));
  }
  // A text wider than its field would otherwise show its end, hiding the first
  // letters of a long name or note.
  for (int number = 1; number <= kFields; ++number) WatchField(number)->setCursorPosition(0);
}

void TForm1::ReadWatchRowsBack() {
  for (int row = 0; row < kRows; ++row) {
    state_.WatchCodes[static_cast<std::size_t>(row)] =
        tarnovex::TextToCode(ToWin1252(WatchField(row + 1)->text()));
  }
  for (int row = 0; row < kRows; ++row) {
    state_.WatchNames[static_cast<std::size_t>(row)] =
        TruncateName(ToWin1252(WatchField(kFirstName + row)->text()));
  }
  for (int row = 0; row < kRows; ++row) {
    state_.WatchNotes[static_cast<std::size_t>(row)] = ToWin1252(WatchField(kFirstNote + row)->text());
  }
}

void TForm1::Bout09Click() {
  if (height() <= kRolledUpHeight || state_.AboutOpen) return;
  Bout02->setEnabled(false);
  for (platform::Entry* hidden : {Edit01, Edit02, Edit03}) hidden->setTabStop(false);
  Panel2->move(kWatchlistOpenLeft, kWatchlistOpenTop);
  ShowWatchRows();
  for (int number = 1; number <= kFields; ++number) {
    WatchField(number)->setTag(number);
    WatchField(number)->setTabStop(true);
  }
}

void TForm1::Bout10Click() {
  for (int number = 1; number <= kFields; ++number) WatchField(number)->setTabStop(false);
  ReadWatchRowsBack();
  Panel2->move(Panel2->x(), kWatchlistClosedTop);
  for (platform::Entry* uncovered : {Edit01, Edit02, Edit03}) uncovered->setTabStop(true);
  Bout02->setEnabled(true);
  WriteSettings(state_, x(), y());
}

void TForm1::Edit1KeyPress(QChar& key) {
  if (key == QChar(kEnter)) key = QChar();
}

}  // namespace tarnovex
