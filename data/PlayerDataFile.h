#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TheEncryptionManager.h"
#include "data/ThePlayerData.h"

// The save file on disk, built so that no crash or bad file loses the last good profile:
// the profile is encrypted in memory and written atomically, the previous good file is
// kept beside it as a backup, and a file that cannot be read back is moved aside under a
// dated name (never deleted) while the next good one is used.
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
  // The whole pipeline from file bytes (a leading byte-order mark is skipped) to a profile.
  static std::optional<ThePlayerData> Decode(std::string_view bytes,
                                             const TheEncryptionManager& cipher,
                                             std::string* error = nullptr);

  // The main file, else the backup; nullopt when neither holds a good profile. Each bad
  // file gets one log line and is moved aside.
  std::optional<ThePlayerData> Load();
  // On failure the files on disk are as they were and error says why.
  bool Save(const ThePlayerData& _data, std::string* error = nullptr);
  // Where the last Load moved unusable files to, in the order it met them.
  const std::vector<std::string>& QUARANTINED() const { return quarantined_; }

 private:
  std::optional<ThePlayerData> TryLoad(const std::string& path);
  void MoveAside(const std::string& path);

  std::string path_;
  TheEncryptionManager cipher_;
  // The newest bytes known to decode, from this run's load or last save: the next backup.
  // The main file itself may have been damaged since, so it is not copied from disk.
  std::string lastGood_;
  std::vector<std::string> quarantined_;
};
