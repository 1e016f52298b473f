#include "data/PlayerDataFile.h"

#include <utility>

#include "data/ThePlayerDataXml.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

PlayerDataFile::PlayerDataFile(std::string path, TheEncryptionManager cipher)
    : path_(std::move(path)), cipher_(std::move(cipher)) {}

std::optional<std::string> PlayerDataFile::Encode(const ThePlayerData& _data,
                                                  const TheEncryptionManager& cipher,
                                                  std::string* error) {
  return cipher.EncryptData(ThePlayerDataXml::Write(_data), error);
}

std::optional<ThePlayerData> PlayerDataFile::Decode(std::string_view bytes,
                                                    const TheEncryptionManager& cipher,
                                                    std::string* error) {
  if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
  const auto xml = cipher.DecryptData(bytes, error);
  if (!xml) return std::nullopt;
  return ThePlayerDataXml::ReadSaved(*xml, error);
}

std::optional<std::string> PlayerDataFile::GoodBytes(const std::string& path,
                                                     std::optional<ThePlayerData>* data,
                                                     std::string* error) const {
  auto bytes = eng::Storage::ReadFile(path, kMaxFileBytes, error);
  if (!bytes) return std::nullopt;
  auto decoded = Decode(*bytes, cipher_, error);
  if (!decoded) return std::nullopt;
  if (data) *data = std::move(decoded);
  return bytes;
}

std::optional<ThePlayerData> PlayerDataFile::TryLoad(const std::string& path) {
  if (!eng::Storage::Exists(path)) return std::nullopt;
  std::string error;
  std::optional<ThePlayerData> data;
  if (!GoodBytes(path, &data, &error)) {
    eng::Log::Warning("save file " + path + " is unusable (" + error + ")");
    MoveAside(path);
    return std::nullopt;
  }
  // A value out of its range would crash or empty a battle; the file itself stays as it is.
  for (const std::string& line : data->ClampToRanges())
    eng::Log::Warning("save file " + path + ": " + line);
  return data;
}

void PlayerDataFile::MoveAside(const std::string& path) {
  std::string error;
  if (const auto aside = eng::Storage::MoveAside(path, &error)) {
    eng::Log::Warning("kept the unusable save file as " + *aside);
    quarantined_.push_back(*aside);
  } else {
    eng::Log::Warning("could not move the unusable save file aside: " + error);
  }
}

std::optional<ThePlayerData> PlayerDataFile::Load() {
  quarantined_.clear();
  if (auto data = TryLoad(path_)) return data;
  if (auto data = TryLoad(BACKUP_PATH())) {
    eng::Log::Warning("loaded the player profile from the backup " + BACKUP_PATH());
    return data;
  }
  return std::nullopt;
}

bool PlayerDataFile::Save(const ThePlayerData& _data, std::string* error) {
  const auto encoded = Encode(_data, cipher_, error);
  if (!encoded) return false;
  // The file about to be replaced becomes the backup only if it reads back as a good
  // profile now: a damaged or emptied main file never overwrites the backup.
  const std::optional<std::string> previous =
      eng::Storage::Exists(path_) ? GoodBytes(path_, nullptr, nullptr) : std::nullopt;
  // The new profile goes in first: a save that fails then leaves both files as they were.
  if (!eng::Storage::WriteAtomic(path_, *encoded, error)) return false;
  // Until the backup is refreshed it holds an older good profile, which is still safe.
  std::string why;
  if (previous && !WriteBackup(*previous, &why))
    eng::Log::Warning("the save file's backup was not refreshed: " + why);
  return true;
}

bool PlayerDataFile::WriteBackup(std::string_view bytes, std::string* error) {
  if (eng::Storage::WriteAtomic(BACKUP_PATH(), bytes, error)) return true;
  // Something other than a file in the backup's place (a folder refuses every replace) is
  // kept aside once, as an unusable file is, so the next saves go through. A file that
  // could not be replaced may still be a good backup, and stays.
  if (!eng::Storage::Exists(BACKUP_PATH()) || eng::Storage::IsFile(BACKUP_PATH())) return false;
  MoveAside(BACKUP_PATH());
  return eng::Storage::WriteAtomic(BACKUP_PATH(), bytes, error);
}
