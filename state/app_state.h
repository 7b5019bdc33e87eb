#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnovex {

// One version of a file, whatever its name: a file replaced or rewritten since
// has another identity.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The one record of program state shared by every handler of the main window.
// Texts are Windows-1252 bytes. The two flags are held negated from the start
// values until start-up replays their toggles, which flip them to what the
// settings file holds.
struct AppState {
  bool StayOnTop = true;
  bool EurosToFrancs = true;
  bool AboutOpen = false;
  std::uint8_t MethodIndex = 0;
  std::uint8_t Row2Unit = 1;
  std::uint8_t Row3Unit = 1;
  std::uint8_t PressedFieldNumber = 0;
  std::string AppFolder;  // file-system bytes, ends with '/'
  // The settings file that start-up could not read whole: the first save that
  // replaces it keeps it beside itself as a ".bak" file first.
  std::optional<FileIdentity> UnreadSettingsFile;
  std::array<std::int32_t, 10> WatchCodes{};
  std::array<std::string, 10> WatchNames{};
  std::array<std::string, 10> WatchNotes{};
  std::array<QImage, 10> ButtonImages{};
};

inline constexpr std::size_t kWatchRows = 10;

// The ten button pictures, in the order of ButtonImages and of their assets "R1" to
// "R10": the roll-up button's faces at full height and rolled up, the on-top
// button's faces off and on, each raised and pressed, and the two currency badges.
enum class ButtonPicture : std::size_t {
  RollUpRaised,
  RollUpPressed,
  UnrollRaised,
  UnrollPressed,
  OnTopOffRaised,
  OnTopOffPressed,
  OnTopOnRaised,
  OnTopOnPressed,
  FrancBadge,
  EuroBadge,
};

const QImage& ButtonImage(const AppState& state, ButtonPicture picture);
inline constexpr std::size_t kNameMaxBytes = 18;

// MethodIndex, Row2Unit and Row3Unit keep the low eight bits of any number
// given to them: -1 (a list without selection) becomes 255, 257 becomes 1.
std::uint8_t LowEightBits(std::int64_t value);

// A watchlist name keeps its first 18 characters (bytes) only.
std::string TruncateName(std::string_view name);

// The values the creation handler gives the record before the settings file
// is read: both flags true (negated), first calculation, both units in euros,
// about panel closed, empty watchlist, no file left unread. AppFolder and the
// pictures are untouched.
void SetStartValues(AppState& state);

// Loads the ten button pictures "R1" to "R10" into entries 0 to 9, drawn for the
// device pixel ratio (see LoadPicture). `base` is the resource root (":/") or a
// folder ending with '/'. Returns the names of the pictures that could not be
// loaded, so that a missing asset is never silently an empty button.
QStringList LoadButtonImages(std::array<QImage, 10>& images,
                             const QString& base = QStringLiteral(":/"),
                             double devicePixelRatio = 1.0);

}  // namespace tarnovex
