// Starts and closes as the program does, without a window, for tests that must
// run a real executable from a folder of their choosing: finds its folder, reads
// the settings, saves them with the first watchlist name given on the command
// line, and prints where it found its folder and kept its settings.
#include "state/app_state.h"
#include "state/settings_file.h"

#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker needs /proc, which a test hides from this program; the
// sanitizers would read an option to turn it off from /proc too.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

struct NoWindow final : tarnovex::SettingsTarget {
  void MoveWindow(std::int32_t, std::int32_t) override {}
  void SelectMethod(std::uint8_t) override {}
};

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tarnovex;
  const std::string executable = ExecutableFolder();
  AppState state;
  SetStartValues(state);
  state.AppFolder = FindAppFolder(executable);
  NoWindow window;
  try {
    ReadSettings(state, window, executable);
    if (argc > 1) state.WatchNames[0] = argv[1];
    WriteSettings(state, 0, 0);
  } catch (const SettingsError& e) {
    std::printf("error=%s\n", e.what());
    return 1;
  }
  std::printf("executable=%s\napp=%s\n", executable.c_str(), state.AppFolder.c_str());
  return 0;
}
