/*
 * Gives tests a real file system under controlled conditions: temporary folders removed with their
 * contents, whole-file reads and writes, and runs of a function in a forked child. Before the
 * function runs, the child may enter a private mount namespace, mount a small tmpfs, bind a folder
 * read-only, or switch to another user. RunIsolated is the common path: the child does the setup,
 * runs the function and sends one tagged message through a pipe, and the parent reads it to end of
 * file, reaps the child and builds an IsolatedRun. A setup step that fails returns its error text,
 * which becomes a skip reason rather than a failure.
 */
#include "tests/support/fs_fixtures.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tsupport {
namespace {

std::string ErrnoText(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// The immutable attribute is cleared first so a flag left by a test cannot block deletion. lstat
// means symlinks are unlinked, not followed, and removal errors are ignored, so a tree may be left
// partly removed.
void RemoveTree(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return;
  if (!S_ISLNK(info.st_mode)) SetImmutable(path, false);
  if (S_ISDIR(info.st_mode)) {
    for (const std::string& name : FolderEntries(path)) RemoveTree(path + "/" + name);
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}

// Partial writes are resumed and EINTR retried; any other error or a zero-byte write stops
// silently, so the parent just sees a short message.
void WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string ReadAllFrom(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

// The child writes one message: 'S' and a reason to skip, or 'R' and the
// function's output.
IsolatedRun RunIsolated(const std::function<std::string(std::string& output)>& setupAndRun) {
  int pipeFds[2];
  // O_CLOEXEC keeps both pipe ends out of any program the child execs, so such a program cannot
  // hold the write end open and delay the parent's end of file.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {false, ErrnoText("pipe", errno), {}};
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return {false, ErrnoText("fork", errno), {}};
  }
  // The child leaves by _exit, so the parent's destructors, such as the TempFolder that RunInTmpfs
  // owns, do not run twice.
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string message;
    try {
      std::string output;
      const std::string skip = setupAndRun(output);
      // An empty skip text means the function ran: output "ok" is sent as "Rok", a skip text "no
      // root" as "Sno root".
      message = skip.empty() ? "R" + output : "S" + skip;
    } catch (const std::exception& e) {
      // An exception escaping the function is tagged 'R', so it is reported as a run whose output
      // names the exception, not as a skip.
      message = std::string("Runcaught exception: ") + e.what();
    } catch (...) {
      message = "Runcaught exception";
    }
    WriteAllTo(pipeFds[1], message);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The parent closed its own write end first, so this read ends when the child closes or exits.
  // Reading before waitpid keeps a large message from leaving the child blocked on a full pipe.
  const std::string message = ReadAllFrom(pipeFds[0]);
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // An empty message means the child died before writing, for example from a signal inside the
  // function. It is reported as a run with the wait status as output, not as a skip.
  if (message.empty()) {
    return {true, {}, "child ended without a report, wait status " + std::to_string(status)};
  }
  if (message[0] == 'S') return {false, message.substr(1), {}};
  return {true, {}, message.substr(1)};
}

std::string EnterPrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    return ErrnoText("cannot create a private mount namespace (unshare -m needs root)", errno);
  }
  // Making every mount recursively private keeps the child's later mounts from spreading to the
  // host's mount table; they end with the child's namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return ErrnoText("cannot make the mounts private", errno);
  }
  return {};
}

}  // namespace

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. path_ keeps a trailing slash so callers can append names; the
  // destructor strips it.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarnovex-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(ErrnoText("mkdtemp", errno));
  path_ = pattern + "/";
}

TempFolder::~TempFolder() { RemoveTree(path_.substr(0, path_.size() - 1)); }

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes = ReadAllFrom(fd);
  ::close(fd);
  return bytes;
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(ErrnoText("open " + path, errno));
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so it is reported as ENOSPC.
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      throw std::runtime_error(ErrnoText("write " + path, error));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0) throw std::runtime_error(ErrnoText("close " + path, errno));
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // An unopenable folder gives an empty list; sorting makes listings comparable between runs.
  std::sort(names.begin(), names.end());
  return names;
}

IsolatedRun RunInPrivateMounts(const std::function<std::string()>& fn) {
  return RunIsolated([&](std::string& output) {
    if (std::string skip = EnterPrivateMounts(); !skip.empty()) return skip;
    output = fn();
    return std::string();
  });
}

IsolatedRun RunInTmpfs(std::size_t kib,
                       const std::function<std::string(const std::string& folder)>& fn,
                       const std::string& moreOptions) {
  // The parent creates the mount point, so it outlives the child and the parent's destructor
  // removes it after the tmpfs has gone with the child's namespace.
  TempFolder mountPoint;
  return RunIsolated([&](std::string& output) {
    if (std::string skip = EnterPrivateMounts(); !skip.empty()) return skip;
    std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
    if (!moreOptions.empty()) options += "," + moreOptions;
    if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return ErrnoText("cannot mount a tmpfs", errno);
    }
    output = fn(mountPoint.path());
    return std::string();
  });
}

IsolatedRun RunWithReadOnlyFolder(const std::string& folder, const std::function<std::string()>& fn) {
  return RunIsolated([&](std::string& output) {
    if (std::string skip = EnterPrivateMounts(); !skip.empty()) return skip;
    // Binding the folder onto itself makes it a mount point; the read-only flag only takes effect
    // through the separate remount with MS_REMOUNT and MS_BIND.
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return ErrnoText("cannot bind-mount the folder", errno);
    }
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return ErrnoText("cannot remount the folder read-only", errno);
    }
    output = fn();
    return std::string();
  });
}

// Writes 4096-byte blocks until ENOSPC, then truncates the file to leave about leaveBytes free:
// with 1,000,000 bytes written and leaveBytes 4096, the file is cut to 995,904 bytes. If
// leaveBytes exceeds what was written, the file is cut to zero.
std::string FillDisk(const std::string& folder, std::size_t leaveBytes) {
  const std::string filler = folder + "filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoText("open filler", errno);
  const std::string block(4096, 'x');
  std::size_t size = 0;
  for (;;) {
    const ssize_t n = ::write(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != ENOSPC) {
      const int error = errno;
      ::close(fd);
      return ErrnoText("write filler", error);
    }
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  const std::size_t keep = size > leaveBytes ? size - leaveBytes : 0;
  const bool ok = ::ftruncate(fd, static_cast<off_t>(keep)) == 0;
  ::close(fd);
  return ok ? std::string() : ErrnoText("truncate filler", errno);
}

bool SetImmutable(const std::string& path, bool on, std::string* error) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = ErrnoText("open " + path, errno);
    return false;
  }
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    // Reading the flags first keeps every other inode flag as it was.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  if (!ok && error)
    *error =
        ErrnoText("cannot change the immutable attribute (chattr +i needs root and ext4 or a like file system)", errno);
  ::close(fd);
  return ok;
}

// Failure is recorded in error_ instead of thrown; the destructor clears the flag only when
// active() reports so.
ImmutableFlag::ImmutableFlag(std::string path) : path_(std::move(path)) { SetImmutable(path_, true, &error_); }

ImmutableFlag::~ImmutableFlag() {
  if (active()) SetImmutable(path_, false);
}

std::string FillInodes(const std::string& folder) {
  const std::string filler = folder + "filler/";
  if (::mkdir(filler.c_str(), 0755) != 0 && errno != ENOSPC) return ErrnoText("mkdir filler", errno);
  // Creates empty files numbered from 0 until the file system runs out of inodes; ENOSPC there
  // counts as success.
  for (int n = 0;; ++n) {
    const std::string name = filler + std::to_string(n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ENOSPC ? std::string() : ErrnoText("create " + name, errno);
    ::close(fd);
  }
}

std::optional<NormalUser> FindNormalUser(std::string* why) {
  if (::geteuid() != 0) {
    *why = "the tests do not run as root, so they cannot switch to another user";
    return std::nullopt;
  }
  const passwd* entry = ::getpwnam("nobody");
  // The account must exist and must not map to uid 0, or dropping to it would change nothing.
  if (entry == nullptr || entry->pw_uid == 0) {
    *why = "no unprivileged account \"nobody\" on this system";
    return std::nullopt;
  }
  return NormalUser{entry->pw_uid, entry->pw_gid};
}

IsolatedRun RunAsUser(const NormalUser& user, const std::string& home, const std::function<std::string()>& fn) {
  return RunIsolated([&](std::string& output) {
    // Groups and gid are dropped before the uid, because once the uid is unprivileged the process
    // may no longer change them.
    if (::setgroups(0, nullptr) != 0) return ErrnoText("setgroups", errno);
    if (::setresgid(user.gid, user.gid, user.gid) != 0) return ErrnoText("setresgid", errno);
    if (::setresuid(user.uid, user.uid, user.uid) != 0) return ErrnoText("setresuid", errno);
    ::setenv("HOME", home.c_str(), 1);
    output = fn();
    return std::string();
  });
}

// The prior value, or its absence, is saved; a nullopt value unsets the variable, and the
// destructor restores the variable exactly, unsetting it if it was absent.
ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  value ? ::setenv(name_.c_str(), value->c_str(), 1) : ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() { saved_ ? ::setenv(name_.c_str(), saved_->c_str(), 1) : ::unsetenv(name_.c_str()); }

std::optional<std::uint64_t> BytesReadSoFar() {
  const std::optional<std::string> io = ReadFileBytes("/proc/self/io");
  if (!io) return std::nullopt;
  const std::size_t at = io->find("rchar: ");
  if (at == std::string::npos) return std::nullopt;
  // Seven is the length of "rchar: "; stoull stops at the newline that ends the number.
  return std::stoull(io->substr(at + 7));
}

// The child exits with 2 on any exception and 0 otherwise; a failed fork returns its negative
// result unchanged, and the caller must reap the child, for example through KillAndReap.
pid_t ForkChild(const std::function<void()>& fn) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      fn();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  return pid;
}

// The signal is sent even if the child has already exited; waitpid still reaps it and the raw wait
// status is returned.
int KillAndReap(pid_t pid, int signal) {
  ::kill(pid, signal);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace tsupport
