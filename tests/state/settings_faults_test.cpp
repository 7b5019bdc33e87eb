// Real failures of the file system, not mocks: a full tmpfs, folders and files
// that cannot be written, and a process killed in the middle of its saves.
#include "state/settings_file.h"
#include "tests/state/state_test_util.h"
#include "tests/support/fs_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

using namespace tarnovex;

namespace {

using namespace tsupport;

AppState OldState(const std::string& folder) {
  AppState state = StartState();
  state.AppFolder = folder;
  state.WatchCodes[0] = 12000;
  state.WatchNames[0] = "Ancienne valeur";
  state.WatchNotes[0] = "ancienne note \xe0 garder";
  return state;
}

AppState NewState(const std::string& folder, std::size_t noteBytes) {
  AppState state = StartState();
  state.AppFolder = folder;
  state.StayOnTop = true;
  for (std::size_t row = 0; row < kWatchRows; ++row) {
    state.WatchCodes[row] = -static_cast<std::int32_t>(row) - 1;
    state.WatchNames[row] = "Nouvelle " + std::to_string(row);
    state.WatchNotes[row] = std::string(noteBytes / kWatchRows, static_cast<char>('a' + row));
  }
  return state;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

// Saves `next`, then tells what was reported, which file is on disk and
// what else the folder holds.
std::string SaveAndDescribe(const std::string& folder, const AppState& next, const std::string& oldBytes) {
  std::string error = "none";
  try {
    WriteSettings(next, 10, 20);
  } catch (const SettingsError& e) {
    error = std::to_string(e.code()) + " " + e.what();
  }
  const std::optional<std::string> now = ReadFileBytes(folder + "Tarnovex.ini");
  std::string file = "missing";
  if (now) {
    file = *now == oldBytes                       ? "old"
           : *now == FormatSettings(next, 10, 20) ? "new"
                                                  : "other(" + std::to_string(now->size()) + " bytes)";
  }
  return "error=" + error + " file=" + file + " entries=" + Join(FolderEntries(folder));
}

// ---------------------------------------------------------------- full disk

struct FullDiskCase {
  const char* name;
  std::size_t tmpfsKib;
  std::size_t freeBytes;  // left free after filling the disk
  std::size_t noteBytes;  // size of the new watchlist notes
  const char* expected;
  bool noInodes = false;  // every inode taken too: no temporary file can be made
};

class FullDiskTest : public testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDiskTest, AFailedSaveLeavesTheOldFileWholeAndSaysDiskFull) {
  const FullDiskCase& c = GetParam();
  const IsolatedRun run = RunInTmpfs(
      c.tmpfsKib,
      [&](const std::string& folder) {
        const AppState old = OldState(folder);
        WriteSettings(old, 1, 2);
        const std::optional<std::string> oldBytes = ReadFileBytes(folder + "Tarnovex.ini");
        if (!oldBytes || *oldBytes != FormatSettings(old, 1, 2)) return std::string("first save failed");
        std::string failure = c.noInodes ? FillInodes(folder) : FillDisk(folder, c.freeBytes);
        if (!failure.empty()) return failure;
        return SaveAndDescribe(folder, NewState(folder, c.noteBytes), *oldBytes);
      },
      c.noInodes ? "nr_inodes=16" : "");
  if (!run.permitted) GTEST_SKIP() << "full-disk test needs a private tmpfs: " << run.skipReason;
  EXPECT_EQ(run.output, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tmpfs,
    FullDiskTest,
    testing::Values(
        FullDiskCase{"NoRoomAtAll", 64, 0, 20000, "error=101 Disk full file=old entries=Tarnovex.ini,filler"},
        FullDiskCase{
            "RoomForPartOfTheText", 64, 8192, 40000, "error=101 Disk full file=old entries=Tarnovex.ini,filler"},
        FullDiskCase{
            "ShortByOnePage", 128, 16384, 4096 * 4 + 100, "error=101 Disk full file=old entries=Tarnovex.ini,filler"},
        FullDiskCase{"EnoughRoom", 64, 16384, 2000, "error=none file=new entries=Tarnovex.ini,filler"},
        // Room for the text but no inode for the temporary file: once a silent loss.
        FullDiskCase{"NoFreeInode", 1024, 0, 2000, "error=101 Disk full file=old entries=Tarnovex.ini,filler", true}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- unwritable

enum class Lock { None, ReadOnlyMount, ImmutableFolder, ImmutableFile, ReadOnlyFile };

struct UnwritableCase {
  const char* name;
  Lock lock;
  const char* saving;  // what a save with changes reports and leaves
};

// Runs `fn` while `folder` (or its settings file) cannot be written.
IsolatedRun RunLocked(Lock lock, const std::string& folder, const std::function<std::string()>& fn) {
  if (lock == Lock::None) return {true, {}, fn()};
  if (lock == Lock::ReadOnlyMount) return RunWithReadOnlyFolder(folder, fn);
  if (lock == Lock::ReadOnlyFile) {
    const std::string ini = folder + "Tarnovex.ini";
    struct stat info {};
    if (::stat(ini.c_str(), &info) != 0 || ::chmod(ini.c_str(), 0444) != 0) return {false, "no file to lock", {}};
    std::string output = fn();
    ::chmod(ini.c_str(), info.st_mode & 07777);
    return {true, {}, output};
  }
  ImmutableFlag flag(lock == Lock::ImmutableFolder ? folder : folder + "Tarnovex.ini");
  if (!flag.active()) return {false, flag.error(), {}};
  return {true, {}, fn()};
}

class UnwritableTest : public testing::TestWithParam<UnwritableCase> {};

// A folder that cannot take the temporary file loses the user's changes: it
// is reported. A file its owner locked (no write bit, immutable) is left as it
// is without a word, root's saves included.
TEST_P(UnwritableTest, SavingChangesNothingAndSaysSoUnlessTheFileIsLocked) {
  TempFolder folder;
  const AppState old = OldState(folder.path());
  WriteSettings(old, 1, 2);
  const std::string oldBytes = *ReadFileBytes(folder.file("Tarnovex.ini"));

  const IsolatedRun run = RunLocked(GetParam().lock, folder.path(), [&] {
    return SaveAndDescribe(folder.path(), NewState(folder.path(), 500), oldBytes);
  });
  if (!run.permitted) GTEST_SKIP() << "cannot make a folder unwritable here: " << run.skipReason;
  EXPECT_EQ(run.output, std::string(GetParam().saving) + " file=old entries=Tarnovex.ini");
}

// A save that cannot happen but would write what the file already holds loses
// nothing, and closing the program then needs no word.
TEST_P(UnwritableTest, SavingWhatTheFileHoldsIsSilent) {
  TempFolder folder;
  const AppState old = OldState(folder.path());
  WriteSettings(old, 10, 20);
  const std::string oldBytes = *ReadFileBytes(folder.file("Tarnovex.ini"));

  const IsolatedRun run =
      RunLocked(GetParam().lock, folder.path(), [&] { return SaveAndDescribe(folder.path(), old, oldBytes); });
  if (!run.permitted) GTEST_SKIP() << "cannot make a folder unwritable here: " << run.skipReason;
  EXPECT_EQ(run.output, "error=none file=old entries=Tarnovex.ini");
}

TEST_P(UnwritableTest, ReadingStillWorksAndLeftoversThatCannotGoAreNoError) {
  TempFolder folder;
  WriteSettings(OldState(folder.path()), 1, 2);
  WriteFileBytes(folder.file("Tarnovex.ini.tmp-q1w2e3"), "partial");

  const IsolatedRun run = RunLocked(GetParam().lock, folder.path(), [&] {
    AppState state = StartState();
    state.AppFolder = folder.path();
    RecordingTarget target;
    try {
      ReadSettings(state, target);
    } catch (const std::exception& e) {
      return std::string("error: ") + e.what();
    }
    return target.calls + state.WatchNames[0] + " entries=" + Join(FolderEntries(folder.path()));
  });
  if (!run.permitted) GTEST_SKIP() << "cannot make a folder unwritable here: " << run.skipReason;
  const bool folderLocked = GetParam().lock == Lock::ReadOnlyMount || GetParam().lock == Lock::ImmutableFolder;
  const std::string remaining = folderLocked ? "Tarnovex.ini,Tarnovex.ini.tmp-q1w2e3" : "Tarnovex.ini";
  EXPECT_EQ(run.output, "move(1,2) select(0) Ancienne valeur entries=" + remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Locks,
    UnwritableTest,
    testing::Values(UnwritableCase{"ReadOnlyBindMount", Lock::ReadOnlyMount, "error=5 File access denied"},
                    UnwritableCase{"ImmutableFolder", Lock::ImmutableFolder, "error=5 File access denied"},
                    UnwritableCase{"ImmutableFile", Lock::ImmutableFile, "error=none"},
                    UnwritableCase{"ReadOnlyFile", Lock::ReadOnlyFile, "error=none"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- the settings folder

struct AppFolderCase {
  const char* name;
  Lock lock;
  bool withIni;
  bool expectExecutableFolder;
};

class FindAppFolderTest : public testing::TestWithParam<AppFolderCase> {};

std::string FolderFound(const std::string& executable) {
  const std::string found = FindAppFolder(executable);
  struct stat info {};
  return found + (::stat(found.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? " exists" : " missing");
}

// The program's folder holds the settings when a save there can make its
// temporary file; a settings file already there is then a preset only.
TEST_P(FindAppFolderTest, FallsBackToTheUsersConfigurationOnlyWhenItMust) {
  TempFolder executable;
  TempFolder home;
  if (GetParam().withIni) WriteFileBytes(executable.file("Tarnovex.ini"), "");
  const ScopedEnv config("XDG_CONFIG_HOME", home.path() + "config");

  const IsolatedRun run = RunLocked(GetParam().lock, executable.path(), [&] { return FolderFound(executable.path()); });
  if (!run.permitted) GTEST_SKIP() << "cannot make a folder unwritable here: " << run.skipReason;

  const std::string expected = GetParam().expectExecutableFolder ? executable.path() : home.path() + "config/Tarnovex/";
  EXPECT_EQ(run.output, expected + " exists");
}

INSTANTIATE_TEST_SUITE_P(
    Folders,
    FindAppFolderTest,
    testing::Values(AppFolderCase{"WritableWithoutSettings", Lock::None, false, true},
                    AppFolderCase{"WritableWithSettings", Lock::None, true, true},
                    AppFolderCase{"SettingsLockedByTheirOwner", Lock::ReadOnlyFile, true, true},
                    AppFolderCase{"ReadOnlyMountWithSettings", Lock::ReadOnlyMount, true, false},
                    AppFolderCase{"ReadOnlyMountWithoutSettings", Lock::ReadOnlyMount, false, false},
                    AppFolderCase{"ImmutableFolderWithSettings", Lock::ImmutableFolder, true, false},
                    AppFolderCase{"ImmutableFolderWithoutSettings", Lock::ImmutableFolder, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FindAppFolderWithoutInodes, GivesTheUsersConfiguration) {
  TempFolder home;
  const ScopedEnv config("XDG_CONFIG_HOME", home.path() + "config");
  const IsolatedRun run = RunInTmpfs(
      1024,
      [&](const std::string& folder) {
        if (std::string failure = FillInodes(folder); !failure.empty()) return failure;
        return FolderFound(folder);
      },
      "nr_inodes=16");
  if (!run.permitted) GTEST_SKIP() << "needs a private tmpfs: " << run.skipReason;
  EXPECT_EQ(run.output, home.path() + "config/Tarnovex/ exists");
}

// ---------------------------------------------------------------- killed while saving

// A process saving in a loop is killed at random moments; after each kill the
// file on disk is one of the two states whole, and the next start clears what
// the interrupted save left and reads it.
TEST(KilledWhileSaving, TheFileIsAlwaysOneWholeSave) {
  TempFolder folder;
  const AppState a = NewState(folder.path(), 400000);
  AppState b = NewState(folder.path(), 300000);
  b.WatchNames[0] = "Autre";
  WriteSettings(a, 10, 20);
  const std::string bytesA = FormatSettings(a, 10, 20);
  const std::string bytesB = FormatSettings(b, 10, 20);

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  constexpr int kRounds = 40;
  int interrupted = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ForkChild([&] {
      ::close(ready[0]);
      (void)::write(ready[1], "r", 1);
      for (int i = 0;; ++i) WriteSettings(i % 2 ? a : b, 10, 20);
    });
    ASSERT_GT(child, 0);
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    const int status = KillAndReap(child, SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << " status " << status;

    const std::optional<std::string> now = ReadFileBytes(folder.file("Tarnovex.ini"));
    ASSERT_TRUE(now.has_value()) << "round " << round;
    ASSERT_TRUE(*now == bytesA || *now == bytesB) << "round " << round << ": a cut file of " << now->size() << " bytes";
    interrupted += FolderEntries(folder.path()).size() > 1;

    AppState read = StartState();
    read.AppFolder = folder.path();
    RecordingTarget target;
    ReadSettings(read, target);
    ReplayToggles(read);
    EXPECT_EQ(Summary(read), Summary(*now == bytesA ? a : b)) << "round " << round;
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"}) << "round " << round;
  }
  // Without kills landing inside a save the rounds above would prove little.
  EXPECT_GT(interrupted, 0) << "no kill landed between creating the temporary file and renaming it";
  RecordProperty("interrupted_saves", interrupted);
}

// ---------------------------------------------------------------- two copies

bool HasTemporaryFile(const std::string& folder) {
  for (const std::string& name : FolderEntries(folder)) {
    if (name.rfind("Tarnovex.ini.tmp-", 0) == 0) return true;
  }
  return false;
}

// Whether a temporary file in `folder` is held locked by its saver.
bool SaveInProgress(const std::string& folder) {
  for (const std::string& name : FolderEntries(folder)) {
    if (name.rfind("Tarnovex.ini.tmp-", 0) != 0) continue;
    const int fd = ::open((folder + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    if (locked) return true;
  }
  return false;
}

// A second copy that starts (and saves) while the first is in the middle of a
// save must not take the first one's temporary file for a leftover: the first
// save then ends whole, and being the last to close, it wins.
TEST(TwoCopies, StartingDuringASaveLeavesThatSaveWhole) {
  TempFolder folder;
  WriteSettings(OldState(folder.path()), 1, 2);
  const AppState first = NewState(folder.path(), 16 << 20);
  AppState second = OldState(folder.path());
  second.WatchNames[0] = "Seconde copie";

  bool caught = false;
  bool sawTemporaryFile = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    const pid_t copy = ForkChild([&] { WriteSettings(first, 10, 20); });
    ASSERT_GT(copy, 0);
    int status = 0;
    pid_t ended = 0;
    while (!SaveInProgress(folder.path()) && (ended = ::waitpid(copy, &status, WNOHANG)) == 0) {
      sawTemporaryFile = sawTemporaryFile || HasTemporaryFile(folder.path());
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (ended != 0) continue;  // the whole save happened between two looks
    ::kill(copy, SIGSTOP);
    ASSERT_EQ(::waitpid(copy, &status, WUNTRACED), copy);
    if (!SaveInProgress(folder.path())) {  // the save ended before the copy stopped
      ::kill(copy, SIGCONT);
      ::waitpid(copy, &status, 0);
      continue;
    }
    caught = true;

    AppState started = StartState();
    started.AppFolder = folder.path();
    RecordingTarget target;
    ReadSettings(started, target);
    EXPECT_TRUE(HasTemporaryFile(folder.path())) << "the start removed a save in progress";
    WriteSettings(second, 30, 40);
    EXPECT_EQ(ReadFileBytes(folder.file("Tarnovex.ini")), FormatSettings(second, 30, 40));

    ::kill(copy, SIGCONT);
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first copy's save failed, status " << status;
  }
  ASSERT_TRUE(caught || !sawTemporaryFile) << "saves were seen in progress, but none held its temporary file locked";
  if (!caught) GTEST_SKIP() << "every save ended before it could be caught in progress";
  EXPECT_TRUE(ReadFileBytes(folder.file("Tarnovex.ini")) == FormatSettings(first, 10, 20))
      << "the last copy to close did not win";
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"});
}

// ---------------------------------------------------------------- normal users

// A folder tree for a normal user: `program/` for the executable's folder and
// `home/` for the user's own, under a root that the user may pass through.
struct UserTree {
  TempFolder root;
  NormalUser user;
  std::string program() const { return root.path() + "program/"; }
  std::string home() const { return root.path() + "home/"; }

  explicit UserTree(const NormalUser& who) : user(who) {
    ::chmod(root.path().c_str(), 0755);
    ::mkdir(program().c_str(), 0755);
    ::mkdir(home().c_str(), 0700);
    GiveToUser(home());
  }
  void GiveToUser(const std::string& path) const {
    if (::chown(path.c_str(), user.uid, user.gid) != 0) throw std::runtime_error("chown " + path);
  }
};

enum class Owner { Root, User };

struct NormalUserCase {
  const char* name;
  Owner programFolder;
  std::optional<Owner> presetFile;
  mode_t presetMode;
  const char* expected;
};

class NormalUserTest : public testing::TestWithParam<NormalUserCase> {};

// A program installed in a folder that is not the user's, or beside a file
// that is not theirs, works for every user: each starts from the shipped file
// and keeps their own in their configuration folder.
TEST_P(NormalUserTest, SavesWhereTheUserMayAndStartsFromThePreset) {
  std::string why;
  const std::optional<NormalUser> user = FindNormalUser(&why);
  if (!user) GTEST_SKIP() << why;
  const NormalUserCase& c = GetParam();
  UserTree tree(*user);
  if (c.programFolder == Owner::User) tree.GiveToUser(tree.program());
  const std::string preset = tree.program() + "Tarnovex.ini";
  AppState shipped = StartState();
  shipped.WatchNames[0] = "Preset";
  if (c.presetFile) {
    WriteFileBytes(preset, FormatSettings(shipped, 5, 6));
    if (*c.presetFile == Owner::User) tree.GiveToUser(preset);
    ::chmod(preset.c_str(), c.presetMode);
  }
  const std::vector<std::string> programBefore = FolderEntries(tree.program());
  const std::optional<std::string> presetBefore = ReadFileBytes(preset);
  const ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);

  const IsolatedRun run = RunAsUser(*user, tree.home(), [&] {
    const std::string folder = FindAppFolder(tree.program());
    AppState state = StartState();
    state.AppFolder = folder;
    RecordingTarget target;
    ReadSettings(state, target, tree.program());
    ReplayToggles(state);
    const std::string startedFrom = state.WatchNames[0];
    state.WatchNotes[0] = "saved";
    std::string error = "none";
    try {
      WriteSettings(state, 1, 2);
    } catch (const SettingsError& e) {
      error = e.what();
    }
    AppState next = StartState();
    next.AppFolder = FindAppFolder(tree.program());
    ReadSettings(next, target, tree.program());
    const std::string where = folder == tree.program()                      ? "program"
                              : folder == tree.home() + ".config/Tarnovex/" ? "config"
                                                                            : folder;
    return "folder=" + where + " started-from=" + startedFrom + " error=" + error + " next-start=" + next.WatchNotes[0];
  });
  if (!run.permitted) GTEST_SKIP() << run.skipReason;
  EXPECT_EQ(run.output, c.expected);
  if (c.programFolder == Owner::Root || (c.presetFile && *c.presetFile == Owner::Root)) {
    EXPECT_EQ(FolderEntries(tree.program()), programBefore);
    EXPECT_EQ(ReadFileBytes(preset), presetBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Installs,
    NormalUserTest,
    testing::Values(
        NormalUserCase{"SystemFolderWithPreset",
                       Owner::Root,
                       Owner::Root,
                       0644,
                       "folder=config started-from=Preset error=none next-start=saved"},
        NormalUserCase{"SystemFolderWithoutPreset",
                       Owner::Root,
                       std::nullopt,
                       0,
                       "folder=config started-from= error=none next-start=saved"},
        NormalUserCase{"OwnFolderWithAnotherUsersFile",
                       Owner::User,
                       Owner::Root,
                       0644,
                       "folder=config started-from=Preset error=none next-start=saved"},
        NormalUserCase{
            "OwnFolder", Owner::User, std::nullopt, 0, "folder=program started-from= error=none next-start=saved"},
        NormalUserCase{"OwnFolderWithOwnLockedFile",
                       Owner::User,
                       Owner::User,
                       0444,
                       "folder=program started-from=Preset error=none next-start="}),
    [](const auto& row) { return std::string(row.param.name); });

// Root saving over a user's file (a copy run with sudo) leaves it the user's:
// owner, group and mode stay, and the user can save over it afterwards.
TEST(RootSave, LeavesTheFileToItsOwner) {
  std::string why;
  const std::optional<NormalUser> user = FindNormalUser(&why);
  if (!user) GTEST_SKIP() << why;
  UserTree tree(*user);
  const std::string ini = tree.home() + "Tarnovex.ini";
  WriteFileBytes(ini, "the user's");
  tree.GiveToUser(ini);
  ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);

  AppState byRoot = StartState();
  byRoot.AppFolder = tree.home();
  byRoot.WatchNames[0] = "root";
  WriteSettings(byRoot, 1, 1);
  struct stat info {};
  ASSERT_EQ(::stat(ini.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, user->uid);
  EXPECT_EQ(info.st_gid, user->gid);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFileBytes(ini), FormatSettings(byRoot, 1, 1));

  const IsolatedRun run = RunAsUser(*user, tree.home(), [&] {
    AppState state = StartState();
    state.AppFolder = tree.home();
    state.WatchNames[0] = "user";
    try {
      WriteSettings(state, 2, 2);
    } catch (const SettingsError& e) {
      return std::string(e.what());
    }
    return std::string("saved");
  });
  if (!run.permitted) GTEST_SKIP() << run.skipReason;
  EXPECT_EQ(run.output, "saved");
}

// Where the file system refuses a second name for the unread file (here the
// kernel's protected_hardlinks: no link by a user to another's set-user-ID
// file), the .bak is a copy of it.
TEST(PartlyReadFile, IsCopiedWhereItCannotBeLinked) {
  std::string why;
  const std::optional<NormalUser> user = FindNormalUser(&why);
  if (!user) GTEST_SKIP() << why;
  if (ReadFileBytes("/proc/sys/fs/protected_hardlinks").value_or("0").front() != '1') {
    GTEST_SKIP() << "links to other users' files are not refused here (fs.protected_hardlinks is off)";
  }
  UserTree tree(*user);
  const std::string ini = tree.home() + "Tarnovex.ini";
  const std::string original = CrLfLines({"1", "2", "TRUE", "TRUE", "1", "1", "1", "12000", "treize", "0"});
  WriteFileBytes(ini, original);
  ASSERT_EQ(::chmod(ini.c_str(), 04666), 0);

  const IsolatedRun run = RunAsUser(*user, tree.home(), [&] {
    if (::link(ini.c_str(), (ini + ".probe").c_str()) == 0) return std::string("a link could be made");
    AppState state = StartState();
    state.AppFolder = tree.home();
    RecordingTarget target;
    try {
      ReadSettings(state, target);
      return std::string("read whole");
    } catch (const SettingsError&) {
    }
    try {
      WriteSettings(state, 1, 1);
    } catch (const SettingsError& e) {
      return std::string(e.what());
    }
    return std::string("saved");
  });
  if (!run.permitted) GTEST_SKIP() << run.skipReason;
  EXPECT_EQ(run.output, "saved");
  EXPECT_EQ(ReadFileBytes(ini + ".bak"), original);
  EXPECT_EQ(FolderEntries(tree.home()), (std::vector<std::string>{"Tarnovex.ini", "Tarnovex.ini.bak"}));
}

}  // namespace
