#pragma once

// The franc/euro converter under the title strip: an entry, its conversion shown at
// every change, a currency badge beside each, and the button that swaps the direction.

#include "state/app_state.h"
#include "ui/platform/entry.h"
#include "ui/platform/image_button.h"
#include "ui/platform/static_text.h"

class QWidget;

namespace tarnovex {

class ConverterStrip {
 public:
  ConverterStrip(QWidget& window, AppState& state);
  ConverterStrip(const ConverterStrip&) = delete;
  ConverterStrip& operator=(const ConverterStrip&) = delete;

  platform::Entry* entry;
  platform::ImageButton* entryBadge;
  platform::StaticText* output;
  platform::ImageButton* outputBadge;
  platform::ImageButton* directionButton;

  // The entry takes amount and operator keys only, a comma typed as a point.
  void FilterKey(QChar& key);
  // The output shows the entry converted in the present direction.
  void Convert();
  // Flips EurosToFrancs, swaps the badges and converts the same entry the other way.
  void SwapDirection();

 private:
  // The entry, the output and the badges are named for their currencies.
  void NameCurrencies();

  AppState& state_;
};

}  // namespace tarnovex
