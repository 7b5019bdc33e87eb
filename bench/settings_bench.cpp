// The settings file's costs where they can freeze the window: the close that
// saves a watchlist holding a 100 MB note, and the start that reads a file of
// a gigabyte. Each iteration works on a real file in the temporary folder.
#include <benchmark/benchmark.h>

#include "state/app_state.h"
#include "state/settings_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

namespace {

using namespace tarnovex;

struct NoWindow final : SettingsTarget {
  void MoveWindow(std::int32_t, std::int32_t) override {}
  void SelectMethod(std::uint8_t) override {}
};

std::string NewFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarnovex-bench-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern + "/";
}

void RemoveFolder(const std::string& folder) {
  for (const char* name : {"Tarnovex.ini", "Tarnovex.ini.bak"}) ::unlink((folder + name).c_str());
  ::rmdir(folder.c_str());
}

long PeakKib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The close with a 100 MB note: everything WriteSettings does, fsync included.
void BM_SaveWithHundredMegabyteNote(benchmark::State& state) {
  const std::string folder = NewFolder();
  AppState app;
  SetStartValues(app);
  app.AppFolder = folder;
  app.WatchNotes[0] = std::string(std::size_t{100} << 20, 'n');
  const long peakBefore = PeakKib();
  for (auto _ : state) WriteSettings(app, 288, 153);
  state.counters["peak_growth_MiB"] = static_cast<double>(PeakKib() - peakBefore) / 1024.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (std::int64_t{100} << 20));
  RemoveFolder(folder);
}
BENCHMARK(BM_SaveWithHundredMegabyteNote)->Unit(benchmark::kMillisecond)->Iterations(5);

// The start, for a file the program wrote, as is (0) or grown to a gigabyte
// by truncation (1) or holding a gigabyte of holes only (2).
void BM_StartReadingSettings(benchmark::State& state) {
  const std::string folder = NewFolder();
  const std::string path = folder + "Tarnovex.ini";
  AppState written;
  SetStartValues(written);
  const std::string bytes = state.range(0) == 2 ? std::string() : FormatSettings(written, 288, 153);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::close(fd);
  if (state.range(0) != 0 && ::truncate(path.c_str(), off_t{1} << 30) != 0) std::abort();
  for (auto _ : state) {
    AppState app;
    SetStartValues(app);
    app.AppFolder = folder;
    NoWindow window;
    ReadSettings(app, window);
    benchmark::DoNotOptimize(app.WatchCodes);
  }
  RemoveFolder(folder);
}
BENCHMARK(BM_StartReadingSettings)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
