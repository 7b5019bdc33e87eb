#pragma once

// The calculator: the method list, three input rows, the clear and calculate buttons
// and the result. The method relabels the rows; Enter in a row or the calculate button
// puts the result sentence in the result field.

#include "state/app_state.h"
#include "ui/platform/color_button.h"
#include "ui/platform/entry.h"
#include "ui/platform/image_button.h"
#include "ui/platform/label.h"
#include "ui/platform/pick_list.h"
#include "ui/platform/static_text.h"

#include <array>

class QWidget;

namespace tarnovex {

class Calculator {
 public:
  // An input row: its caption and entry, and for rows 2 and 3 the word "en" and the
  // list of units. What a row means changes with the method.
  struct Row {
    platform::Label* caption = nullptr;
    platform::Entry* entry = nullptr;
    platform::Label* unitWord = nullptr;
    platform::PickList* units = nullptr;
  };

  Calculator(QWidget& window, AppState& state);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  platform::PickList* methodList;
  Row row1;
  Row row2;
  Row row3;
  platform::ImageButton* clearButton;
  platform::ColorButton* calculateButton;
  platform::StaticText* result;

  std::array<platform::Entry*, 3> Entries() const { return {row1.entry, row2.entry, row3.entry}; }

  // Takes the chosen method into MethodIndex and relabels the rows for it, keeps the
  // "%" unit for the selling price only, then clears.
  void ApplyMethod();
  // Each unit list's choice goes into Row2Unit or Row3Unit.
  void RememberRow2Unit();
  void RememberRow3Unit();
  // The three entries take amount keys only, a comma typed as a point; Enter
  // calculates instead of reaching the entry.
  void FilterKey(QChar& key);
  // Empties the three entries and the result.
  void Clear();
  // Runs the chosen calculation and shows its sentence; no result keeps the last one.
  void Calculate();

 private:
  // Each row's entry and unit list are named by the row's caption.
  void NameRows();

  AppState& state_;
};

}  // namespace tarnovex
