/*
 * Passes each fuzz input to CheckSettingsInput and aborts, printing the broken rule, so the fuzzer
 * records a crash.
 */
#include "tests/fuzz/settings_fuzz_entry.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = CheckSettingsInput(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "settings reader: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
