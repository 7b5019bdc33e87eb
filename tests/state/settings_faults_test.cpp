// Real failures of the file system, not mocks: a full tmpfs, folders and files
// that cannot be written, and a process killed in the middle of its saves.
#include "state/settings_file.h"
#include "tests/state/state_test_util.h"
#include "tests/support/fs_fixtures.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tarnovex;

namespace {

using namespace tsupport;

AppState OldState(const std::string& folder)
{
    AppState state = StartState();
    state.AppFolder = QString::fromStdString(folder);
    state.WatchCodes[0] = 12000;
    state.WatchNames[0] = "Ancienne valeur";
    state.WatchNotes[0] = "ancienne note \xe0 garder";
    return state;
}

AppState NewState(const std::string& folder, std::size_t noteBytes)
{
    AppState state = StartState();
    state.AppFolder = QString::fromStdString(folder);
    state.StayOnTop = true;
    for (std::size_t row = 0; row < kWatchRows; ++row) {
        state.WatchCodes[row] = -static_cast<std::int32_t>(row) - 1;
        state.WatchNames[row] = "Nouvelle " + std::to_string(row);
        state.WatchNotes[row] = std::string(noteBytes / kWatchRows, static_cast<char>('a' + row));
    }
    return state;
}

std::string Join(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
    return out;
}

// Saves `next`, then tells what was reported, which file is on disk and
// what else the folder holds.
std::string SaveAndDescribe(const std::string& folder, const AppState& next, const std::string& oldBytes)
{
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
};

class FullDiskTest : public testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDiskTest, AFailedSaveLeavesTheOldFileWholeAndSaysDiskFull)
{
    const FullDiskCase& c = GetParam();
    const IsolatedRun run = RunInTmpfs(c.tmpfsKib, [&](const std::string& folder) {
        const AppState old = OldState(folder);
        WriteSettings(old, 1, 2);
        const std::optional<std::string> oldBytes = ReadFileBytes(folder + "Tarnovex.ini");
        if (!oldBytes || *oldBytes != FormatSettings(old, 1, 2)) return std::string("first save failed");
        if (std::string failure = FillDisk(folder, c.freeBytes); !failure.empty()) return failure;
        return SaveAndDescribe(folder, NewState(folder, c.noteBytes), *oldBytes);
    });
    if (!run.permitted) GTEST_SKIP() << "full-disk test needs a private tmpfs: " << run.skipReason;
    EXPECT_EQ(run.output, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tmpfs, FullDiskTest,
    testing::Values(
        FullDiskCase{"NoRoomAtAll", 64, 0, 20000, "error=101 Disk full file=old entries=Tarnovex.ini,filler"},
        FullDiskCase{"RoomForPartOfTheText", 64, 8192, 40000,
                     "error=101 Disk full file=old entries=Tarnovex.ini,filler"},
        FullDiskCase{"ShortByOnePage", 128, 16384, 4096 * 4 + 100,
                     "error=101 Disk full file=old entries=Tarnovex.ini,filler"},
        FullDiskCase{"EnoughRoom", 64, 16384, 2000, "error=none file=new entries=Tarnovex.ini,filler"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- unwritable

enum class Lock { ReadOnlyMount, ImmutableFolder, ImmutableFile };

struct UnwritableCase {
    const char* name;
    Lock lock;
};

// Runs `fn` while `folder` (or its settings file) cannot be written.
IsolatedRun RunLocked(Lock lock, const std::string& folder, const std::function<std::string()>& fn)
{
    if (lock == Lock::ReadOnlyMount) return RunWithReadOnlyFolder(folder, fn);
    ImmutableFlag flag(lock == Lock::ImmutableFolder ? folder : folder + "Tarnovex.ini");
    if (!flag.active()) return {false, flag.error(), {}};
    return {true, {}, fn()};
}

class UnwritableTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTest, SavingIsSilentAndChangesNothing)
{
    TempFolder folder;
    const AppState old = OldState(folder.path());
    WriteSettings(old, 1, 2);
    const std::string oldBytes = *ReadFileBytes(folder.file("Tarnovex.ini"));

    const IsolatedRun run = RunLocked(GetParam().lock, folder.path(), [&] {
        return SaveAndDescribe(folder.path(), NewState(folder.path(), 500), oldBytes);
    });
    if (!run.permitted) GTEST_SKIP() << "cannot make a folder unwritable here: " << run.skipReason;
    EXPECT_EQ(run.output, "error=none file=old entries=Tarnovex.ini");
}

TEST_P(UnwritableTest, ReadingStillWorksAndLeftoversThatCannotGoAreNoError)
{
    TempFolder folder;
    WriteSettings(OldState(folder.path()), 1, 2);
    WriteFileBytes(folder.file("Tarnovex.ini.tmp-q1w2e3"), "partial");

    const IsolatedRun run = RunLocked(GetParam().lock, folder.path(), [&] {
        AppState state = StartState();
        state.AppFolder = folder.qpath();
        RecordingTarget target;
        try {
            ReadSettings(state, target);
        } catch (const std::exception& e) {
            return std::string("error: ") + e.what();
        }
        return target.calls + state.WatchNames[0] + " entries=" + Join(FolderEntries(folder.path()));
    });
    if (!run.permitted) GTEST_SKIP() << "cannot make a folder unwritable here: " << run.skipReason;
    const std::string remaining = GetParam().lock == Lock::ImmutableFile ? "Tarnovex.ini"
                                                                         : "Tarnovex.ini,Tarnovex.ini.tmp-q1w2e3";
    EXPECT_EQ(run.output, "move(1,2) select(0) Ancienne valeur entries=" + remaining);
}

INSTANTIATE_TEST_SUITE_P(Locks, UnwritableTest,
                         testing::Values(UnwritableCase{"ReadOnlyBindMount", Lock::ReadOnlyMount},
                                         UnwritableCase{"ImmutableFolder", Lock::ImmutableFolder},
                                         UnwritableCase{"ImmutableFile", Lock::ImmutableFile}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- the settings folder

struct AppFolderCase {
    const char* name;
    Lock lock;
    bool withIni;
    bool expectExecutableFolder;
};

class FindAppFolderTest : public testing::TestWithParam<AppFolderCase> {};

TEST_P(FindAppFolderTest, FallsBackToTheUsersConfigurationOnlyWhenItMust)
{
    TempFolder executable;
    TempFolder home;
    if (GetParam().withIni) WriteFileBytes(executable.file("Tarnovex.ini"), "");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", (home.path() + "config").c_str(), 1);

    const IsolatedRun run = RunLocked(GetParam().lock, executable.path(), [&] {
        const QString found = FindAppFolder(executable.qpath());
        const bool exists = QFileInfo(found).isDir();
        return found.toStdString() + (exists ? " exists" : " missing");
    });
    saved ? ::setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    if (!run.permitted) GTEST_SKIP() << "cannot make a folder unwritable here: " << run.skipReason;

    const std::string expected =
        GetParam().expectExecutableFolder ? executable.path() : home.path() + "config/Tarnovex/";
    EXPECT_EQ(run.output, expected + " exists");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FindAppFolderTest,
    testing::Values(AppFolderCase{"ReadOnlyMountWithSettings", Lock::ReadOnlyMount, true, true},
                    AppFolderCase{"ReadOnlyMountWithoutSettings", Lock::ReadOnlyMount, false, false},
                    AppFolderCase{"ImmutableFolderWithSettings", Lock::ImmutableFolder, true, true},
                    AppFolderCase{"ImmutableFolderWithoutSettings", Lock::ImmutableFolder, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- killed while saving

// A process saving in a loop is killed at random moments; after each kill the
// file on disk is one of the two states whole, and the next start clears what
// the interrupted save left and reads it.
TEST(KilledWhileSaving, TheFileIsAlwaysOneWholeSave)
{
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
        ASSERT_TRUE(*now == bytesA || *now == bytesB) << "round " << round << ": a cut file of " << now->size()
                                                      << " bytes";
        interrupted += FolderEntries(folder.path()).size() > 1;

        AppState read = StartState();
        read.AppFolder = folder.qpath();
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

} // namespace
