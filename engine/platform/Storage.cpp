#include "engine/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string Errno(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// The new name is only durable once the folder entry itself reaches the disk.
bool SyncFolderOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool Storage::SetDataFolder(const std::string& folder) {
  std::string chosen = folder;
  if (chosen.empty()) {
    char* pref = SDL_GetPrefPath("Redoubt", "Redoubt");
    if (!pref) return false;
    chosen = pref;
    SDL_free(pref);
  }
  std::error_code ec;
  std::filesystem::create_directories(chosen, ec);
  if (ec || !std::filesystem::is_directory(chosen, ec)) return false;
  while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
  Folder() = chosen;
  return true;
}

const std::string& Storage::DataFolder() {
  return Folder();
}

std::string Storage::Resolve(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  if (Folder().empty()) return std::string(path);
  return Folder() + "/" + std::string(path);
}

bool Storage::Exists(std::string_view path) {
  struct stat st {};
  return ::stat(Resolve(path).c_str(), &st) == 0;
}

std::optional<std::string> Storage::ReadFile(std::string_view path, size_t maxBytes,
                                             std::string* error) {
  std::string full = Resolve(path);
  int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Errno(full, errno == ENOENT ? "not found" : "cannot open"));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    SetError(error, full + ": not a regular file");
    ::close(fd);
    return std::nullopt;
  }
  if (size_t(st.st_size) > maxBytes) {
    SetError(error, full + ": larger than " + std::to_string(maxBytes) + " bytes");
    ::close(fd);
    return std::nullopt;
  }
  // Read until end of file rather than trusting st_size, but never past the cap.
  std::string bytes;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, Errno(full, "read failed"));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (bytes.size() + size_t(n) > maxBytes) {
      SetError(error, full + ": larger than " + std::to_string(maxBytes) + " bytes");
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, size_t(n));
  }
  ::close(fd);
  return bytes;
}

bool Storage::WriteAtomic(std::string_view path, std::string_view bytes, std::string* error) {
  std::string full = Resolve(path);
  std::string temp = full + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, Errno(temp, "cannot create"));
    return false;
  }
  auto fail = [&](const char* what) {
    SetError(error, Errno(temp, what));
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (!WriteAll(fd, bytes)) return fail("write failed");
  if (::fsync(fd) != 0) return fail("fsync failed");
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("close failed");
  if (::rename(temp.c_str(), full.c_str()) != 0) {
    SetError(error, Errno(full, "cannot replace"));
    ::unlink(temp.c_str());
    return false;
  }
  if (!SyncFolderOf(full)) {
    // The data is in place; only its durability across a power cut is in doubt.
    SetError(error, Errno(full, "folder fsync failed"));
    return false;
  }
  return true;
}

bool Storage::Rename(std::string_view from, std::string_view to, std::string* error) {
  std::string src = Resolve(from), dst = Resolve(to);
  if (::rename(src.c_str(), dst.c_str()) != 0) {
    SetError(error, Errno(src, ("cannot rename to " + dst).c_str()));
    return false;
  }
  SyncFolderOf(dst);
  return true;
}

bool Storage::Remove(std::string_view path) {
  return ::unlink(Resolve(path).c_str()) == 0;
}

}  // namespace eng
