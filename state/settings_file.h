#pragma once

#include "state/app_state.h"

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnovex {

// An input or output error of the settings file. what() is the text the error
// box shows, without its closing full stop.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(int code);
    int code() const noexcept { return code_; }

private:
    int code_;
};

inline constexpr int kInvalidNumericInput = 106;
inline constexpr int kDiskFull = 101;
inline constexpr int kFileAccessDenied = 5;

// The text for an I/O result code: 2 "File not found", 5 "File access denied",
// 101 "Disk full", 106 "Invalid numeric input", ..., otherwise "I/O error <code>".
std::string IoErrorText(int code);

// The I/O result code for a system error number (errno).
int IoCodeFromErrno(int error);

// What the reader does to the window while it reads: it moves it after line 2
// and selects the method list's entry after line 5. The window implements this.
struct SettingsTarget {
    virtual void MoveWindow(std::int32_t left, std::int32_t top) = 0;
    virtual void SelectMethod(std::uint8_t index) = 0;
    virtual ~SettingsTarget() = default;
};

inline constexpr char kSettingsFileName[] = "Tarnovex.ini";

// Reads the 37-line settings text into `state`, calling `target` as it goes.
// A number line that is not a 32-bit number throws SettingsError(106) with
// every value read before it already applied.
void ParseSettings(std::string_view bytes, AppState& state, SettingsTarget& target);

// The 37 lines, each ended by CR LF, for `state` and the window's place.
std::string FormatSettings(const AppState& state, std::int32_t left, std::int32_t top);

// Reads AppFolder + "Tarnovex.ini". A missing or unopenable file changes
// nothing and reports nothing. First removes what an interrupted save left.
void ReadSettings(AppState& state, SettingsTarget& target);

// Replaces AppFolder + "Tarnovex.ini" whole, or not at all: the new text goes
// into a temporary file in the same folder that is renamed over the old one
// only once every byte of it is on disk. When no file can be created there,
// nothing is written and nothing reported; a failure after that throws
// SettingsError and leaves the old file as it was.
void WriteSettings(const AppState& state, std::int32_t left, std::int32_t top);

// Removes the temporary files that a save interrupted by a crash or a kill
// left in `folder`. Returns how many were removed.
int RemoveLeftoverSaves(const QString& folder);

// The folder for the settings file: the executable's folder when it holds a
// settings file or can be written, else the user's configuration folder for
// Tarnovex, created when needed. Both end with '/'.
QString FindAppFolder(const QString& executableFolder);

}  // namespace tarnovex
