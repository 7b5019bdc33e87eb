#pragma once

#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsupport {

// A fresh folder under the system's temporary folder, removed with all it
// holds (immutable flags cleared first) when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Both end with '/'.
  const std::string& path() const { return path_; }
  QString qpath() const { return QString::fromStdString(path_); }
  std::string file(std::string_view name) const { return path_ + std::string(name); }

 private:
  std::string path_;
};

std::optional<std::string> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::string_view bytes);  // throws on failure
std::vector<std::string> FolderEntries(const std::string& folder);     // sorted, no "." or ".."

// The outcome of running a function in a child process with its own mounts.
// When the machine does not allow the setup (no root, no mount namespaces),
// `permitted` is false and `skipReason` says why; otherwise `output` is what
// the function returned, or a description of how the child ended abnormally.
struct IsolatedRun {
  bool permitted = false;
  std::string skipReason;
  std::string output;
};

// Runs `fn` in a forked child inside a private mount namespace (as
// `unshare -m` does); mounts made there vanish with the child. `fn` must not
// use GoogleTest assertions: it reports through the text it returns.
IsolatedRun RunInPrivateMounts(const std::function<std::string()>& fn);

// Runs `fn` with a fresh tmpfs of `kib` KiB mounted on a temporary folder,
// passed to `fn` with a trailing '/'. `options` are more tmpfs options, such
// as "nr_inodes=8".
IsolatedRun RunInTmpfs(std::size_t kib,
                       const std::function<std::string(const std::string& folder)>& fn,
                       const std::string& options = {});

// Runs `fn` while `folder` is bind-mounted read-only onto itself.
IsolatedRun RunWithReadOnlyFolder(const std::string& folder, const std::function<std::string()>& fn);

// Fills the file system holding `folder` with a filler file until it is full,
// then frees `leaveBytes` bytes again (rounded to what the file system gives).
// Returns an empty text on success, else what went wrong.
std::string FillDisk(const std::string& folder, std::size_t leaveBytes = 0);

// Sets the immutable attribute (chattr +i) on a file or folder for its
// lifetime; even root can then neither change nor replace what it covers.
class ImmutableFlag {
 public:
  explicit ImmutableFlag(std::string path);
  ~ImmutableFlag();
  ImmutableFlag(const ImmutableFlag&) = delete;
  ImmutableFlag& operator=(const ImmutableFlag&) = delete;

  bool active() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};

bool SetImmutable(const std::string& path, bool on, std::string* error = nullptr);

// Creates empty files in `folder` + "filler/" until the file system has no
// inode left. Returns an empty text on success, else what went wrong.
std::string FillInodes(const std::string& folder);

// An unprivileged account to run a case as a normal user when the tests run
// as root.
struct NormalUser {
  uid_t uid = 0;
  gid_t gid = 0;
};

// The account "nobody" when the tests run as root; otherwise nullopt and
// `why` says why the case cannot be set up.
std::optional<NormalUser> FindNormalUser(std::string* why);

// Runs `fn` in a forked child that has dropped root for `user` (no
// supplementary groups) with HOME set to `home`; the kernel then enforces the
// file permissions a normal user meets.
IsolatedRun RunAsUser(const NormalUser& user, const std::string& home, const std::function<std::string()>& fn);

// Sets an environment variable (or unsets it, for nullopt) for its lifetime.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// The bytes this process has read through read() and its kin so far, holes
// included ("rchar" of /proc/self/io); nullopt where the system does not say.
std::optional<std::uint64_t> BytesReadSoFar();

// Forks a child that runs `fn` and then ends with _exit(0); for tests that
// kill a process in the middle of its work.
pid_t ForkChild(const std::function<void()>& fn);

// Kills `pid` with `signal` and reaps it; returns the wait status.
int KillAndReap(pid_t pid, int signal);

}  // namespace tsupport
