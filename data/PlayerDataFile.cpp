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
  return ThePlayerDataXml::Read(*xml, error);
}

std::optional<ThePlayerData> PlayerDataFile::TryLoad(const std::string& path) {
  if (!eng::Storage::Exists(path)) return std::nullopt;
  std::string error;
  auto bytes = eng::Storage::ReadFile(path, kMaxFileBytes, &error);
  std::optional<ThePlayerData> data;
  if (bytes) data = Decode(*bytes, cipher_, &error);
  if (!data) {
    eng::Log::Warning("save file " + path + " is unusable (" + error + ")");
    MoveAside(path);
    return std::nullopt;
  }
  lastGood_ = std::move(*bytes);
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
  // The new profile goes in first: a save that fails then leaves both files as they were.
  if (!eng::Storage::WriteAtomic(path_, *encoded, error)) return false;
  const std::string previous = std::exchange(lastGood_, *encoded);
  // Until the backup is refreshed it holds an older good profile, which is still safe.
  std::string why;
  if (!previous.empty() && !eng::Storage::WriteAtomic(BACKUP_PATH(), previous, &why))
    eng::Log::Warning("the save file's backup was not refreshed: " + why);
  return true;
}
