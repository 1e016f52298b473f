/*
 * Forwards each FileSystem operation to its POSIX call and returns the raw result. Failure is
 * therefore -1 with errno set, and partial transfers and EINTR are left to the caller.
 */
#include "engine/platform/PosixFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace eng {

int PosixFileSystem::Open(const std::string& path, int flags, mode_t mode) {
  // The mode counts only when the flags ask for a file to be created, and the process umask then
  // clears bits from it.
  return ::open(path.c_str(), flags, mode);
}
ssize_t PosixFileSystem::Read(int fd, void* buffer, size_t size) {
  return ::read(fd, buffer, size);
}
ssize_t PosixFileSystem::Write(int fd, const void* bytes, size_t size) {
  return ::write(fd, bytes, size);
}
int PosixFileSystem::Fsync(int fd) {
  return ::fsync(fd);
}
int PosixFileSystem::Close(int fd) {
  return ::close(fd);
}
int PosixFileSystem::Fstat(int fd, struct stat* st) {
  return ::fstat(fd, st);
}
int PosixFileSystem::Stat(const std::string& path, struct stat* st) {
  return ::stat(path.c_str(), st);
}
int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}
int PosixFileSystem::Unlink(const std::string& path) {
  return ::unlink(path.c_str());
}

}  // namespace eng
