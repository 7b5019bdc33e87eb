#pragma once

#include <string>
#include <utility>

// Small helpers over the system's file calls, shared by the settings file's
// reader, writer and folder search. Paths are the file system's bytes.
namespace tarnovex {

// Closes a descriptor once, on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd();
  int get() const { return fd_; }

 private:
  int fd_;
};

// `folder` with a '/' at its end, or empty when it is empty.
std::string WithSeparator(std::string folder);

// The folder part of `path` up to its last '/', kept; empty for a bare name.
std::string FolderOf(const std::string& path);

// The file `path` leads to through any symbolic links, each relative one read
// from its own folder; `path` itself when it is no link. Empty when the links
// go round in a loop.
std::string FinalTarget(std::string path);

}  // namespace tarnovex
