#include "engine/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace eng {

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

FileSystem& Fs() {
  return FileSystem::Current();
}

std::string Errno(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = Fs().Write(fd, bytes.data(), bytes.size());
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
  int fd = Fs().Open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = Fs().Fsync(fd) == 0;
  Fs().Close(fd);
  return ok;
}

// In the browser the folder lives in memory and is written out to the page's database
// after each change (engine/platform/web/DataFolder.js); elsewhere the disk has it already.
void Persist() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module['redoubtSyncData']) Module['redoubtSyncData']();
  });
#endif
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
  // Absolute once, here: callers build paths from DataFolder() and hand them back to
  // Resolve, which would prefix a relative folder a second time.
  chosen = std::filesystem::absolute(chosen, ec).lexically_normal().string();
  if (ec) return false;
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
  return Fs().Stat(Resolve(path), &st) == 0;
}

bool Storage::IsFile(std::string_view path) {
  struct stat st {};
  return Fs().Stat(Resolve(path), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Storage::ReadFile(std::string_view path, size_t maxBytes,
                                             std::string* error) {
  std::string full = Resolve(path);
  // Non-blocking, so that a FIFO or a device at the path is refused instead of waiting
  // for a writer forever; the kind is checked before the first read.
  int fd = Fs().Open(full, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) {
    SetError(error, Errno(full, errno == ENOENT ? "not found" : "cannot open"));
    return std::nullopt;
  }
  struct stat st {};
  if (Fs().Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    SetError(error, full + ": not a regular file");
    Fs().Close(fd);
    return std::nullopt;
  }
  if (size_t(st.st_size) > maxBytes) {
    SetError(error, full + ": larger than " + std::to_string(maxBytes) + " bytes");
    Fs().Close(fd);
    return std::nullopt;
  }
  // Read until end of file rather than trusting st_size, but never past the cap.
  std::string bytes;
  char buffer[16384];
  for (;;) {
    ssize_t n = Fs().Read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, Errno(full, "read failed"));
      Fs().Close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (bytes.size() + size_t(n) > maxBytes) {
      SetError(error, full + ": larger than " + std::to_string(maxBytes) + " bytes");
      Fs().Close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, size_t(n));
  }
  Fs().Close(fd);
  return bytes;
}

bool Storage::WriteAtomic(std::string_view path, std::string_view bytes, std::string* error) {
  std::string full = Resolve(path);
  std::string temp = full + ".tmp";
  // Non-blocking and never through a link: a FIFO left under the temporary's name would
  // otherwise block until a reader came.
  int fd =
      Fs().Open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd < 0) {
    SetError(error, Errno(temp, "cannot create"));
    Fs().Unlink(temp);  // the name is ours: whatever blocked it must not block the next save
    return false;
  }
  auto fail = [&](const char* what) {
    SetError(error, Errno(temp, what));
    if (fd >= 0) Fs().Close(fd);
    Fs().Unlink(temp);
    return false;
  };
  struct stat st {};
  if (Fs().Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("not a regular file");
  if (!WriteAll(fd, bytes)) return fail("write failed");
  if (Fs().Fsync(fd) != 0) return fail("fsync failed");
  int closed = Fs().Close(fd);
  fd = -1;
  if (closed != 0) return fail("close failed");
  if (Fs().Rename(temp, full) != 0) {
    SetError(error, Errno(full, "cannot replace"));
    Fs().Unlink(temp);
    return false;
  }
  // The new file is in place and a kill can no longer lose it; only a power cut could.
  if (!SyncFolderOf(full)) Log::Warning(Errno(full, "folder fsync failed"));
  Persist();
  return true;
}

bool Storage::Rename(std::string_view from, std::string_view to, std::string* error) {
  std::string src = Resolve(from), dst = Resolve(to);
  if (Fs().Rename(src, dst) != 0) {
    SetError(error, Errno(src, ("cannot rename to " + dst).c_str()));
    return false;
  }
  SyncFolderOf(dst);
  Persist();
  return true;
}

std::optional<std::string> Storage::MoveAside(std::string_view path, std::string* error) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = Resolve(path) + ".bad-" + stamp;
  std::string name = base;
  for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
  if (!Rename(path, name, error)) return std::nullopt;
  return name;
}

bool Storage::Remove(std::string_view path) {
  if (Fs().Unlink(Resolve(path)) != 0) return false;
  Persist();
  return true;
}

}  // namespace eng
