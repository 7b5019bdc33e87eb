/*
 * Helpers over POSIX file calls. Fd closes a descriptor when it goes out of scope. Other helpers
 * add or split at the last '/', and FinalTarget follows symbolic links by hand with lstat and
 * readlink.
 */
#include "state/file_util.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>

namespace tarnovex {

Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

std::string WithSeparator(std::string folder) {
  // An empty folder stays empty rather than becoming the root '/'.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FinalTarget(std::string path) {
  // The kernel's own limit on links followed in one path.
  constexpr int kMaxLinks = 40;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    // st_size is the length of the link's text, with PATH_MAX used when it reports zero. The extra
    // byte shows whether readlink filled the whole buffer.
    std::string to(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), to.data(), to.size());
    // A failed read, or a target that fills the buffer, stops the walk at the link itself.
    if (length <= 0 || static_cast<std::size_t>(length) >= to.size()) return path;
    to.resize(static_cast<std::size_t>(length));
    // A relative target resolves against the link's own folder, not the working folder.
    path = to.front() == '/' ? to : FolderOf(path) + to;
  }
  // After 41 links in a row the chain counts as a loop.
  return {};
}

}  // namespace tarnovex
