#include "state/settings_file.h"
#include "tests/state/state_test_util.h"
#include "tests/support/fs_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnovex;

namespace {

using tsupport::FolderEntries;
using tsupport::ReadFileBytes;
using tsupport::TempFolder;
using tsupport::WriteFileBytes;

class SettingsFileTest : public testing::Test {
protected:
    TempFolder folder;
    AppState state = StartState();
    RecordingTarget target;

    void SetUp() override { state.AppFolder = folder.qpath(); }
    std::string IniPath() const { return folder.file("Tarnovex.ini"); }
};

TEST_F(SettingsFileTest, AFirstStartThenCloseWritesTheExampleFile)
{
    ReadSettings(state, target);
    ReplayToggles(state);
    WriteSettings(state, 288, 153);

    EXPECT_EQ(target.calls, "");
    EXPECT_EQ(ReadFileBytes(IniPath()), FirstStartFile());
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"});
}

TEST_F(SettingsFileTest, AMissingFileChangesNothing)
{
    state.WatchNotes[3] = "kept";
    const std::string before = Summary(state);
    ReadSettings(state, target);
    EXPECT_EQ(Summary(state), before);
    EXPECT_EQ(target.calls, "");
}

TEST_F(SettingsFileTest, AFolderOrFifoOfThatNameIsSkippedAsUnreadable)
{
    for (const char* kind : {"folder", "fifo"}) {
        SCOPED_TRACE(kind);
        TempFolder other;
        state.AppFolder = other.qpath();
        const std::string path = other.file("Tarnovex.ini");
        ASSERT_EQ(std::string(kind) == "folder" ? ::mkdir(path.c_str(), 0755) : ::mkfifo(path.c_str(), 0644), 0);
        const std::string before = Summary(state);
        ReadSettings(state, target);
        EXPECT_EQ(Summary(state), before);
        EXPECT_EQ(target.calls, "");
    }
}

TEST_F(SettingsFileTest, WrittenFileReadsBackWithTheSameStateAndPlace)
{
    state.StayOnTop = true;
    state.EurosToFrancs = false;
    state.MethodIndex = 1;
    state.Row3Unit = 2;
    state.WatchCodes = {12000, -1, 0, 0, 0, 0, 0, 0, 0, 120500};
    state.WatchNames[0] = "Soci\xe9t\xe9 G\xe9n\xe9rale";
    state.WatchNotes[9] = std::string(500, '\x80');
    WriteSettings(state, -100, 2000);

    AppState back = StartState();
    back.AppFolder = state.AppFolder;
    ReadSettings(back, target);
    ReplayToggles(back);
    EXPECT_EQ(Summary(back), Summary(state));
    EXPECT_EQ(target.calls, "move(-100,2000) select(1) ");
}

TEST_F(SettingsFileTest, ASecondWriteReplacesTheFirstWhole)
{
    state.WatchNotes.fill(std::string(1000, 'x'));
    WriteSettings(state, 1, 1);
    state.WatchNotes.fill("");
    WriteSettings(state, 2, 2);

    AppState expected = state;
    EXPECT_EQ(ReadFileBytes(IniPath()), FormatSettings(expected, 2, 2));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"});
}

TEST_F(SettingsFileTest, ReplacingKeepsTheFilesPermissions)
{
    WriteFileBytes(IniPath(), "old");
    ASSERT_EQ(::chmod(IniPath().c_str(), 0640), 0);
    WriteSettings(state, 0, 0);
    struct stat info {};
    ASSERT_EQ(::stat(IniPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SettingsFileTest, ANewFileGetsTheUsualPermissions)
{
    const mode_t mask = ::umask(022);
    WriteSettings(state, 0, 0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(IniPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(SettingsFileTest, AFolderThatDoesNotExistIsSilent)
{
    state.AppFolder = folder.qpath() + QStringLiteral("missing/");
    EXPECT_NO_THROW(WriteSettings(state, 0, 0));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{});
}

TEST_F(SettingsFileTest, ABadNumberLineIsReportedAndTheFileLeftAlone)
{
    const std::string file = CrLfLines({"10", "20", "TRUE", "FALSE", "1", "1", "0", "77", "7x7", "99"});
    WriteFileBytes(IniPath(), file);
    try {
        ReadSettings(state, target);
        ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.code(), 106);
        EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
    EXPECT_EQ(target.calls, "move(10,20) select(1) ");
    EXPECT_EQ(state.WatchCodes[0], 77);
    EXPECT_EQ(state.WatchCodes[1], 0);
    EXPECT_EQ(state.WatchCodes[2], 0);
    EXPECT_EQ(ReadFileBytes(IniPath()), file);
}

struct LeftoverCase {
    const char* name;
    std::vector<std::string> present;
    std::vector<std::string> remaining;
};

class LeftoverSavesTest : public testing::TestWithParam<LeftoverCase> {};

// What an interrupted save leaves goes at the next start; nothing else does.
TEST_P(LeftoverSavesTest, StartRemovesOnlyTemporarySaves)
{
    TempFolder folder;
    for (const std::string& name : GetParam().present) WriteFileBytes(folder.file(name), "");
    AppState state = StartState();
    state.AppFolder = folder.qpath();
    RecordingTarget target;
    ReadSettings(state, target);
    EXPECT_EQ(FolderEntries(folder.path()), GetParam().remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LeftoverSavesTest,
    testing::Values(
        LeftoverCase{"NoneLeft", {"Tarnovex.ini"}, {"Tarnovex.ini"}},
        LeftoverCase{"OneLeftBesideTheFile", {"Tarnovex.ini", "Tarnovex.ini.tmp-a1B2c3"}, {"Tarnovex.ini"}},
        LeftoverCase{"SeveralAndNoFile", {"Tarnovex.ini.tmp-000000", "Tarnovex.ini.tmp-zzzzzz"}, {}},
        LeftoverCase{"LookAlikesStay",
                     {"Tarnovex.ini.tmp-", "Tarnovex.ini.tmp-1234567", "Tarnovex.ini.tmp-12345", "other.tmp-123456",
                      "tarnovex.ini.tmp-123456", "Tarnovex.ini.bak"},
                     {"Tarnovex.ini.bak", "Tarnovex.ini.tmp-", "Tarnovex.ini.tmp-12345", "Tarnovex.ini.tmp-1234567",
                      "other.tmp-123456", "tarnovex.ini.tmp-123456"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RemoveLeftoverSaves, CountsWhatItRemoved)
{
    TempFolder folder;
    WriteFileBytes(folder.file("Tarnovex.ini.tmp-aaaaaa"), "");
    WriteFileBytes(folder.file("Tarnovex.ini.tmp-bbbbbb"), "");
    EXPECT_EQ(RemoveLeftoverSaves(folder.qpath()), 2);
    EXPECT_EQ(RemoveLeftoverSaves(folder.qpath()), 0);
}

TEST(FindAppFolder, AWritableExecutableFolderIsUsedWithItsSeparator)
{
    TempFolder folder;
    const std::string bare = folder.path().substr(0, folder.path().size() - 1);
    EXPECT_EQ(FindAppFolder(QString::fromStdString(bare)), folder.qpath());
    EXPECT_EQ(FindAppFolder(folder.qpath()), folder.qpath());
}

} // namespace
