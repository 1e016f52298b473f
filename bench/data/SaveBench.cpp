// The save pipeline: profile -> XML -> AES -> Base64 -> file, and back.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/TempFolder.h"
#include "data/PlayerDataFile.h"
#include "data/ThePlayerDataXml.h"
#include "engine/Fields.h"
#include "engine/Storage.h"

namespace {

using E = TheEnumManager;

// One cipher for the whole file: the decode and load benchmarks read bytes that were encoded with
// it.
const TheEncryptionManager kCipher("benchkeyabcdefgh12345");

// A player late in the game: 60 levels won, every power-up, tower item, upgrade and VIP
// tier touched, 40 missions received.
ThePlayerData FullProfile() {
  ThePlayerData p;
  p.iPlayingTime = 86400;
  p.strPLAYER_NAME = "Commander";
  p.strPlayerCountry = "NO";
  p.iPlayerGem = 12345;
  p.iPlayerGold = 987654;
  p.iPlayerEnergy = 420;
  p.iPlayerScore = 3141592;
  // The last index of the 60 star entries added below, counting from 0.
  p.iCurrentLevel = 59;
  // The second and third values vary so the entries are not all alike: level 7 gets {3, 3, 1},
  // level 8 gets {3, 0, 2}.
  for (int lvl = 0; lvl < 60; ++lvl)
    p.thisLevelStarManager.LIST_LEVEL_STAR.push_back({3, lvl % 4, lvl % 3});
  for (int i = 0; i < eng::EnumCount<E::POWER_UP>(); ++i)
    p.thisPowerupData.Get(E::POWER_UP(i)).iUsedValue = i;
  // Active and inactive items alternate like a chessboard: tower 0 has items 0, 2, 4 and so on
  // active, tower 1 has items 1, 3, 5. Both states therefore appear in the saved data.
  for (int t = 0; t < eng::EnumCount<E::TOWER>(); ++t)
    for (int k = 0; k < eng::EnumCount<E::TOWER_UPGRADE_ITEMS>(); ++k)
      p.thisTowerUpgradeItemData.SetActived(E::TOWER(t), E::TOWER_UPGRADE_ITEMS(k),
                                            (t + k) % 2 == 0);
  for (int u = 0; u < eng::EnumCount<E::UPGRADE>(); ++u)
    p.thisUpgradeDataManager.Add(E::UPGRADE(u));
  for (int v = 0; v < eng::EnumCount<E::VIP>(); ++v) p.thisTheVipDataManager.SetActive(E::VIP(v));
  for (int m = 0; m < 40; ++m) p.thisTheMissionDataManager.Add("mission_" + std::to_string(m));
  p.thisDailyGiftManager.iIndexRecived = 17;
  p.thisDailyGiftManager.thisRecviedTimeData.datetime = "2026-12-23";
  // Called after the date text is assigned, so Init works with that text and not the default.
  p.thisDailyGiftManager.thisRecviedTimeData.Init();
  p.thisGameStatistic._iCountKilledEnemy = 25000;
  p.thisGameStatistic._iCountKilledBoss = 180;
  return p;
}

void BM_ProfileToXml(benchmark::State& state) {
  const ThePlayerData profile = FullProfile();
  size_t bytes = 0;
  // The profile is built before the loop, so only the writing is timed. Keeping the size also
  // gives each result a use, and the counter reports the last one.
  for (auto _ : state) bytes = ThePlayerDataXml::Write(profile).size();
  state.counters["xml_bytes"] = double(bytes);
}
BENCHMARK(BM_ProfileToXml)->Unit(benchmark::kMicrosecond);

// XML, encryption and Base64: the bytes the file will hold.
void BM_ProfileEncode(benchmark::State& state) {
  const ThePlayerData profile = FullProfile();
  size_t bytes = 0;
  for (auto _ : state) {
    auto encoded = PlayerDataFile::Encode(profile, kCipher);
    // A failed encode marks the benchmark as an error, so the time of a failing call is never
    // reported as a result.
    if (!encoded) return state.SkipWithError("encode failed");
    bytes = encoded->size();
  }
  state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_ProfileEncode)->Unit(benchmark::kMicrosecond);

void BM_ProfileDecode(benchmark::State& state) {
  // Encoded once, outside the timing; each iteration decodes the same bytes.
  const std::string bytes = *PlayerDataFile::Encode(FullProfile(), kCipher);
  for (auto _ : state)
    if (!PlayerDataFile::Decode(bytes, kCipher)) return state.SkipWithError("decode failed");
  state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ProfileDecode)->Unit(benchmark::kMicrosecond);

// Both file benchmarks use a private data folder; a save writes the backup and the main
// file atomically (each synced to disk).
class DataFolder {
 public:
  // previous_ is read in the initializer list, before the body switches the folder; the other way
  // round it would hold the temporary path.
  DataFolder() : previous_(eng::Storage::DataFolder()) {
    eng::Storage::SetDataFolder(folder_.path().string());
  }
  // Runs before the members are destroyed, so storage points back at the old folder while folder_
  // still exists.
  ~DataFolder() { eng::Storage::SetDataFolder(previous_); }

 private:
  bench::TempFolder folder_{"data"};
  std::string previous_;
};

void BM_ProfileSaveFile(benchmark::State& state) {
  // Declared before file, so it is destroyed after it and the private folder stays set for as long
  // as file lives.
  DataFolder folder;
  PlayerDataFile file("PlayerData.xml", kCipher);
  const ThePlayerData profile = FullProfile();
  file.Save(profile);  // from here on each save also rewrites the backup
  for (auto _ : state)
    if (!file.Save(profile)) return state.SkipWithError("save failed");
}
BENCHMARK(BM_ProfileSaveFile)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoadFile(benchmark::State& state) {
  DataFolder folder;
  PlayerDataFile file("PlayerData.xml", kCipher);
  // Load needs a file to read, and the private folder starts without one; this single save is not
  // timed.
  if (!file.Save(FullProfile())) return state.SkipWithError("save failed");
  for (auto _ : state)
    if (!file.Load()) return state.SkipWithError("load failed");
}
BENCHMARK(BM_ProfileLoadFile)->Unit(benchmark::kMicrosecond);

}  // namespace
