#pragma once

#include "state/app_state.h"

#include <cstdint>
#include <functional>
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

// Where the settings reader takes its bytes from, a piece at a time, so that it
// reads no further than its 37 lines need.
class SettingsSource {
 public:
  virtual ~SettingsSource() = default;
  // The next piece of the text, empty at its end. Every piece but the last
  // holds at least three bytes; a piece stays valid until the next call.
  virtual std::string_view Next() = 0;
  // The reader is passing over blanks or the rest of a line, where zero bytes
  // mean nothing: a source that knows where its zeros end (a file's holes)
  // may move past them before the next piece.
  virtual void PassZeros() {}
};

// Reads the 37-line settings text into `state`, calling `target` as it goes.
// Lines end at CR (a LF right after it belongs to the same line end); a text
// whose first line ends at a bare LF ends its lines at LF, CR LF or CR alike. A
// UTF-8 byte-order mark at the start is skipped, Ctrl-Z ends the text. A number
// line that is not a 32-bit number throws SettingsError(106) with every value
// read before it already applied.
void ParseSettings(SettingsSource& source, AppState& state, SettingsTarget& target);
void ParseSettings(std::string_view bytes, AppState& state, SettingsTarget& target);

// The 37 lines, each ended by CR LF, for `state` and the window's place: handed
// to `sink` a piece at a time (a long note is one piece, never copied), or whole.
using SettingsSink = std::function<void(std::string_view)>;
void FormatSettings(const AppState& state, std::int32_t left, std::int32_t top, const SettingsSink& sink);
std::string FormatSettings(const AppState& state, std::int32_t left, std::int32_t top);

// Reads AppFolder + "Tarnovex.ini", stopping after its 37th line. When there is
// no such file and `presetFolder` (the executable's folder) holds one, that one
// is read instead: an installed program may ship its presets. A missing or
// unopenable file changes nothing and reports nothing. First removes what an
// interrupted save left. A file that could not be read whole (its error is
// thrown) is noted in UnreadSettingsFile.
void ReadSettings(AppState& state, SettingsTarget& target, const std::string& presetFolder = {});

// Replaces AppFolder + "Tarnovex.ini" whole, or not at all: the new text goes
// into a locked temporary file beside it that is renamed over the old one only
// once every byte of it is on disk. A symbolic link stays and its target is
// replaced; the old file's mode, owner and group stay. A file locked on purpose
// (no write bit for anyone, or immutable) is left as it is without a word.
// Every other save that cannot happen throws SettingsError and leaves the old
// file as it was, unless that file already holds exactly these bytes. A file
// that start-up could not read whole is first kept as "<its name>.bak".
void WriteSettings(const AppState& state, std::int32_t left, std::int32_t top);

// Removes the temporary files that a save interrupted by a crash or a kill
// left in `folder`: only regular files named exactly as the program names them
// and not locked by a save in progress. Returns how many were removed.
int RemoveLeftoverSaves(const std::string& folder);

// The folder of the running executable, read from the system as bytes (its name
// need not be UTF-8), ending with '/'; empty when it cannot be found.
std::string ExecutableFolder();

// The user's folder for Tarnovex's settings: $XDG_CONFIG_HOME/Tarnovex/, or
// ~/.config/Tarnovex/ when that is not set. Ends with '/'.
std::string UserConfigFolder();

// The folder for the settings file: the executable's folder when a new file can
// be created there and a settings file already there may be saved over (or is
// locked on purpose); otherwise the user's configuration folder, created when
// needed. An empty executable folder (not found), or the folder of an installed
// copy (the program's desktop entry in ../share/applications beside it), also
// gives the latter. Ends with '/'.
std::string FindAppFolder(const std::string& executableFolder);

}  // namespace tarnovex
