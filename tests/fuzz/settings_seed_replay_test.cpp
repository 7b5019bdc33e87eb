#include "tests/fuzz/settings_fuzz_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Every committed seed of the settings fuzzer goes through the same checks in
// the ordinary test run.
TEST(SettingsSeeds, EverySeedKeepsTheReadersRules) {
  std::size_t seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TARNOVEX_SETTINGS_SEEDS)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(CheckSettingsInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
        << entry.path().filename();
    ++seeds;
  }
  EXPECT_GE(seeds, 12u) << "seed folder " << TARNOVEX_SETTINGS_SEEDS;
}

}  // namespace
