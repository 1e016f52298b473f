#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TheEncryptionManager.h"
#include "data/ThePlayerData.h"

// The save file on disk, built so that no crash or bad file loses the last good profile:
// the profile is encrypted in memory and written atomically, the file it replaces is kept
// beside it as a backup once it has been read back and found good, and a file that cannot be read
// back is moved aside under a dated name (never deleted) while the next good one is used.
class PlayerDataFile {
 public:
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

  PlayerDataFile(std::string path, TheEncryptionManager cipher);

  const std::string& PATH() const { return path_; }
  std::string BACKUP_PATH() const { return path_ + ".bak"; }

  // The stored format: one line of Base64 of the encrypted UTF-8 XML, no line end.
  static std::optional<std::string> Encode(const ThePlayerData& _data,
                                           const TheEncryptionManager& cipher,
                                           std::string* error = nullptr);
  // The whole pipeline from file bytes (a leading byte-order mark is skipped) to a profile,
  // refusing one that lacks what every saved profile holds. Values are as stored; Load
  // then holds them to their declared ranges.
  static std::optional<ThePlayerData> Decode(std::string_view bytes,
                                             const TheEncryptionManager& cipher,
                                             std::string* error = nullptr);

  // The main file, else the backup; nullopt when neither holds a good profile. Each bad
  // file gets one log line and is moved aside; each value clamped into its range one.
  std::optional<ThePlayerData> Load();
  // On failure the files on disk are as they were and error says why.
  bool Save(const ThePlayerData& _data, std::string* error = nullptr);
  // Where unusable files were moved to since the last Load began, in the order met.
  const std::vector<std::string>& QUARANTINED() const { return quarantined_; }

 private:
  std::optional<ThePlayerData> TryLoad(const std::string& path);
  // The file's bytes when they decode to a good profile (then in data, if given).
  std::optional<std::string> GoodBytes(const std::string& path, std::optional<ThePlayerData>* data,
                                       std::string* error) const;
  void MoveAside(const std::string& path);
  bool WriteBackup(std::string_view bytes, std::string* error);

  std::string path_;
  TheEncryptionManager cipher_;
  std::vector<std::string> quarantined_;
};
