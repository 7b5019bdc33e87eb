#include "ui/watchlist_panel.h"

#include "state/settings_file.h"
#include "text/win1252.h"
#include "ui/design_controls.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/error_box.h"
#include "ui/title_strip.h"
#include "ui/window_keys.h"
#include "watchlist/code_text.h"

#include <QValidator>
#include <QWidget>

#include <algorithm>

namespace tarnovex {

namespace {

constexpr int kRows = static_cast<int>(kWatchRows);
static_assert(design::kWatchRowCount == kWatchRows);
constexpr int kCodeMaxChars = design::kWatchColumns[0].maxChars;

// Names and notes are saved as Windows-1252 bytes. The fields leave out, one by one,
// the characters that code page lacks, however they come; this check stands behind
// them for the edits that reach a field's text directly, so that it never shows what
// the file could not hold.
class Win1252Only : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int&) const override { return IsWin1252(input) ? Acceptable : Invalid; }
};

}  // namespace

WatchlistPanel::WatchlistPanel(QWidget& window,
                               AppState& state,
                               platform::ImageButton& aboutButton,
                               std::array<platform::Entry*, 3> coveredEntries)
    : window_(window), state_(state), aboutButton_(aboutButton), coveredEntries_(coveredEntries) {
  panel = Placed(new QFrame(&window), design::kWatchlistPanel);
  panel->setFrameStyle(QFrame::NoFrame);
  platform::SetAccessibleRole(panel, QAccessible::Pane);
  panel->setAccessibleName(QStringLiteral("Liste des valeurs"));
  // Parked out of sight, hidden as well: screen readers and the Tab key skip it.
  panel->hide();
  grid = Placed(new QLabel(panel), design::kWatchlistGrid);
  grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  grid->setPixmap(ResourcePicture("watchlist", *grid));
  grid->setAccessibleName(QStringLiteral("Colonnes Code, Valeur et Note"));
  closeButton = MakePictureButton(panel, design::PictureButton::CloseWatchlist);
  DescribeButton(closeButton, QStringLiteral("Fermer la liste des valeurs"), keys::kClosePanel);
  const QString columnNames[] = {QStringLiteral("Code"), QStringLiteral("Valeur"), QStringLiteral("Note")};
  std::size_t columnIndex = 0;

  for (const design::WatchColumn& column : design::kWatchColumns) {
    for (int row = 0; row < kRows; ++row) {
      const int number = column.firstNumber + row;
      const QByteArray name = design::kWatchFieldPrefix + QByteArray::number(number);
      const design::Control control = {
          name.constData(),
          {column.left, design::kWatchRowTops[static_cast<std::size_t>(row)], column.width, design::kWatchFieldHeight}};
      platform::Entry* field = MakeEntry(panel, control, column.colour, platform::Entry::Frame::None);
      field->setMaxChars(column.maxChars);
      field->setTabStop(false);
      field->setAccessibleName(columnNames[columnIndex] + QStringLiteral(", ligne ") + QString::number(row + 1));
      fields_[static_cast<std::size_t>(number - 1)] = field;
    }
    ++columnIndex;
  }
  auto* validator = new Win1252Only(panel);
  for (int number = kFirstNameField; number <= kFieldCount; ++number) {
    Field(number)->setValidator(validator);
    Field(number)->CanHold = [](QChar ch) { return IsWin1252(ch); };
  }

  closeButton->OnClick = platform::Guarded(&window, [this] { CloseAndSave(); });
  for (int number = 1; number < kFirstNameField; ++number) {
    platform::Entry* field = Field(number);
    field->OnKeyPress = platform::GuardedKeyFilter(&window, [this, field](QChar& key) { FilterCodeKey(*field, key); });
  }
}

bool WatchlistPanel::IsOpen() const { return panel->y() <= design::kWatchlistOpenPlace.top; }

void WatchlistPanel::ShowRows() {
  for (int row = 0; row < kRows; ++row) {
    const std::int32_t code = state_.WatchCodes[static_cast<std::size_t>(row)];
    const QString text = code == 0 ? QString() : FromWin1252(CodeToText(code));
    platform::Entry* field = Field(row + 1);
    // A longer code from a hand-edited file is shown whole, so that closing does not
    // cut it; typing stays limited to six characters otherwise.
    field->setMaxChars(std::max<int>(kCodeMaxChars, static_cast<int>(text.size())));
    field->setText(text);
  }
  for (int row = 0; row < kRows; ++row) {
    Field(kFirstNameField + row)->setText(FromWin1252(state_.WatchNames[static_cast<std::size_t>(row)]));
  }
  for (int row = 0; row < kRows; ++row) {
    Field(kFirstNoteField + row)->setText(FromWin1252(state_.WatchNotes[static_cast<std::size_t>(row)]));
  }
  // A text wider than its field would otherwise show its end, hiding the first
  // letters of a long name or note.
  for (platform::Entry* field : fields_) field->setCursorPosition(0);
}

void WatchlistPanel::ReadRowsBack() {
  for (int row = 0; row < kRows; ++row) {
    state_.WatchCodes[static_cast<std::size_t>(row)] = TextToCode(ToWin1252(Field(row + 1)->text()));
  }
  for (int row = 0; row < kRows; ++row) {
    state_.WatchNames[static_cast<std::size_t>(row)] = TruncateName(ToWin1252(Field(kFirstNameField + row)->text()));
  }
  for (int row = 0; row < kRows; ++row) {
    state_.WatchNotes[static_cast<std::size_t>(row)] = ToWin1252(Field(kFirstNoteField + row)->text());
  }
}

void WatchlistPanel::Open() {
  if (IsRolledUp(window_) || state_.AboutOpen) return;
  aboutButton_.setEnabled(false);
  for (platform::Entry* covered : coveredEntries_) covered->setTabStop(false);
  panel->move(design::kWatchlistOpenPlace.left, design::kWatchlistOpenPlace.top);
  panel->show();
  covered_.Hide(window_, [this](const QWidget& control) {
    return &control != panel && panel->geometry().contains(control.geometry());
  });
  ShowRows();
  for (int number = 1; number <= kFieldCount; ++number) {
    Field(number)->setTag(number);
    Field(number)->setTabStop(true);
  }
}

void WatchlistPanel::CloseAndSave() {
  for (platform::Entry* field : fields_) field->setTabStop(false);
  ReadRowsBack();
  panel->move(panel->x(), design::kWatchlistClosedTop);
  for (platform::Entry* uncovered : coveredEntries_) uncovered->setTabStop(true);
  covered_.ShowAgain();
  panel->hide();
  aboutButton_.setEnabled(true);
  WriteSettings(state_, window_.x(), window_.y());
}

void WatchlistPanel::FilterCodeKey(const platform::Entry& field, QChar& key) {
  const char16_t code = key.unicode();
  if (code == platform::kEnterKey) {
    key = QChar();
    return;
  }
  if (code == platform::kBackspaceKey || code == platform::kEscapeKey) return;
  // The file keeps a code as a number: a character that the number would lose is
  // dropped now rather than at the next close.
  const QString text = field.textBeforeInsertion() + key + field.textAfterInsertion();
  if (!IsWin1252(text) || !IsCodeFieldText(ToWin1252(text))) key = QChar();
}

}  // namespace tarnovex
