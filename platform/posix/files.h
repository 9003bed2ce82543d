// What the backends of a POSIX system share: paths, file checks and an owned descriptor.
#pragma once
#include <string>
#include <utility>

#include <unistd.h>

namespace platform::posix {

// The folder part of a path: "." without a slash, "/" for a file at the root.
std::string ParentFolder(const std::string& path);
bool IsFolder(const std::string& path);
// The folder of this process's program file, from /proc/self/exe; "." when it cannot be read.
std::string ExecutableFolder();

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace platform::posix
