#include "state/settings_file.h"
#include "state/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace tarnovex {

namespace {

constexpr std::string_view kTempPrefix = "Tarnovex.ini.tmp-";
constexpr std::size_t kTempRandomBytes = 6;
constexpr std::size_t kPieceBytes = 65536;

[[noreturn]] void ThrowErrno(int error) { throw SettingsError(IoCodeFromErrno(error)); }

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsRandomNameByte(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Exactly the names the program gives its temporary files.
bool IsLeftoverName(std::string_view name) {
  return name.size() == kTempPrefix.size() + kTempRandomBytes && name.substr(0, kTempPrefix.size()) == kTempPrefix &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTempPrefix.size()), name.end(), IsRandomNameByte);
}

// A regular file read a piece at a time; holes, which read as zeros, are
// passed over without reading them where the reader allows it.
class FileSource final : public SettingsSource {
 public:
  explicit FileSource(int fd) : fd_(fd), buffer_(kPieceBytes) {}

  std::string_view Next() override {
    std::size_t got = 0;
    while (got < buffer_.size()) {
      const ssize_t n = ::read(fd_, buffer_.data() + got, buffer_.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(errno);
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return {buffer_.data(), got};
  }

  void PassZeros() override {
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    if (here < 0) return;
    // No data after here: the rest of the file is one hole. File systems
    // that know no holes answer with `here` itself.
    if (::lseek(fd_, here, SEEK_DATA) < 0 && errno == ENXIO) ::lseek(fd_, 0, SEEK_END);
  }

 private:
  int fd_;
  std::vector<char> buffer_;
};

// Collects the pieces of the text into whole writes.
class FdSink {
 public:
  explicit FdSink(int fd) : fd_(fd) { buffer_.reserve(kPieceBytes); }

  void Put(std::string_view piece) {
    if (buffer_.size() + piece.size() > kPieceBytes) Flush();
    if (piece.size() >= kPieceBytes) {
      WriteAll(fd_, piece);
    } else {
      buffer_.append(piece);
    }
  }

  void Flush() {
    WriteAll(fd_, buffer_);
    buffer_.clear();
  }

 private:
  static void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(errno);
      }
      if (written == 0) ThrowErrno(ENOSPC);
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  int fd_;
  std::string buffer_;
};

// Whether the regular file at `path` holds exactly the text for this state and
// place; then a save that cannot happen loses nothing.
bool FileHolds(const std::string& path, const AppState& state, std::int32_t left, std::int32_t top) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::uint64_t size = 0;
  FormatSettings(state, left, top, [&size](std::string_view piece) { size += piece.size(); });
  if (static_cast<std::uint64_t>(info.st_size) != size) return false;

  bool same = true;
  std::vector<char> buffer(kPieceBytes);
  FormatSettings(state, left, top, [&](std::string_view piece) {
    while (same && !piece.empty()) {
      const ssize_t n = ::read(fd.get(), buffer.data(), std::min(piece.size(), buffer.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || std::memcmp(buffer.data(), piece.data(), static_cast<std::size_t>(n)) != 0) {
        same = false;
        break;
      }
      piece.remove_prefix(static_cast<std::size_t>(n));
    }
  });
  return same;
}

// A save that cannot happen: reported, unless the file already holds what it
// would have written.
void CannotSave(int error, const std::string& path, const AppState& state, std::int32_t left, std::int32_t top) {
  if (FileHolds(path, state, left, top)) return;
  ThrowErrno(error);
}

// A new file of a name of the program's temporary pattern in `folder`, or -1
// with errno set. The kernel gives it `mode` less the umask, as for any new
// file.
int CreateTemp(const std::string& folder, mode_t mode, std::string& path) {
  static constexpr std::string_view kNameBytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = folder + std::string(kTempPrefix);
    for (std::size_t i = 0; i < kTempRandomBytes; ++i) path += kNameBytes[random() % kNameBytes.size()];
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The temporary file for a save, created and locked in `folder`, or -1 with
// errno set. The lock tells another copy's start that the file is no leftover;
// a start that removed it in the moment between its creation and the lock left
// it without a name, and a new one is made.
int CreateLockedTemp(const std::string& folder, mode_t mode, std::string& path) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = CreateTemp(folder, mode, path);
    if (fd < 0) return -1;
    // File systems without locks still save; only the guard is missing.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// Copies the regular file `from` to `to` through a temporary file, so that `to`
// is either the old one or the whole copy.
void CopyFileAtomically(const std::string& from, const std::string& to, const std::string& folder) {
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (in.get() < 0) ThrowErrno(errno);
  std::string temp;
  Fd out(CreateLockedTemp(folder, 0666, temp));
  if (out.get() < 0) ThrowErrno(errno);
  try {
    FdSink sink(out.get());
    std::vector<char> buffer(kPieceBytes);
    for (;;) {
      const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(errno);
      }
      if (n == 0) break;
      sink.Put({buffer.data(), static_cast<std::size_t>(n)});
    }
    sink.Flush();
    if (::fsync(out.get()) != 0) ThrowErrno(errno);
    if (::rename(temp.c_str(), to.c_str()) != 0) ThrowErrno(errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

// Keeps the file that start-up could not read whole as "<name>.bak" beside it,
// so that what the program did not understand can still be recovered. A second
// name for the same file costs nothing; where the file system has none, a copy.
void KeepUnreadFile(const std::string& path, const std::string& folder) {
  const std::string backup = path + ".bak";
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno);
  if (::link(path.c_str(), backup.c_str()) == 0) return;
  CopyFileAtomically(path, backup, folder);
}

}  // namespace

int RemoveLeftoverSaves(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return 0;
  const int dirFd = ::dirfd(dir);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsLeftoverName(name)) continue;
    Fd fd(::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat held {};
    if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
    // Locked: another copy is saving through it right now.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // Removed by name, so the name must still be the file that was locked.
    struct stat named {};
    if (::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(named, held)) {
      continue;
    }
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

void ReadSettings(AppState& state, SettingsTarget& target, const std::string& presetFolder) {
  const std::string path = state.AppFolder + kSettingsFileName;
  RemoveLeftoverSaves(state.AppFolder);
  // A save through a symbolic link leaves its temporary files beside the target.
  if (const std::string final = FinalTarget(path); !final.empty() && FolderOf(final) != state.AppFolder) {
    RemoveLeftoverSaves(FolderOf(final));
  }

  // O_NONBLOCK so that a FIFO of that name cannot hang the start.
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  Fd fd(::open(path.c_str(), kFlags));
  bool preset = false;
  if (fd.get() < 0 && errno == ENOENT && !presetFolder.empty() && WithSeparator(presetFolder) != state.AppFolder) {
    fd = Fd(::open((WithSeparator(presetFolder) + kSettingsFileName).c_str(), kFlags));
    preset = true;
  }
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;

  FileSource source(fd.get());
  try {
    ParseSettings(source, state, target);
  } catch (...) {
    // The program's folder is not written: a preset read in part is no loss.
    if (!preset) state.UnreadSettingsFile = IdentityOf(info);
    throw;
  }
}

void WriteSettings(const AppState& state, std::int32_t left, std::int32_t top) {
  const std::string named = state.AppFolder + kSettingsFileName;
  const std::string path = FinalTarget(named);
  if (path.empty()) return CannotSave(ELOOP, named, state, left, top);
  const std::string folder = FolderOf(path);

  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  const bool regular = exists && S_ISREG(old.st_mode);
  if (regular) {
    // Locked on purpose: no write bit for anyone (root too), or immutable.
    if ((old.st_mode & 0222) == 0) return;
    Fd probe(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (probe.get() < 0) {
      if (errno == EPERM) return;
      return CannotSave(errno, path, state, left, top);
    }
  } else if (exists && path != named) {
    // A link to a device or a folder: what it leads to is not replaced.
    return CannotSave(EACCES, path, state, left, top);
  }

  // A new file, or one replacing a device or the like, gets the mode any new
  // file gets; a replaced file's is given back below.
  std::string temp;
  // Closed, which releases the lock, only once the temporary name is gone.
  Fd fd(CreateLockedTemp(folder, regular ? 0600 : 0666, temp));
  if (fd.get() < 0) return CannotSave(errno, path, state, left, top);

  try {
    if (regular && state.UnreadSettingsFile == IdentityOf(old)) KeepUnreadFile(path, folder);
    FdSink sink(fd.get());
    FormatSettings(state, left, top, [&sink](std::string_view piece) { sink.Put(piece); });
    sink.Flush();
    if (regular) {
      // A save as root must not take the file away from its owner. A
      // normal user cannot give a file away, but may give a group of theirs.
      if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
        (void)::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid);
      }
      // After the owner: changing it clears the set-id bits.
      if (::fchmod(fd.get(), old.st_mode & 07777) != 0) ThrowErrno(errno);
    }
    if (::fsync(fd.get()) != 0) ThrowErrno(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno(errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }

  // The rename itself reaches the disk with the folder.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace tarnovex
