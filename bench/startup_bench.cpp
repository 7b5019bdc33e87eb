// Start-up benchmark: Tarnovex against the bare Qt window, side by side.
//
// It starts its own Xvfb and openbox (or uses a given display), then for each
// round starts both programs one after the other, from a fresh copy of each
// executable in a scratch folder (Tarnovex reads its settings beside its
// executable), and times from the spawn:
//   - mapped: the MapNotify of the program's top-level window;
//   - visible: its first VisibilityNotify that is not fully obscured (mapped,
//     reparented by the window manager, and on the screen);
//   - first paint: the first DAMAGE event on that window after it was mapped.
//     Qt paints nothing before the server's first Expose and its windows have
//     no background for the server to paint, so that event is the program's
//     own first frame; its rectangles' share of the window is printed as a
//     check that it was a whole frame.
// CPU time is the time all the program's threads spent on a processor up to
// its first paint (/proc/PID/task/*/schedstat, read as the first DAMAGE event
// arrives): unlike the times above, it does not grow when other work on the
// machine keeps the program waiting for a processor.
// Peak RSS is VmHWM from /proc/PID/status, read at the same moment for both
// programs: a settle time after the first paint, before the program is ended
// with SIGTERM. Neither program catches SIGTERM, so neither does any work at
// exit that could count for one and not the other.
//
// Nothing is polled: the tool sleeps in poll() on the X connection and on a
// pidfd of the program, and the X server tells it about windows through
// SubstructureNotify on the root, StructureNotify and VisibilityChange on each
// new window, and a DAMAGE object on each.
//
// Output: one line per run, then the medians per program and the medians of
// the per-round ratios Tarnovex / bare window. The order of the two programs
// alternates between rounds so that neither always runs on the other's warm
// caches.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The program being measured: a tool stopped by SIGINT or SIGTERM ends it too.
// The helpers (Xvfb, openbox) end with the tool through PR_SET_PDEATHSIG.
volatile sig_atomic_t gMeasured = 0;

void EndMeasuredAndDie(int signal) {
  if (gMeasured > 0) ::kill(static_cast<pid_t>(gMeasured), SIGKILL);
  std::signal(signal, SIG_DFL);
  ::raise(signal);
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at - start).count();
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// A typical settings file of 37 lines: a place on the screen, the usual
// choices and a watchlist of ten shares, some with notes (Windows-1252, CR LF).
const char* const kTypicalSettings[] = {
    "100",
    "80",
    "FALSE",
    "FALSE",
    "0",
    "0",
    "1",
    "12000",
    "12007",
    "13000",
    "12062",
    "13110",
    "12053",
    "12032",
    "12026",
    "12127",
    "12190",
    "ACCOR",
    "AIR LIQUIDE",
    "ALCATEL",
    "AXA",
    "BNP PARIBAS",
    "CARREFOUR",
    "DANONE",
    "L'OREAL",
    "LVMH",
    "TOTALFINAELF",
    "achat 45,20 \x80 le 12/03",
    "",
    "renforcer sous 30 \x80",
    "",
    "dividende en mai",
    "",
    "objectif 60 \x80, stop 41 \x80",
    "",
    "",
    "voir les r\xe9sultats du semestre",
};
static_assert(sizeof kTypicalSettings / sizeof *kTypicalSettings == 37);

struct Options {
  std::string program;
  std::string bare;
  int rounds = 20;
  int warmup = 1;
  // "none", "typical" or the path of a settings file to copy.
  std::string settings = "none";
  int settleMs = 300;
  int timeoutS = 30;
  std::string display;
  bool keepLogs = false;
};

void Usage(FILE* out) {
  std::fputs(
      "usage: tarnovex_bench_startup --program TARNOVEX --bare BARE_WINDOW [options]\n"
      "  --rounds N        measured rounds, each starting both programs (20)\n"
      "  --warmup N        unmeasured rounds first (1)\n"
      "  --settings WHAT   none, typical (a 37-line file written beside Tarnovex)\n"
      "                    or the path of a settings file to copy there (none)\n"
      "  --settle-ms N     wait after the first paint before reading peak RSS (300)\n"
      "  --timeout-s N     longest wait for one program's first paint (30)\n"
      "  --display :N      use this X display instead of starting Xvfb and openbox\n"
      "  --keep-logs       print each program's output, not only when it wrote some\n",
      out);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(arg + " needs a value");
      return argv[++i];
    };
    auto number = [&](int least) {
      const std::string text = value();
      char* end = nullptr;
      const long parsed = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || parsed < least || parsed > 100000) Fail(arg + ": bad number " + text);
      return static_cast<int>(parsed);
    };
    if (arg == "--program")
      options.program = value();
    else if (arg == "--bare")
      options.bare = value();
    else if (arg == "--rounds")
      options.rounds = number(1);
    else if (arg == "--warmup")
      options.warmup = number(0);
    else if (arg == "--settings")
      options.settings = value();
    else if (arg == "--settle-ms")
      options.settleMs = number(0);
    else if (arg == "--timeout-s")
      options.timeoutS = number(1);
    else if (arg == "--display")
      options.display = value();
    else if (arg == "--keep-logs")
      options.keepLogs = true;
    else if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      std::exit(0);
    } else {
      Usage(stderr);
      Fail("unknown option " + arg);
    }
  }
  if (options.program.empty() || options.bare.empty()) {
    Usage(stderr);
    Fail("--program and --bare are required");
  }
  return options;
}

int PidfdOpen(pid_t pid) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) Fail("pidfd_open: " + std::string(std::strerror(errno)));
  return fd;
}

// The processes the tool started, ended by pid when it leaves, newest first.
class Children {
 public:
  ~Children() {
    for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) Stop(*it, 3000);
  }
  void Add(pid_t pid) { pids_.push_back(pid); }
  void Forget(pid_t pid) { pids_.erase(std::remove(pids_.begin(), pids_.end(), pid), pids_.end()); }

  // SIGTERM, then SIGKILL after graceMs; reaps the process.
  static void Stop(pid_t pid, int graceMs) {
    int status = 0;
    if (::kill(pid, SIGTERM) != 0 && errno == ESRCH) return;
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
      pollfd waiting{fd, POLLIN, 0};
      if (::poll(&waiting, 1, graceMs) == 0) ::kill(pid, SIGKILL);
      ::close(fd);
    }
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }

 private:
  std::vector<pid_t> pids_;
};

// Starts a helper process that dies with the tool, whatever ends the tool.
pid_t StartHelper(const std::vector<std::string>& argv,
                  const std::string& display,
                  const fs::path& log,
                  int keepFd = -1) {
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    const int devnull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devnull >= 0) ::dup2(devnull, 0);
    if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) Fail(std::string("cannot intern ") + name);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The first 32-bit value of a window property, if it has one.
std::optional<uint32_t> CardinalProperty(xcb_connection_t* c,
                                         xcb_window_t window,
                                         xcb_atom_t property,
                                         xcb_atom_t type) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1), nullptr);
  std::optional<uint32_t> value;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
    value = *static_cast<uint32_t*>(xcb_get_property_value(reply));
  }
  std::free(reply);
  return value;
}

// What one start of one program gave.
struct Run {
  double mappedMs = NAN;
  double visibleMs = NAN;
  double paintMs = NAN;
  double paintedPercent = 0;
  double cpuMs = NAN;
  long peakRssKb = 0;
  std::string place;
  // The window was mapped before the tool could watch it.
  bool late = false;
};

class XSession {
 public:
  XSession(const Options& options, const fs::path& scratch, Children& children) : runtimeDir_(scratch / "runtime") {
    fs::create_directory(runtimeDir_);
    fs::permissions(runtimeDir_, fs::perms::owner_all, fs::perm_options::replace);
    if (!options.display.empty()) {
      display_ = options.display;
      Connect();
    } else {
      StartServer(scratch, children);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (!damage || !damage->present) Fail("the X server has no DAMAGE extension");
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    xcb_damage_query_version_reply_t* version =
        xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr);
    if (!version) Fail("DAMAGE did not answer");
    std::free(version);
    netWmPid_ = Atom(c_, "_NET_WM_PID");
    wmCheck_ = Atom(c_, "_NET_SUPPORTING_WM_CHECK");
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(c_);
    if (options.display.empty()) StartWindowManager(scratch, children);
    const std::optional<uint32_t> wm = CardinalProperty(c_, root_, wmCheck_, XCB_ATOM_WINDOW);
    if (wm) wmBase_ = *wm & ~xcb_get_setup(c_)->resource_id_mask;
  }

  ~XSession() {
    if (c_) xcb_disconnect(c_);
  }

  const std::string& display() const { return display_; }

  // Starts the program and follows its top-level window to its first paint,
  // waits the settle time, reads its peak RSS and ends it.
  Run Measure(const fs::path& executable, const fs::path& log, const Options& options) {
    Drain();
    candidates_.clear();
    top_ = XCB_NONE;
    paintedArea_ = 0;
    firstPaintOpen_ = false;
    Run run;
    std::vector<char*> envp;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    }
    env.push_back("DISPLAY=" + display_);
    env.push_back("QT_QPA_PLATFORM=xcb");
    // A desktop session has a runtime folder; without one Qt warns at every start.
    if (!std::getenv("XDG_RUNTIME_DIR")) env.push_back("XDG_RUNTIME_DIR=" + runtimeDir_.string());
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, executable.parent_path().c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string path = executable.string();
    char* argv[] = {path.data(), nullptr};

    start_ = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) Fail("cannot start " + path + ": " + std::strerror(spawned));
    gMeasured = pid;
    const int pidfd = PidfdOpen(pid);

    const Clock::time_point giveUp = start_ + std::chrono::seconds(options.timeoutS);
    std::optional<Clock::time_point> settled;
    bool ended = false;
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (settled && now >= *settled) break;
      if (now >= giveUp) break;
      const Clock::time_point until = settled ? std::min(*settled, giveUp) : giveUp;
      const int waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
      pollfd fds[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {pidfd, POLLIN, 0}};
      if (::poll(fds, 2, waitMs) < 0 && errno != EINTR) Fail("poll failed");
      Events(run, pid);
      if (!settled && !std::isnan(run.paintMs)) {
        settled = start_ + std::chrono::microseconds(static_cast<long>(run.paintMs * 1000)) +
                  std::chrono::milliseconds(options.settleMs);
      }
      if (fds[1].revents & POLLIN) {
        ended = true;
        break;
      }
      if (xcb_connection_has_error(c_)) Fail("the X connection broke");
    }

    if (!ended) {
      run.peakRssKb = StatusKb(pid, "VmHWM:");
      run.place = Place(pid);
    }
    ::close(pidfd);
    Children::Stop(pid, 3000);
    gMeasured = 0;
    if (ended) Fail(path + " ended before the settle time after its first paint; its output:\n" + ReadFile(log));
    if (std::isnan(run.paintMs)) {
      Fail(path + ": no first paint within " + std::to_string(options.timeoutS) + " s (" +
           std::to_string(candidates_.size()) + " windows of its own seen, " +
           (top_ == XCB_NONE ? "none mapped" : "one mapped") + ")");
    }
    if (run.place.empty()) Fail(path + ": its top-level window does not carry its pid in _NET_WM_PID");
    return run;
  }

 private:
  void Connect() {
    c_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(c_)) {
      xcb_disconnect(c_);
      c_ = nullptr;
    }
  }

  // Xvfb may hand back a display number and die just after; a server that
  // does not answer is replaced by a new one.
  void StartServer(const fs::path& scratch, Children& children) {
    for (int attempt = 1; attempt <= 3 && !c_; ++attempt) {
      int fds[2];
      if (::pipe2(fds, O_CLOEXEC) != 0) Fail("pipe failed");
      const pid_t server = StartHelper(
          {"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
          "",
          scratch / "xvfb.log",
          fds[1]);
      children.Add(server);
      ::close(fds[1]);
      std::string number;
      pollfd waiting{fds[0], POLLIN, 0};
      const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
      while (Clock::now() < giveUp && number.find('\n') == std::string::npos) {
        if (::poll(&waiting, 1, 1000) <= 0) continue;
        char buffer[32];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
      }
      ::close(fds[0]);
      while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
        display_ = ":" + number;
        Connect();
      }
      if (!c_) {
        std::fprintf(
            stderr, "startup-bench: Xvfb attempt %d failed: %s\n", attempt, ReadFile(scratch / "xvfb.log").c_str());
        Children::Stop(server, 1000);
        children.Forget(server);
      }
    }
    if (!c_) Fail("Xvfb could not be started");
  }

  // A window mapped while openbox is still starting can stay unmapped. Its
  // check window on the root is not enough on a busy machine: the first
  // program's window stayed unmapped twice in five starts, and a window of the
  // tool's own mapped there waited until any other event reached openbox.
  // So the tool maps a window of its own and, while openbox does not map it,
  // wakes openbox every 200 ms with a property change on the root.
  void StartWindowManager(const fs::path& scratch, Children& children) {
    const pid_t wm = StartHelper({"openbox", "--sm-disable"}, display_, scratch / "openbox.log");
    children.Add(wm);
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
    auto wait = [&](const char* what, long longest) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - Clock::now()).count();
      if (left <= 0) Fail(std::string("openbox ") + what + ": " + ReadFile(scratch / "openbox.log"));
      pollfd waiting{xcb_get_file_descriptor(c_), POLLIN, 0};
      return ::poll(&waiting, 1, static_cast<int>(std::min<long>(left, longest))) > 0;
    };
    while (!CardinalProperty(c_, root_, wmCheck_, XCB_ATOM_WINDOW)) {
      wait("did not take the screen", 1000);
      Drain();
    }
    const xcb_window_t probe = xcb_generate_id(c_);
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c_,
                      XCB_COPY_FROM_PARENT,
                      probe,
                      root_,
                      0,
                      0,
                      16,
                      16,
                      0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK,
                      &events);
    xcb_map_window(c_, probe);
    xcb_flush(c_);
    const xcb_atom_t nudge = Atom(c_, "_TARNOVEX_BENCH_NUDGE");
    for (uint32_t nudges = 0, mapped = 0; !mapped;) {
      if (!wait("did not map a window", 200)) {
        ++nudges;
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, nudge, XCB_ATOM_CARDINAL, 32, 1, &nudges);
        xcb_flush(c_);
        continue;
      }
      while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            reinterpret_cast<xcb_map_notify_event_t*>(event)->window == probe) {
          mapped = 1;
        }
        std::free(event);
      }
    }
    xcb_destroy_window(c_, probe);
    xcb_flush(c_);
  }

  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) std::free(event);
  }

  // Windows made by clients other than this tool and the window manager: the
  // program's. Each gets the event selection and a DAMAGE object as soon as it
  // exists, long before the program can map it.
  bool IsProgramsWindow(xcb_window_t window) const {
    const uint32_t base = window & ~xcb_get_setup(c_)->resource_id_mask;
    return base != xcb_get_setup(c_)->resource_id_base && (!wmBase_ || base != *wmBase_);
  }

  void Events(Run& run, pid_t pid) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
      const Clock::time_point now = Clock::now();
      const uint8_t type = event->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == root_ && IsProgramsWindow(created->window)) {
          const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_VISIBILITY_CHANGE;
          xcb_change_window_attributes(c_, created->window, XCB_CW_EVENT_MASK, &mask);
          const xcb_damage_damage_t damage = xcb_generate_id(c_);
          xcb_damage_create(c_, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
          candidates_.push_back(created->window);
          // On a busy machine the window manager may map the window before the
          // selection above reaches the server, and that MapNotify is lost: the
          // map state after it tells. Such a run is marked, its times being late.
          xcb_get_window_attributes_reply_t* state =
              xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, created->window), nullptr);
          if (state && state->map_state != XCB_MAP_STATE_UNMAPPED && top_ == XCB_NONE) {
            top_ = created->window;
            run.late = true;
            run.mappedMs = MsSince(start_, Clock::now());
            if (state->map_state == XCB_MAP_STATE_VIEWABLE) run.visibleMs = run.mappedMs;
          }
          std::free(state);
        }
      } else if (type == XCB_MAP_NOTIFY) {
        const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (top_ == XCB_NONE && mapped->event == mapped->window &&
            std::find(candidates_.begin(), candidates_.end(), mapped->window) != candidates_.end()) {
          top_ = mapped->window;
          run.mappedMs = MsSince(start_, now);
        }
      } else if (type == XCB_VISIBILITY_NOTIFY) {
        const auto* seen = reinterpret_cast<xcb_visibility_notify_event_t*>(event);
        if (seen->window == top_ && std::isnan(run.visibleMs) && seen->state != XCB_VISIBILITY_FULLY_OBSCURED) {
          run.visibleMs = MsSince(start_, now);
        }
      } else if (type == damageEvent_) {
        const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        if (damaged->drawable == top_ && top_ != XCB_NONE && !firstPaintDone(run)) {
          if (std::isnan(run.paintMs)) {
            run.paintMs = MsSince(start_, now);
            run.cpuMs = CpuMs(pid);
            paintedArea_ = 0;
          }
          const double windowArea = double(damaged->geometry.width) * damaged->geometry.height;
          paintedArea_ += double(damaged->area.width) * damaged->area.height;
          run.paintedPercent = windowArea > 0 ? std::min(100.0, 100.0 * paintedArea_ / windowArea) : 0;
          // The high bit of the level says that more rectangles of the same damage follow.
          firstPaintOpen_ = (damaged->level & 0x80) != 0;
        }
      }
      std::free(event);
    }
  }

  bool firstPaintDone(const Run& run) const { return !std::isnan(run.paintMs) && !firstPaintOpen_; }

  // Time on a processor of every thread of the process so far, in ms.
  static double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = ::opendir(tasks.c_str());
    if (!folder) return NAN;
    double ns = 0;
    while (const dirent* task = ::readdir(folder)) {
      if (task->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
      double onCpu = 0;
      if (stat >> onCpu) ns += onCpu;
    }
    ::closedir(folder);
    return ns / 1e6;
  }

  long StatusKb(pid_t pid, const char* field) const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    }
    return 0;
  }

  // "x,y WxH" of the top-level window on the screen, once it is shown to be
  // the program's own by its _NET_WM_PID; empty otherwise.
  std::string Place(pid_t pid) {
    if (top_ == XCB_NONE) return {};
    const std::optional<uint32_t> owner = CardinalProperty(c_, top_, netWmPid_, XCB_ATOM_CARDINAL);
    if (!owner || *owner != static_cast<uint32_t>(pid)) return {};
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, top_), nullptr);
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, top_, root_, 0, 0), nullptr);
    std::string place;
    if (geometry && at) {
      place = std::to_string(at->dst_x) + "," + std::to_string(at->dst_y) + " " + std::to_string(geometry->width) +
              "x" + std::to_string(geometry->height);
    }
    std::free(geometry);
    std::free(at);
    return place;
  }

  const fs::path runtimeDir_;
  xcb_connection_t* c_ = nullptr;
  std::string display_;
  xcb_window_t root_ = XCB_NONE;
  uint8_t damageEvent_ = 0;
  xcb_atom_t netWmPid_ = XCB_NONE;
  xcb_atom_t wmCheck_ = XCB_NONE;
  std::optional<uint32_t> wmBase_;
  std::vector<xcb_window_t> candidates_;
  xcb_window_t top_ = XCB_NONE;
  Clock::time_point start_;
  double paintedArea_ = 0;
  bool firstPaintOpen_ = false;
};

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Program {
  std::string name;
  fs::path executable;
  bool readsSettings;
  std::vector<Run> runs;
};

// A fresh folder with a copy of the executable, and for Tarnovex the settings
// file asked for, named as the program looks for it.
fs::path Prepare(const Program& program, const Options& options, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path copy = folder / program.executable.filename();
  fs::copy_file(program.executable, copy);
  if (program.readsSettings && options.settings != "none") {
    const fs::path ini = folder / "Tarnovex.ini";
    if (options.settings == "typical") {
      std::ofstream out(ini, std::ios::binary);
      for (const char* line : kTypicalSettings) out << line << "\r\n";
      if (!out) Fail("cannot write " + ini.string());
    } else {
      fs::copy_file(options.settings, ini);
    }
  }
  return copy;
}

void PrintRun(int round, const Program& program, const Run& run) {
  std::printf("%-5d  %-8s  %7.2f  %7.2f  %7.2f  %5.0f%%  %7.1f  %8ld  %s%s\n",
              round,
              program.name.c_str(),
              run.mappedMs,
              run.visibleMs,
              run.paintMs,
              run.paintedPercent,
              run.cpuMs,
              run.peakRssKb,
              run.place.c_str(),
              run.late ? "  late" : "");
  std::fflush(stdout);
}

int Main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  if (options.settings != "none" && options.settings != "typical" && !fs::is_regular_file(options.settings)) {
    Fail("no settings file " + options.settings);
  }
  std::vector<Program> programs = {{"tarnovex", fs::absolute(options.program), true, {}},
                                   {"bare", fs::absolute(options.bare), false, {}}};
  for (const Program& program : programs) {
    if (!fs::is_regular_file(program.executable)) Fail("no executable " + program.executable.string());
  }

  char pattern[] = "/tmp/tarnovex-startup.XXXXXX";
  if (!::mkdtemp(pattern)) Fail("cannot make a scratch folder");
  const fs::path scratch = pattern;
  struct Cleanup {
    fs::path folder;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } cleanup{scratch};

  Children children;
  XSession session(options, scratch, children);
  std::printf("start-up: %d rounds after %d warm-up, settings %s, display %s%s, settle %d ms\n",
              options.rounds,
              options.warmup,
              options.settings.c_str(),
              session.display().c_str(),
              options.display.empty() ? " (Xvfb with openbox)" : "",
              options.settleMs);
  std::printf("round  program   mapped  visible    paint  painted   cpu_ms  peak_kb  place\n");

  for (int round = 1 - options.warmup; round <= options.rounds; ++round) {
    // Odd rounds start with Tarnovex, even ones with the bare window.
    const bool tarnovexFirst = (round % 2 + 2) % 2 == 1;
    for (int slot = 0; slot < 2; ++slot) {
      Program& program = programs[(slot == 0) == tarnovexFirst ? 0 : 1];
      const fs::path folder = scratch / program.name;
      const fs::path log = scratch / (program.name + ".log");
      const Run run = session.Measure(Prepare(program, options, folder), log, options);
      const std::string output = ReadFile(log);
      if (!output.empty() && (options.keepLogs || round == 1)) {
        std::printf("# %s wrote:\n%s", program.name.c_str(), output.c_str());
      }
      if (round < 1) continue;
      program.runs.push_back(run);
      PrintRun(round, program, run);
    }
  }

  std::vector<double> paintRatios, visibleRatios, rssRatios, cpuRatios;
  for (int i = 0; i < options.rounds; ++i) {
    const Run& a = programs[0].runs[static_cast<std::size_t>(i)];
    const Run& b = programs[1].runs[static_cast<std::size_t>(i)];
    paintRatios.push_back(a.paintMs / b.paintMs);
    visibleRatios.push_back(a.visibleMs / b.visibleMs);
    rssRatios.push_back(double(a.peakRssKb) / double(b.peakRssKb));
    cpuRatios.push_back(a.cpuMs / b.cpuMs);
  }
  std::printf("\nmedians   visible_ms  paint_ms  cpu_ms  peak_rss_kb\n");
  for (const Program& program : programs) {
    std::vector<double> visible, paint, cpu, rss;
    for (const Run& run : program.runs) {
      visible.push_back(run.visibleMs);
      paint.push_back(run.paintMs);
      cpu.push_back(run.cpuMs);
      rss.push_back(double(run.peakRssKb));
    }
    std::printf("%-8s  %10.2f  %8.2f  %6.1f  %11.0f\n",
                program.name.c_str(),
                Median(visible),
                Median(paint),
                Median(cpu),
                Median(rss));
  }
  int late = 0;
  for (const Program& program : programs) {
    late += static_cast<int>(
        std::count_if(program.runs.begin(), program.runs.end(), [](const Run& run) { return run.late; }));
  }
  if (late > 0) {
    std::printf(
        "\nnote: %d runs were mapped before the tool could watch their window (marked late): their\n"
        "mapped and visible times are upper bounds, and their first paint may have been missed\n",
        late);
  }
  std::printf(
      "\nratio tarnovex/bare (median of per-round ratios): first paint %.3f  visible %.3f  cpu %.3f  "
      "peak RSS %.3f\n",
      Median(paintRatios),
      Median(visibleRatios),
      Median(cpuRatios),
      Median(rssRatios));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGINT, EndMeasuredAndDie);
  std::signal(SIGTERM, EndMeasuredAndDie);
  try {
    return Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup-bench: %s\n", error.what());
    return 1;
  }
}
