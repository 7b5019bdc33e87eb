#pragma once

#include "state/app_state.h"
#include "state/settings_file.h"

#include <sstream>
#include <string>
#include <vector>

namespace tarnovex {

// Records what the settings reader does to the window, in order.
struct RecordingTarget final : SettingsTarget {
  std::string calls;
  void MoveWindow(std::int32_t left, std::int32_t top) override {
    calls += "move(" + std::to_string(left) + "," + std::to_string(top) + ") ";
  }
  void SelectMethod(std::uint8_t index) override { calls += "select(" + std::to_string(index) + ") "; }
};

// Every field but the pictures, in a form whose differences read well.
inline std::string Summary(const AppState& s) {
  std::ostringstream out;
  out << "StayOnTop=" << s.StayOnTop << " EurosToFrancs=" << s.EurosToFrancs << " AboutOpen=" << s.AboutOpen
      << " MethodIndex=" << int(s.MethodIndex) << " Row2Unit=" << int(s.Row2Unit) << " Row3Unit=" << int(s.Row3Unit)
      << " PressedFieldNumber=" << int(s.PressedFieldNumber) << "\n";
  for (std::size_t row = 0; row < kWatchRows; ++row) {
    out << row << ": " << s.WatchCodes[row] << " [" << s.WatchNames[row] << "] [" << s.WatchNotes[row] << "]\n";
  }
  return out.str();
}

inline AppState StartState() {
  AppState state;
  SetStartValues(state);
  return state;
}

// Start-up flips both flags by replaying their toggles after reading.
inline void ReplayToggles(AppState& state) {
  state.StayOnTop = !state.StayOnTop;
  state.EurosToFrancs = !state.EurosToFrancs;
}

inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The file written after a first start without a settings file, with the
// window at its designed place.
inline std::string FirstStartFile() {
  std::vector<std::string> lines{"288", "153", "FALSE", "FALSE", "0", "1", "1"};
  lines.insert(lines.end(), 10, "0");
  lines.insert(lines.end(), 20, "");
  return CrLfLines(lines);
}

}  // namespace tarnovex
