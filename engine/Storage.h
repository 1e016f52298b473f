#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The persistent data folder (save file, preferences, logs) and whole-file access.
// Paths given to the file operations are relative to the data folder unless absolute.
// Every call goes through FileSystem::Current().
class Storage {
 public:
  // --data-dir, else (folder "") SDL_GetPrefPath("Redoubt", "Redoubt"). Creates the folder;
  // false when it cannot be created.
  static bool SetDataFolder(const std::string& folder);
  static const std::string& DataFolder();
  static std::string Resolve(std::string_view path);

  static bool Exists(std::string_view path);
  // Whether the path names a regular file, through links.
  static bool IsFile(std::string_view path);
  // Whole file, or nullopt when missing, unreadable or larger than maxBytes.
  static std::optional<std::string> ReadFile(std::string_view path, size_t maxBytes,
                                             std::string* error = nullptr);
  // Crash-safe replace: write a temporary file beside it, fsync it, rename it into place,
  // fsync the folder. On failure the old file is untouched and error says why; a failed
  // folder fsync, once the new file is in place, is only logged.
  static bool WriteAtomic(std::string_view path, std::string_view bytes,
                          std::string* error = nullptr);
  static bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr);
  static bool Remove(std::string_view path);
  // Moves a file that cannot be used out of the way under a dated name beside it
  // ("PATH.bad-yyyymmdd-hhmmss", numbered when taken), never over an earlier one.
  // The new name, or nullopt with error set.
  static std::optional<std::string> MoveAside(
      std::string_view path,
      std::string* error = nullptr);  // false when missing or not removable
};

}  // namespace eng
