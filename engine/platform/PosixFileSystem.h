/*
 * Declares the FileSystem implementation that sits directly on the operating system. It adds no
 * data members, so a descriptor from Open is the caller's to track and must be given back through
 * Close.
 */
#pragma once
#include "engine/FileSystem.h"

namespace eng {

// The operating system's file calls, unchanged.
class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::string& path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, size_t size) override;
  ssize_t Write(int fd, const void* bytes, size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Fstat(int fd, struct stat* st) override;
  int Stat(const std::string& path, struct stat* st) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
};

}  // namespace eng
