#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace eng {

// The file operations under the data folder (save file, backups, stores, preferences).
// Each call mirrors the system call of the same name: -1 with errno set on failure. The
// operating system's is the default; tests install one that fails or stops at a chosen
// call, or keeps the files in memory to model a power cut.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int Open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t Read(int fd, void* buffer, size_t size) = 0;
  virtual ssize_t Write(int fd, const void* bytes, size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Fstat(int fd, struct stat* st) = 0;
  virtual int Stat(const std::string& path, struct stat* st) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;

  static FileSystem& Current();
  // nullptr restores the operating system's. The caller keeps ownership.
  static void Install(FileSystem* fileSystem);
};

}  // namespace eng
