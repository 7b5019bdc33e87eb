/*
 * Helpers over the shared AppState record. They narrow stored list indexes and watchlist names,
 * reset the record to its start values, and fill its ten button pictures from their assets.
 */
#include "state/app_state.h"

#include "state/pictures.h"

namespace tarnovex {

std::uint8_t LowEightBits(std::int64_t value) {
  // The cast to unsigned first keeps a negative value's two's-complement low byte, so -1 gives
  // 0xFF.
  return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFFu);
}

// substr clamps, so a name within the limit is kept whole.
std::string TruncateName(std::string_view name) { return std::string(name.substr(0, kNameMaxBytes)); }

const QImage& ButtonImage(const AppState& state, ButtonPicture picture) {
  // at() throws std::out_of_range instead of reading past the ten entries.
  return state.ButtonImages.at(static_cast<std::size_t>(picture));
}

void SetStartValues(AppState& state) {
  state.StayOnTop = true;
  state.MethodIndex = 0;
  state.Row2Unit = 1;
  state.Row3Unit = 1;
  state.EurosToFrancs = true;
  state.AboutOpen = false;
  state.PressedFieldNumber = 0;
  state.UnreadSettingsFile.reset();
  state.WatchCodes.fill(0);
  for (std::size_t row = 0; row < kWatchRows; ++row) {
    state.WatchNames[row].clear();
    state.WatchNotes[row].clear();
  }
}

QStringList LoadButtonImages(std::array<QImage, 10>& images, const QString& base, double devicePixelRatio) {
  QStringList missing;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const QString name = QStringLiteral("R%1").arg(i + 1);
    QImage image = LoadPicture(name, devicePixelRatio, base);
    if (image.isNull()) {
      missing << name;
    }
    // Null images are stored too, so each entry keeps its picture's index.
    images[i] = std::move(image);
  }
  return missing;
}

}  // namespace tarnovex
