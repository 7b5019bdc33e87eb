/*
 * Tests the reading and saving of the settings file against real temporary folders: round trips,
 * replacement that keeps modes and links, refused targets, removal of leftover temporary saves,
 * the choice of the settings folder, bounded reading of huge files, presets and the .bak copy of a
 * file read in part. Most tests follow a start and a close: ReadSettings fills an AppState and
 * reports window calls to a RecordingTarget, ReplayToggles follows, then WriteSettings saves with
 * two numbers that a later read gives back as move(x,y). Results are checked through the raw
 * bytes, FormatSettings of the expected state and the names left in the folder.
 */
#include "state/settings_file.h"
#include "tests/state/state_test_util.h"
#include "tests/support/fs_fixtures.h"
#include "tests/support/settings_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

using namespace tarnovex;

namespace {

using tsupport::FolderEntries;
using tsupport::ReadFileBytes;
using tsupport::TempFolder;
using tsupport::WriteFileBytes;

// Each test gets its own empty TempFolder, so no file from another test can be read as a leftover
// or a preset.
class SettingsFileTest : public testing::Test {
 protected:
  TempFolder folder;
  AppState state = StartState();
  // Collects each call the reader makes as text such as "move(10,20) select(1) ", every call
  // followed by a space; it stays empty when nothing was applied.
  RecordingTarget target;

  // path() ends in a separator, so AppFolder and names appended to it form file paths directly.
  void SetUp() override { state.AppFolder = folder.path(); }
  std::string IniPath() const { return folder.file("Tarnovex.ini"); }
};

TEST_F(SettingsFileTest, AFirstStartThenCloseWritesTheExampleFile) {
  // No file exists yet, so reading must apply nothing, which the empty call string below confirms.
  ReadSettings(state, target);
  ReplayToggles(state);
  WriteSettings(state, 288, 153);

  EXPECT_EQ(target.calls, "");
  EXPECT_EQ(ReadFileBytes(IniPath()), FirstStartFile());
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"});
}

TEST_F(SettingsFileTest, AMissingFileChangesNothing) {
  // A field set before reading must survive, since a missing file is not an empty one.
  state.WatchNotes[3] = "kept";
  const std::string before = Summary(state);
  ReadSettings(state, target);
  EXPECT_EQ(Summary(state), before);
  EXPECT_EQ(target.calls, "");
}

TEST_F(SettingsFileTest, AFolderOrFifoOfThatNameIsSkippedAsUnreadable) {
  for (const char* kind : {"folder", "fifo"}) {
    SCOPED_TRACE(kind);
    // A fresh folder for each kind, so the folder made in the first pass does not block the mkfifo
    // in the second.
    TempFolder other;
    state.AppFolder = other.path();
    const std::string path = other.file("Tarnovex.ini");
    // A plain open of a FIFO for reading waits for a writer, so a reader that did not skip this
    // name would hang here instead of failing.
    ASSERT_EQ(std::string(kind) == "folder" ? ::mkdir(path.c_str(), 0755) : ::mkfifo(path.c_str(), 0644), 0);
    const std::string before = Summary(state);
    ReadSettings(state, target);
    EXPECT_EQ(Summary(state), before);
    EXPECT_EQ(target.calls, "");
  }
}

TEST_F(SettingsFileTest, WrittenFileReadsBackWithTheSameStateAndPlace) {
  state.StayOnTop = true;
  state.EurosToFrancs = false;
  state.MethodIndex = 1;
  state.Row3Unit = 2;
  state.WatchCodes = {12000, -1, 0, 0, 0, 0, 0, 0, 0, 120500};
  // Bytes 0xE9 here and a run of 500 bytes 0x80 below check that names and notes go through
  // unchanged, together with a negative first save number.
  state.WatchNames[0] = "Soci\xe9t\xe9 G\xe9n\xe9rale";
  state.WatchNotes[9] = std::string(500, '\x80');
  WriteSettings(state, -100, 2000);

  AppState back = StartState();
  back.AppFolder = state.AppFolder;
  ReadSettings(back, target);
  ReplayToggles(back);
  EXPECT_EQ(Summary(back), Summary(state));
  // select(1) comes back from the MethodIndex of 1 set above; the two save numbers return as the
  // move call.
  EXPECT_EQ(target.calls, "move(-100,2000) select(1) ");
}

TEST_F(SettingsFileTest, ASecondWriteReplacesTheFirstWhole) {
  // Ten notes of 1000 bytes make the first file much longer than the second, so any tail of it
  // left after the second save would break the byte comparison.
  state.WatchNotes.fill(std::string(1000, 'x'));
  WriteSettings(state, 1, 1);
  state.WatchNotes.fill("");
  WriteSettings(state, 2, 2);

  AppState expected = state;
  EXPECT_EQ(ReadFileBytes(IniPath()), FormatSettings(expected, 2, 2));
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"});
}

TEST_F(SettingsFileTest, ReplacingKeepsTheFilesPermissions) {
  WriteFileBytes(IniPath(), "old");
  // 0640 differs from what a new file gets under the usual umask, so keeping it is visible.
  ASSERT_EQ(::chmod(IniPath().c_str(), 0640), 0);
  WriteSettings(state, 0, 0);
  struct stat info {};
  ASSERT_EQ(::stat(IniPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SettingsFileTest, ANewFileGetsTheUsualPermissions) {
  // umask returns the mask in force, which is put back right after the save; under 022 a file
  // created with 0666 ends as 0644.
  const mode_t mask = ::umask(022);
  WriteSettings(state, 0, 0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(IniPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// The user has a watchlist to lose: a save that cannot happen says so.
TEST_F(SettingsFileTest, AFolderThatDoesNotExistIsReported) {
  // The folder is named but never made; the save must report it rather than create it.
  state.AppFolder = folder.path() + "missing/";
  state.WatchNames[0] = "perdu";
  try {
    WriteSettings(state, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  // Not even the missing folder is created in the parent.
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{});
}

TEST_F(SettingsFileTest, ABadNumberLineIsReportedAndTheFileLeftAlone) {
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
  // A failed read leaves the file byte for byte as it was.
  EXPECT_EQ(ReadFileBytes(IniPath()), file);
}

// ---------------------------------------------------------------- links, locks and devices

std::string LinkTarget(const std::string& path) {
  // readlink writes no terminating zero and returns the length, so the text is cut at n; a path
  // that is no link gives "(no link)", which never equals a link text used here.
  std::string to(4096, '\0');
  const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
  return n < 0 ? "(no link)" : to.substr(0, static_cast<std::size_t>(n));
}

struct LinkCase {
  const char* name;
  const char* linkTo;    // the link's text; "@" stands for the temporary folder
  const char* realFile;  // where the settings end up, relative to the temporary folder
  bool targetExists;
};

class SymbolicLinkTest : public testing::TestWithParam<LinkCase> {};

// A settings file kept elsewhere through a link stays linked: the save lands
// in the file the link leads to, atomically, and the link is left as it was.
TEST_P(SymbolicLinkTest, TheSaveReplacesTheTargetAndKeepsTheLink) {
  const LinkCase& c = GetParam();
  TempFolder root;
  ASSERT_EQ(::mkdir(root.file("app").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(root.file("real").c_str(), 0755), 0);
  std::string linkTo = c.linkTo;
  // The temporary folder's path ends in a separator, so "@real/settings.ini" becomes an absolute
  // path to the same file the relative cases reach.
  if (linkTo.front() == '@') linkTo = root.path() + linkTo.substr(1);
  if (c.targetExists) {
    WriteFileBytes(root.file(c.realFile), "old");
    // 0604 is a mode no new file gets by default, so the check below shows the save kept the
    // target's mode.
    ASSERT_EQ(::chmod(root.file(c.realFile).c_str(), 0604), 0);
  }
  // Used only by ThroughASecondLink: app/Tarnovex.ini leads to ../step.ini, which leads on to
  // real/step.ini; each link text resolves from the link's own folder.
  ASSERT_EQ(::symlink("real/step.ini", root.file("step.ini").c_str()), 0);
  ASSERT_EQ(::symlink(linkTo.c_str(), root.file("app/Tarnovex.ini").c_str()), 0);

  AppState state = StartState();
  state.AppFolder = root.path() + "app/";
  state.WatchNames[0] = "Lien";
  WriteSettings(state, 3, 4);

  // The name in the app folder must still be a link with its text unchanged, not a regular file
  // put in its place.
  EXPECT_EQ(LinkTarget(root.file("app/Tarnovex.ini")), linkTo);
  EXPECT_EQ(ReadFileBytes(root.file(c.realFile)), FormatSettings(state, 3, 4));
  struct stat info {};
  ASSERT_EQ(::stat(root.file(c.realFile).c_str(), &info), 0);
  if (c.targetExists) {
    EXPECT_EQ(info.st_mode & 07777, 0604u);
  }
  // No temporary file is left beside the link.
  EXPECT_EQ(FolderEntries(root.path() + "app"), std::vector<std::string>{"Tarnovex.ini"});

  AppState back = StartState();
  back.AppFolder = state.AppFolder;
  RecordingTarget target;
  ReadSettings(back, target);
  EXPECT_EQ(back.WatchNames[0], "Lien");
}

INSTANTIATE_TEST_SUITE_P(Links,
                         SymbolicLinkTest,
                         testing::Values(LinkCase{"Relative", "../real/settings.ini", "real/settings.ini", true},
                                         LinkCase{"Absolute", "@real/settings.ini", "real/settings.ini", true},
                                         LinkCase{"ThroughASecondLink", "../step.ini", "real/step.ini", true},
                                         LinkCase{
                                             "ToAFileNotYetThere", "../real/settings.ini", "real/settings.ini", false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct UnsavableCase {
  const char* name;
  std::function<void(const std::string& folder)> make;  // makes folder + "Tarnovex.ini"
  const char* error;
};

class UnsavableLinkTest : public testing::TestWithParam<UnsavableCase> {};

// A link that leads nowhere a file can be saved says so, and nothing it leads
// to is replaced.
TEST_P(UnsavableLinkTest, IsReportedAndChangesNothing) {
  TempFolder folder;
  // An ASSERT inside the make lambdas returns only from the lambda, so a failed setup is recorded
  // but the test goes on.
  GetParam().make(folder.path());
  const std::vector<std::string> before = FolderEntries(folder.path());
  AppState state = StartState();
  state.AppFolder = folder.path();
  try {
    WriteSettings(state, 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_STREQ(e.what(), GetParam().error);
  }
  // Nothing is added or removed where the link sits.
  EXPECT_EQ(FolderEntries(folder.path()), before);
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  // /dev/null must still be a character device, so the save through the ToADevice link replaced
  // nothing.
  EXPECT_TRUE(S_ISCHR(null.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Links,
    UnsavableLinkTest,
    testing::Values(UnsavableCase{"Loop",
                                  [](const std::string& folder) {
                                    // Two links naming each other cannot be resolved, which the
                                    // save reports as "Invalid filename".
                                    ASSERT_EQ(::symlink("other", (folder + "Tarnovex.ini").c_str()), 0);
                                    ASSERT_EQ(::symlink("Tarnovex.ini", (folder + "other").c_str()), 0);
                                  },
                                  "Invalid filename"},
                    UnsavableCase{"ToADevice",
                                  [](const std::string& folder) {
                                    ASSERT_EQ(::symlink("/dev/null", (folder + "Tarnovex.ini").c_str()), 0);
                                  },
                                  "File access denied"},
                    UnsavableCase{"ToAFolder",
                                  [](const std::string& folder) {
                                    ASSERT_EQ(::mkdir((folder + "dir").c_str(), 0755), 0);
                                    ASSERT_EQ(::symlink("dir", (folder + "Tarnovex.ini").c_str()), 0);
                                  },
                                  "File access denied"}),
    [](const auto& row) { return std::string(row.param.name); });

// A file without any write bit is the user's way to freeze the settings: no
// save touches it, root's included, and none reports it.
TEST_F(SettingsFileTest, AFileWithoutWriteBitsIsLeftAsItIsWithoutAWord) {
  WriteFileBytes(IniPath(), "frozen");
  ASSERT_EQ(::chmod(IniPath().c_str(), 0444), 0);
  state.WatchNames[0] = "change";
  // Neither an exception nor a change: the content stays "frozen" and no temporary file remains.
  EXPECT_NO_THROW(WriteSettings(state, 0, 0));
  EXPECT_EQ(ReadFileBytes(IniPath()), "frozen");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"});
}

// A device of that name is replaced by a file of the usual mode, not of the
// device's (a world-writable 0666 for most).
TEST_F(SettingsFileTest, ADeviceOfThatNameGivesANewFileOfTheUsualMode) {
  // Making a device node needs privilege; without it the test is skipped rather than failed.
  if (::mknod(IniPath().c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (needs root): " << std::strerror(errno);
  }
  const mode_t mask = ::umask(022);
  WriteSettings(state, 0, 0);
  ::umask(mask);
  struct stat info {};
  // lstat looks at the name itself, so a device or link still in place would fail S_ISREG.
  ASSERT_EQ(::lstat(IniPath().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(ReadFileBytes(IniPath()), FormatSettings(state, 0, 0));
}

// ---------------------------------------------------------------- leftovers

struct LeftoverCase {
  const char* name;
  // Created as empty files before the start.
  std::vector<std::string> present;
  // Expected names after the start, in byte order: uppercase before lowercase, "bak" before
  // "tmp-".
  std::vector<std::string> remaining;
};

class LeftoverSavesTest : public testing::TestWithParam<LeftoverCase> {};

// What an interrupted save leaves goes at the next start; nothing else does.
TEST_P(LeftoverSavesTest, StartRemovesOnlyTemporarySaves) {
  TempFolder folder;
  // Every name is made as an empty regular file, so only the name decides what goes.
  for (const std::string& name : GetParam().present) WriteFileBytes(folder.file(name), "");
  AppState state = StartState();
  state.AppFolder = folder.path();
  RecordingTarget target;
  // The start, through ReadSettings, is what removes leftovers; no save follows.
  ReadSettings(state, target);
  EXPECT_EQ(FolderEntries(folder.path()), GetParam().remaining);
}

// The cases show the pattern: "Tarnovex.ini.tmp-" followed by exactly six ASCII letters or digits
// goes, while an empty, five or seven character suffix, a dot, a space, a non-ASCII byte or
// another case stays; the literal is split after the second \xe9 because a hex escape would
// otherwise swallow the digits 123.
INSTANTIATE_TEST_SUITE_P(
    Folders,
    LeftoverSavesTest,
    testing::Values(LeftoverCase{"NoneLeft", {"Tarnovex.ini"}, {"Tarnovex.ini"}},
                    LeftoverCase{"OneLeftBesideTheFile", {"Tarnovex.ini", "Tarnovex.ini.tmp-a1B2c3"}, {"Tarnovex.ini"}},
                    LeftoverCase{"SeveralAndNoFile", {"Tarnovex.ini.tmp-000000", "Tarnovex.ini.tmp-zzzzzz"}, {}},
                    LeftoverCase{"LookAlikesStay",
                                 {"Tarnovex.ini.tmp-",
                                  "Tarnovex.ini.tmp-1234567",
                                  "Tarnovex.ini.tmp-12345",
                                  "other.tmp-123456",
                                  "tarnovex.ini.tmp-123456",
                                  "Tarnovex.ini.bak",
                                  "Tarnovex.ini.tmp-ab.def",
                                  "Tarnovex.ini.tmp-my ini",
                                  "Tarnovex.ini.tmp-\xe9t\xe9"
                                  "123"},
                                 {"Tarnovex.ini.bak",
                                  "Tarnovex.ini.tmp-",
                                  "Tarnovex.ini.tmp-12345",
                                  "Tarnovex.ini.tmp-1234567",
                                  "Tarnovex.ini.tmp-ab.def",
                                  "Tarnovex.ini.tmp-my ini",
                                  "Tarnovex.ini.tmp-\xe9t\xe9"
                                  "123",
                                  "other.tmp-123456",
                                  "tarnovex.ini.tmp-123456"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A name of the pattern that is no regular file, or one that a save in
// progress holds locked, is not a leftover.
TEST(RemoveLeftoverSaves, LeavesLinksFoldersAndLockedFiles) {
  TempFolder folder;
  WriteFileBytes(folder.file("kept-target"), "user's own");
  // A link with a matching name leads to a user's file; removing leftovers must delete neither the
  // link nor its target.
  ASSERT_EQ(::symlink("kept-target", folder.file("Tarnovex.ini.tmp-link01").c_str()), 0);
  ASSERT_EQ(::mkdir(folder.file("Tarnovex.ini.tmp-dir001").c_str(), 0755), 0);
  WriteFileBytes(folder.file("Tarnovex.ini.tmp-locked"), "saving");
  WriteFileBytes(folder.file("Tarnovex.ini.tmp-old001"), "interrupted");
  // flock locks belong to the open file description, so a lock held through this separate open
  // blocks another open's lock even within one process, as a saver's lock would.
  const int held = ::open(folder.file("Tarnovex.ini.tmp-locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  // Only old001 goes: the folder, the link and the locked file all stay, so the count is 1.
  EXPECT_EQ(RemoveLeftoverSaves(folder.path()), 1);
  EXPECT_EQ(FolderEntries(folder.path()),
            (std::vector<std::string>{
                "Tarnovex.ini.tmp-dir001", "Tarnovex.ini.tmp-link01", "Tarnovex.ini.tmp-locked", "kept-target"}));
  ::close(held);
  // Once closed, the lock is gone and the same file now counts as a leftover, so this second call
  // removes it.
  EXPECT_EQ(RemoveLeftoverSaves(folder.path()), 1);
  EXPECT_EQ(ReadFileBytes(folder.file("kept-target")), "user's own");
}

TEST(RemoveLeftoverSaves, CountsWhatItRemoved) {
  TempFolder folder;
  WriteFileBytes(folder.file("Tarnovex.ini.tmp-aaaaaa"), "");
  WriteFileBytes(folder.file("Tarnovex.ini.tmp-bbbbbb"), "");
  // Two removed, then none are left, so a second pass counts 0.
  EXPECT_EQ(RemoveLeftoverSaves(folder.path()), 2);
  EXPECT_EQ(RemoveLeftoverSaves(folder.path()), 0);
}

TEST(FindAppFolder, AWritableExecutableFolderIsUsedWithItsSeparator) {
  TempFolder folder;
  // The same path without its final separator; both forms must give the folder with one separator.
  const std::string bare = folder.path().substr(0, folder.path().size() - 1);
  EXPECT_EQ(FindAppFolder(bare), folder.path());
  EXPECT_EQ(FindAppFolder(folder.path()), folder.path());
}

// An executable whose folder could not be found must not make the program
// read and write "/Tarnovex.ini".
TEST(FindAppFolder, NoExecutableFolderGivesTheUsersConfiguration) {
  TempFolder home;
  const tsupport::ScopedEnv config("XDG_CONFIG_HOME", home.path() + "cfg");
  // An empty executable path has no folder, so the user's configuration folder under
  // XDG_CONFIG_HOME is used and made.
  EXPECT_EQ(FindAppFolder(""), home.path() + "cfg/Tarnovex/");
  struct stat info {};
  ASSERT_EQ(::stat((home.path() + "cfg/Tarnovex").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // Created for the user alone, with mode 0700.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// An installed copy, with a preset beside it, in a tree such as /usr/bin and
// /usr/share/applications; the folders under `prefix` and the files in them.
struct InstalledTreeCase {
  const char* name;
  // Paths relative to prefix; every folder on the way is made before the empty file.
  std::vector<std::string> files;
  // Whether the copy is expected to save to the user's configuration instead of bin/.
  bool userConfiguration;
};

class InstalledCopyTest : public testing::TestWithParam<InstalledTreeCase> {};

// A copy installed for every user reads the preset beside it but saves to the
// user's folder, even when it may create files in its own (root in /usr/bin).
TEST_P(InstalledCopyTest, SavesToTheUsersFolderOnlyBesideItsDesktopEntry) {
  TempFolder prefix;
  TempFolder home;
  const tsupport::ScopedEnv config("XDG_CONFIG_HOME", home.path() + "cfg");
  for (const std::string& file : GetParam().files) {
    const std::string path = prefix.path() + file;
    // Starting at index 1 skips the leading '/', so each later '/' marks a parent to create; mkdir
    // results are ignored, so folders that already exist are no error.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      ::mkdir(path.substr(0, slash).c_str(), 0755);
    }
    WriteFileBytes(path, "");
  }
  const std::string program = prefix.path() + "bin/";
  ::mkdir(program.c_str(), 0755);
  // Seven header lines and the first code, 42; nine more zeros complete ten codes and twenty empty
  // lines give the names and notes, 37 lines in all.
  std::vector<std::string> preset{"10", "20", "FALSE", "FALSE", "0", "1", "1", "42"};
  preset.insert(preset.end(), 9, "0");
  preset.insert(preset.end(), 20, "");
  WriteFileBytes(program + "Tarnovex.ini", CrLfLines(preset));

  AppState state = StartState();
  state.AppFolder = FindAppFolder(program);
  // Only a desktop entry with the program's id in prefix/share/applications, beside bin/, sends
  // the save to the user's folder.
  EXPECT_EQ(state.AppFolder, GetParam().userConfiguration ? home.path() + "cfg/Tarnovex/" : program);
  RecordingTarget target;
  // The third argument names the folder whose file serves as preset; in the user case the 42 comes
  // from it, otherwise from the settings file itself, which is the same file.
  ReadSettings(state, target, program);
  EXPECT_EQ(state.WatchCodes[0], 42);
  state.WatchCodes[0] = 7;
  WriteSettings(state, 10, 20);

  // The eighth line holds WatchCodes[0], so it must read 7 where the save went.
  EXPECT_EQ(tsupport::Line(ReadFileBytes(state.AppFolder + "Tarnovex.ini").value_or(""), 8), "7");
  if (GetParam().userConfiguration) {
    // In the user case the preset in bin/ must stay as written.
    EXPECT_EQ(ReadFileBytes(program + "Tarnovex.ini"), CrLfLines(preset));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trees,
    InstalledCopyTest,
    testing::Values(
        InstalledTreeCase{"DesktopEntryBeside", {"share/applications/" TARNOVEX_DESKTOP_ID ".desktop"}, true},
        InstalledTreeCase{"NoShareFolder", {}, false},
        InstalledTreeCase{"AnotherProgramsEntry", {"share/applications/org.example.Other.desktop"}, false},
        InstalledTreeCase{
            "EntryInsideTheProgramsFolder", {"bin/share/applications/" TARNOVEX_DESKTOP_ID ".desktop"}, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct ConfigCase {
  const char* name;
  std::optional<std::string> xdgConfigHome;  // relative to the temporary home when not absolute
  const char* expected;                      // relative to the temporary home
};

class UserConfigFolderTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(UserConfigFolderTest, FollowsTheXdgRules) {
  TempFolder home;
  const tsupport::ScopedEnv homeVariable("HOME", home.path() + "h");
  std::optional<std::string> value = GetParam().xdgConfigHome;
  // rfind at position 0 tests a prefix; "HOME/xdg" becomes the temporary home plus "xdg", an
  // absolute path, since the home's path ends in a separator.
  if (value && value->rfind("HOME/", 0) == 0) value = home.path() + value->substr(5);
  const tsupport::ScopedEnv config("XDG_CONFIG_HOME", value);
  // Unset, empty or relative values fall back to HOME plus .config, and a trailing separator in
  // the value is not doubled.
  EXPECT_EQ(UserConfigFolder(), home.path() + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Variables,
                         UserConfigFolderTest,
                         testing::Values(ConfigCase{"Unset", std::nullopt, "h/.config/Tarnovex/"},
                                         ConfigCase{"Absolute", "HOME/xdg", "xdg/Tarnovex/"},
                                         ConfigCase{"AbsoluteWithSeparator", "HOME/xdg/", "xdg/Tarnovex/"},
                                         ConfigCase{"EmptyIsUnset", "", "h/.config/Tarnovex/"},
                                         ConfigCase{"RelativeIsIgnored", "relative/cfg", "h/.config/Tarnovex/"}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- huge files

// A file the program wrote, then grown by hand or by a tool.
std::string ProgramFile() {
  // Row 9 is filled so the last of the 37 lines hold text, which a reader stopping too early would
  // miss.
  AppState state = StartState();
  state.StayOnTop = true;
  state.WatchCodes[9] = 120500;
  state.WatchNames[9] = "Dernier";
  state.WatchNotes[9] = "derni\xe8re note";
  return FormatSettings(state, 40, 50);
}

struct HugeCase {
  const char* name;
  std::string start;         // the bytes written at the start of the file
  std::uint64_t sparseSize;  // the size the file is then given by truncation, or 0
  std::size_t writtenTail;   // bytes of text written after `start`, or 0
  const char* calls;
};

class HugeFileTest : public testing::TestWithParam<HugeCase> {};

// Start-up reads what the 37 lines need and no more: a file of a gigabyte,
// with or without its holes, costs what a small one does.
TEST_P(HugeFileTest, TheReaderStopsAfterWhatTheLinesNeed) {
  const HugeCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.file("Tarnovex.ini");
  // The text is written first; truncate then lengthens the file with a hole that reads as zero
  // bytes.
  WriteFileBytes(path, c.start + std::string(c.writtenTail, 'z'));
  if (c.sparseSize > 0) {
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.sparseSize)), 0);
  }

  AppState state = StartState();
  state.AppFolder = folder.path();
  RecordingTarget target;
  // Counts the bytes this process has read so far; the difference around ReadSettings is what the
  // read cost.
  const std::optional<std::uint64_t> before = tsupport::BytesReadSoFar();
  if (!before) GTEST_SKIP() << "this system does not count the bytes a process reads (/proc/self/io)";
  ReadSettings(state, target);
  const std::uint64_t read = *tsupport::BytesReadSoFar() - *before;

  EXPECT_EQ(target.calls, c.calls);
  // The reader takes the file in pieces of 64 KiB.
  EXPECT_LE(read, c.start.size() + 2 * 65536) << "bytes read";
  // Kept in the test report so the cost can be compared between runs.
  RecordProperty("bytes_read", std::to_string(read));
}

// 2^30 bytes, 1073741824.
constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;

// With the bound above, AllHole may read at most 131072 of its 1073741824 bytes;
// ProgramFileThenTextOfEightMegabytes puts 8 << 20, 8388608, real bytes after the 37 lines.
INSTANTIATE_TEST_SUITE_P(
    Files,
    HugeFileTest,
    testing::Values(HugeCase{"AllHole", "", kGigabyte, 0, "move(0,0) select(0) "},
                    HugeCase{"ProgramFileThenHole", ProgramFile(), kGigabyte, 0, "move(40,50) select(0) "},
                    HugeCase{"BlankLinesThenHole", "\r\n\r\n  \r\n", kGigabyte, 0, "move(0,0) select(0) "},
                    HugeCase{
                        "ProgramFileThenTextOfEightMegabytes", ProgramFile(), 0, 8 << 20, "move(40,50) select(0) "}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- presets

// With no file of their own yet, users start from the one the program's folder
// ships; the save goes to their folder, the program's file stays as it is.
TEST(Presets, AreReadWhenTheUserHasNoFileAndNeverWritten) {
  TempFolder program;
  TempFolder user;
  AppState preset = StartState();
  preset.WatchCodes[0] = 12000;
  preset.WatchNames[0] = "Preset";
  const std::string presetBytes = FormatSettings(preset, 7, 8);
  WriteFileBytes(program.file("Tarnovex.ini"), presetBytes);

  AppState state = StartState();
  state.AppFolder = user.path();
  RecordingTarget target;
  // The user's folder is empty, so the program folder's file is read; its 7 and 8 come back as the
  // move call.
  ReadSettings(state, target, program.path());
  EXPECT_EQ(target.calls, "move(7,8) select(0) ");
  EXPECT_EQ(state.WatchNames[0], "Preset");

  ReplayToggles(state);
  state.WatchNames[0] = "Mine";
  WriteSettings(state, 9, 9);
  // The preset is left byte for byte and nothing else appears in the program folder.
  EXPECT_EQ(ReadFileBytes(program.file("Tarnovex.ini")), presetBytes);
  EXPECT_EQ(FolderEntries(program.path()), std::vector<std::string>{"Tarnovex.ini"});

  AppState again = StartState();
  again.AppFolder = user.path();
  RecordingTarget againTarget;
  // Now the user's own file exists and wins over the preset: move(9,9) and "Mine".
  ReadSettings(again, againTarget, program.path());
  EXPECT_EQ(againTarget.calls, "move(9,9) select(0) ");
  EXPECT_EQ(again.WatchNames[0], "Mine");
}

// ---------------------------------------------------------------- files read in part

struct PartCase {
  const char* name;
  std::string file;
  bool readWhole;
  const char* firstName;  // WatchNames[0] after reading
};

class PartlyReadFileTest : public testing::TestWithParam<PartCase> {};

// Seven header lines, ten codes 0 to 9, ten names and ten notes: the 37 lines, each ended by eol.
std::string TenNamesFile(const std::string& eol) {
  std::string out;
  for (const char* line : {"10", "20", "FALSE", "FALSE", "0", "1", "1"}) out += line + eol;
  for (int row = 0; row < 10; ++row) out += std::to_string(row) + eol;
  for (int row = 0; row < 10; ++row) out += "Valeur " + std::to_string(row) + eol;
  for (int row = 0; row < 10; ++row) out += "note " + std::to_string(row) + eol;
  return out;
}

std::string Utf16(const std::string& ascii) {
  // FF FE is the little-endian UTF-16 byte order mark; each ASCII byte is then followed by a zero
  // byte.
  std::string out = "\xFF\xFE";
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// What the reader did not understand is kept beside the file by the first save
// after it, so that the names and notes can be recovered by hand; a file read
// whole needs no copy.
TEST_P(PartlyReadFileTest, TheFirstSaveKeepsTheOriginalBesideIt) {
  const PartCase& c = GetParam();
  TempFolder folder;
  WriteFileBytes(folder.file("Tarnovex.ini"), c.file);

  AppState state = StartState();
  state.AppFolder = folder.path();
  RecordingTarget target;
  bool whole = true;
  try {
    // A SettingsError from the read marks the file as read in part.
    ReadSettings(state, target);
  } catch (const SettingsError& e) {
    whole = false;
    EXPECT_EQ(e.code(), kInvalidNumericInput);
  }
  EXPECT_EQ(whole, c.readWhole);
  // A file read in part stops before the names, so WatchNames[0] stays empty in those cases.
  EXPECT_EQ(state.WatchNames[0], c.firstName);
  ReplayToggles(state);

  WriteSettings(state, 1, 1);
  state.WatchNames[1] = "second save";
  // A second save must leave the .bak holding the original, not the output of the first save.
  WriteSettings(state, 2, 2);

  EXPECT_EQ(ReadFileBytes(folder.file("Tarnovex.ini")), FormatSettings(state, 2, 2));
  if (c.readWhole) {
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Tarnovex.ini"});
  } else {
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"Tarnovex.ini", "Tarnovex.ini.bak"}));
    EXPECT_EQ(ReadFileBytes(folder.file("Tarnovex.ini.bak")), c.file);
  }
}

// In ALineAddedAmongTheCodes the CRLF before code 3 becomes CRLF, a text line, CRLF, so text sits
// where a number is read; Utf16 fails at its first line, which with its zero bytes is no number.
INSTANTIATE_TEST_SUITE_P(
    Files,
    PartlyReadFileTest,
    testing::Values(PartCase{"CrLf", TenNamesFile("\r\n"), true, "Valeur 0"},
                    PartCase{"BareLineFeeds", TenNamesFile("\n"), true, "Valeur 0"},
                    PartCase{"ByteOrderMark", "\xEF\xBB\xBF" + TenNamesFile("\r\n"), true, "Valeur 0"},
                    PartCase{"ByteOrderMarkAndLineFeeds", "\xEF\xBB\xBF" + TenNamesFile("\n"), true, "Valeur 0"},
                    PartCase{"Utf16", Utf16(TenNamesFile("\r\n")), false, ""},
                    PartCase{
                        "ALineAddedAmongTheCodes",
                        TenNamesFile("\r\n").replace(TenNamesFile("\r\n").find("\r\n3\r\n"), 2, "\r\nAir Liquide\r\n"),
                        false,
                        ""}),
    [](const auto& row) { return std::string(row.param.name); });

// A preset read in part is not the user's file: nothing is kept or written
// beside it.
TEST(PartlyReadFile, APresetIsNotCopied) {
  TempFolder program;
  TempFolder user;
  const std::string bad = CrLfLines({"1", "2", "TRUE", "TRUE", "x"});
  WriteFileBytes(program.file("Tarnovex.ini"), bad);
  AppState state = StartState();
  state.AppFolder = user.path();
  RecordingTarget target;
  // The fifth line "x" is no number, so reading throws.
  EXPECT_THROW(ReadSettings(state, target, program.path()), SettingsError);
  WriteSettings(state, 0, 0);
  EXPECT_EQ(FolderEntries(program.path()), std::vector<std::string>{"Tarnovex.ini"});
  // The save still goes to the user's folder, and no .bak appears in either folder.
  EXPECT_EQ(FolderEntries(user.path()), std::vector<std::string>{"Tarnovex.ini"});
}

}  // namespace
