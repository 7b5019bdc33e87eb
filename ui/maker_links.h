#pragma once

#include "watchlist/link_settings.h"

namespace tarnovex {

// The maker's web address and mail address, shown and opened by the about panel.
// Both are build settings.
inline constexpr const char* kMakerWebAddress = tarnovex::link_settings::kMakerWeb;
inline constexpr const char* kMakerMailAddress = tarnovex::link_settings::kMakerMail;

}  // namespace tarnovex
