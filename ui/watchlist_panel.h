#pragma once

// The watchlist panel: ten rows of a share code, a short name and a note, shown over
// the calculator while open. Closing it takes the rows back into the app state and
// writes the settings file.

#include "state/app_state.h"
#include "ui/out_of_sight.h"
#include "ui/platform/entry.h"
#include "ui/platform/image_button.h"
#include "ui/window_design.h"

#include <QFrame>
#include <QLabel>

#include <array>

class QWidget;

namespace tarnovex {

class WatchlistPanel {
 public:
  // The fields' numbers: codes, then names, then notes, a row's three ten apart.
  static constexpr int kFirstNameField = design::kWatchColumns[1].firstNumber;
  static constexpr int kFirstNoteField = design::kWatchColumns[2].firstNumber;
  static constexpr int kFieldCount = static_cast<int>(design::kWatchColumns.size() * design::kWatchRowCount);

  // aboutButton: disabled while this panel is open. coveredEntries: the calculator's
  // entries, which leave the Tab cycle while the panel covers them.
  WatchlistPanel(QWidget& window,
                 AppState& state,
                 platform::ImageButton& aboutButton,
                 std::array<platform::Entry*, 3> coveredEntries);
  WatchlistPanel(const WatchlistPanel&) = delete;
  WatchlistPanel& operator=(const WatchlistPanel&) = delete;

  QFrame* panel;
  QLabel* grid;
  platform::ImageButton* closeButton;

  // The field numbered 1 to kFieldCount.
  platform::Entry* Field(int number) const { return fields_.at(static_cast<std::size_t>(number - 1)); }

  bool IsOpen() const;
  // Refused while the window is rolled up or the about panel is open. Opening again
  // shows the stored rows again, dropping what was typed since.
  void Open();
  // Takes the rows back, closes, and writes the settings file, changed or not.
  void CloseAndSave();
  // The key filter of a code field: Enter inserts nothing and does nothing; a
  // character is let in only where the field's text stays a code's text (digits, a
  // minus sign first).
  void FilterCodeKey(const platform::Entry& field, QChar& key);

  // The ten rows from the app state into the fields, and back.
  void ShowRows();
  void ReadRowsBack();

 private:
  QWidget& window_;
  AppState& state_;
  platform::ImageButton& aboutButton_;
  std::array<platform::Entry*, 3> coveredEntries_;
  std::array<platform::Entry*, kFieldCount> fields_{};
  // What the open panel covers: everything below the title strip.
  OutOfSight covered_;
};

}  // namespace tarnovex
