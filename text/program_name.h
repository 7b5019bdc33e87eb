#pragma once

namespace tarnovex {

// The program's name: the application's title, which the task bar shows, and the
// caption of every message box.
inline constexpr char kProgramName[] = "Tarnovex";

}  // namespace tarnovex
