/*
 * Runs a settings file through ParseSettings from the start values, records window moves and
 * method selections in CallLog, and then checks the errors, the calls and the texts the read
 * leaves. When the read raised no error, the state is written with FormatSettings at the recorded
 * window place and read again into a fresh start state. The two are then compared on their saved
 * fields and window place, and the state is written a second time to confirm the same bytes come
 * out.
 */
#include "tests/fuzz/settings_fuzz_entry.h"

#include "state/app_state.h"
#include "state/settings_file.h"

#include <string_view>
#include <vector>

using namespace tarnovex;

namespace {

struct Call {
  char kind;  // 'm' move, 's' select
  std::int32_t a;
  std::int32_t b;
};

// Records the target's calls in order, so their count, order and arguments can be checked
// afterwards.
struct CallLog final : SettingsTarget {
  std::vector<Call> calls;
  void MoveWindow(std::int32_t left, std::int32_t top) override { calls.push_back({'m', left, top}); }
  void SelectMethod(std::uint8_t index) override { calls.push_back({'s', index, 0}); }
};

// Start-up replays the two toggles after reading, which flips both flags.
void ReplayToggles(AppState& state) {
  state.StayOnTop = !state.StayOnTop;
  state.EurosToFrancs = !state.EurosToFrancs;
}

AppState Start() {
  AppState state;
  SetStartValues(state);
  return state;
}

// Compares the flags, method index, row units and watch lists; any other AppState field is
// ignored.
bool SameLastingPart(const AppState& x, const AppState& y) {
  return x.StayOnTop == y.StayOnTop && x.EurosToFrancs == y.EurosToFrancs && x.MethodIndex == y.MethodIndex &&
         x.Row2Unit == y.Row2Unit && x.Row3Unit == y.Row3Unit && x.WatchCodes == y.WatchCodes &&
         x.WatchNames == y.WatchNames && x.WatchNotes == y.WatchNotes;
}

}  // namespace

std::string CheckSettingsInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AppState state = Start();
  CallLog log;
  bool formatError = false;
  try {
    ParseSettings(bytes, state, log);
  } catch (const SettingsError& e) {
    // Only kInvalidNumericInput may escape; any other code is reported as a broken rule.
    if (e.code() != kInvalidNumericInput) return "unexpected error code " + std::to_string(e.code());
    formatError = true;
  }

  if (log.calls.size() > 2) return "more than two window calls";
  if (!log.calls.empty() && log.calls[0].kind != 'm') return "method selected before the window moved";
  if (log.calls.size() == 2 && (log.calls[1].kind != 's' || log.calls[1].a != state.MethodIndex)) {
    return "method selection does not match MethodIndex";
  }
  if (!formatError && log.calls.size() != 2) return "a file read without error must move and select";
  for (const std::string& name : state.WatchNames) {
    if (name.size() > kNameMaxBytes) return "name longer than 18 bytes";
  }
  for (const auto* texts : {&state.WatchNames, &state.WatchNotes}) {
    for (const std::string& text : *texts) {
      if (text.find('\r') != std::string::npos || text.find('\x1a') != std::string::npos) {
        return "a text holds a line end or Ctrl-Z";
      }
    }
  }
  // After a format error the calls may be incomplete, so there is no window place to write back
  // with.
  if (formatError) return {};

  // Both sides pass through the same replay, so they are compared as start-up would leave them.
  ReplayToggles(state);
  // The earlier check guarantees two calls here, so call 0 is the move.
  const std::int32_t left = log.calls[0].a;
  const std::int32_t top = log.calls[0].b;
  const std::string written = FormatSettings(state, left, top);
  AppState again = Start();
  CallLog againLog;
  try {
    ParseSettings(written, again, againLog);
  } catch (const SettingsError&) {
    return "a written file does not read back";
  }
  ReplayToggles(again);
  if (!SameLastingPart(state, again)) return "a written file reads back to another state";
  if (againLog.calls.size() != 2 || againLog.calls[0].a != left || againLog.calls[0].b != top) {
    return "a written file reads back to another place";
  }
  if (FormatSettings(again, left, top) != written) return "writing is not stable";
  return {};
}
