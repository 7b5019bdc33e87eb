#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads `data` as a settings file and checks what must hold for any bytes:
// only the format error escapes, the window is moved and the method selected
// at most once and in that order, names keep 18 bytes, and what was read
// writes and reads back to itself. Returns the first broken rule, or an
// empty text.
std::string CheckSettingsInput(const std::uint8_t* data, std::size_t size);
