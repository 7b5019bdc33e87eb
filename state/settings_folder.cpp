#include "state/file_util.h"
#include "state/settings_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace tarnovex {

namespace {

// Whether a new file can be made in `folder`: the right to write there, a file
// system that is not read-only, and a free inode.
bool CanCreateFileIn(const std::string& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  struct statvfs info {};
  // A file system that counts no inodes has no limit on them.
  return ::statvfs(folder.c_str(), &info) != 0 || info.f_files == 0 || info.f_ffree > 0;
}

// Whether the settings file at `path` may be saved over, or is locked on
// purpose by its owner (no write bit for anyone, or immutable), which the
// program respects wherever it finds it.
bool MaySaveOver(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (::access(path.c_str(), W_OK) == 0) return true;
  return errno == EPERM || (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0);
}

// Whether the executable's folder is a system's installed program folder, such as
// /usr/bin: its desktop entry lies in ../share/applications. Such a folder is shared
// by every user, and root may create files in it.
bool IsInstalledProgramFolder(const std::string& folder) {
  struct stat info {};
  return ::stat((folder + "../share/applications/" TARNOVEX_DESKTOP_ID ".desktop").c_str(), &info) == 0;
}

// Makes `folder` and the folders above it that are missing. The ones made are
// the user's alone, as configuration folders should be.
void MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    ::mkdir(folder.substr(0, slash).c_str(), 0700);
  }
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

std::string ExecutableFolder() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  // Only an absolute path names a folder; the name of an executable replaced
  // while it runs gets " (deleted)" after it, which the folder part keeps out.
  if (path.empty() || path.front() != '/') return {};
  return FolderOf(path);
}

std::string UserConfigFolder() {
  // Relative values are to be ignored, as the XDG base directory rules say.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    return WithSeparator(config) + "Tarnovex/";
  }
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return WithSeparator(home) + ".config/Tarnovex/";
}

std::string FindAppFolder(const std::string& executableFolder) {
  const std::string folder = WithSeparator(executableFolder);
  if (!folder.empty() && !IsInstalledProgramFolder(folder) && CanCreateFileIn(folder) &&
      MaySaveOver(folder + kSettingsFileName)) {
    return folder;
  }
  std::string config = UserConfigFolder();
  // No home at all: the executable's folder is all there is, and saves there say why they fail.
  if (config.empty()) return folder;
  MakeFolders(config);
  return config;
}

}  // namespace tarnovex
