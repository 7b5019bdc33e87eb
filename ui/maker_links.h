#pragma once

// The maker's web address and mail address, shown and opened by the about panel.
// Placeholders until the build supplies the real ones.
inline constexpr char kMakerWebAddress[] = "www.tarnovex.test";
inline constexpr char kMakerMailAddress[] = "info@tarnovex.test";
