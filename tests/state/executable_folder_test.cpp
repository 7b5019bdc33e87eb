// The program's folder is found as bytes from the system, so that a folder
// whose name is not UTF-8 is the one used, and a folder that cannot be found
// sends the settings to the user's configuration folder, never to "/".
#include "state/settings_file.h"
#include "tests/state/state_test_util.h"
#include "tests/support/fs_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

using namespace tarnovex;
using namespace tsupport;

namespace {

// Runs `program` with `name` as its argument and the given environment; its
// exit status and what it printed.
std::string RunProgram(const std::string& program, const std::string& name, const std::vector<std::string>& env) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(name.c_str()), nullptr};
  std::vector<char*> envp;
  for (const std::string& variable : env) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return std::string("cannot start: ") + std::strerror(spawned);
  }
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    printed.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return "status=" + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n" + printed;
}

// A copy of the probe program in `folder`, as an installed program would be.
std::string CopyProbeInto(const std::string& folder) {
  const std::string copy = folder + "tarnovex-probe";
  WriteFileBytes(copy, ReadFileBytes(TARNOVEX_PLACE_PROBE).value_or(""));
  ::chmod(copy.c_str(), 0755);
  return copy;
}

struct FolderNameCase {
  const char* name;
  const char* folderName;  // bytes
};

class ExecutableFolderTest : public testing::TestWithParam<FolderNameCase> {};

TEST_P(ExecutableFolderTest, AFolderNamedInAnyBytesIsTheOneUsed) {
  TempFolder root;
  const std::string folder = root.path() + GetParam().folderName + "/";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string program = CopyProbeInto(folder);
  struct stat rootSettings {};
  const bool rootHadSettings = ::stat("/Tarnovex.ini", &rootSettings) == 0;

  const std::string printed =
      RunProgram(program, "Nom", {"HOME=" + root.path() + "home", "XDG_CONFIG_HOME=" + root.path() + "config"});

  EXPECT_EQ(printed, "status=0\nexecutable=" + folder + "\napp=" + folder + "\n");
  AppState saved = StartState();
  saved.AppFolder = folder;
  RecordingTarget target;
  ReadSettings(saved, target);
  EXPECT_EQ(saved.WatchNames[0], "Nom");
  EXPECT_EQ(FolderEntries(root.path()), std::vector<std::string>{GetParam().folderName});
  if (!rootHadSettings) {
    EXPECT_NE(::access("/Tarnovex.ini", F_OK), 0) << "a settings file appeared in /";
  }
}

INSTANTIATE_TEST_SUITE_P(Names,
                         ExecutableFolderTest,
                         testing::Values(FolderNameCase{"Latin1", "caf\xe9"},
                                         FolderNameCase{"InvalidUtf8", "\xff\xfe dossier \xc3("},
                                         FolderNameCase{"Utf8", "caf\xc3\xa9"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Without /proc the program cannot learn its folder: the settings then live in
// the user's configuration folder.
TEST(ExecutableFolder, NotFoundGivesTheUsersConfigurationFolder) {
  TempFolder root;
  const std::string folder = root.path() + "app/";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string program = CopyProbeInto(folder);
  const IsolatedRun run = RunInPrivateMounts([&] {
    if (::mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=16k") != 0) {
      return std::string("cannot hide /proc: ") + std::strerror(errno);
    }
    return RunProgram(
        program, "Sans proc", {"HOME=" + root.path() + "home", "XDG_CONFIG_HOME=" + root.path() + "config"});
  });
  if (!run.permitted) GTEST_SKIP() << "needs a private mount namespace to hide /proc: " << run.skipReason;

  EXPECT_EQ(run.output, "status=0\nexecutable=\napp=" + root.path() + "config/Tarnovex/\n");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"tarnovex-probe"});
  EXPECT_EQ(FolderEntries(root.path() + "config/Tarnovex"), std::vector<std::string>{"Tarnovex.ini"});
}

}  // namespace
