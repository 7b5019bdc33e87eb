#pragma once

// Settings files as the program writes them: 37 lines, each ended by CR LF.

#include <string>
#include <vector>

namespace tsupport {

// The lines, each ended by CR LF.
std::string CrLf(const std::vector<std::string>& lines);

// A whole file from its first seven lines (place, on top, direction, method, units)
// with an empty watchlist: ten codes of 0, then twenty empty names and notes.
std::string SettingsWith(const std::vector<std::string>& firstSeven);

// What a first start without a settings file writes when it closes at the window's
// designed place: not on top, francs to euros, the first calculation, euros twice.
std::string FirstStartFile();

// Line `number` (1 to 37) of a settings file, or "<missing>".
std::string Line(const std::string& file, int number);

}  // namespace tsupport
