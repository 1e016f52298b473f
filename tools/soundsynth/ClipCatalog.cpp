/*
 * Holds the table of clips and turns its entries into finished WAV files. A clip's kind picks its
 * loudness target and tells whether it loops; master renders the recipe, cleans up one-shots and
 * levels the result, and writeAll runs master over the whole table on several threads. The threads
 * take work from a shared counter, and the index is written once they have all joined without a
 * failure.
 */
#include "tools/soundsynth/ClipCatalog.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "tools/soundsynth/EffectRecipes.h"
#include "tools/soundsynth/LoopRecipes.h"
#include "tools/soundsynth/MusicRecipes.h"
#include "tools/soundsynth/OnePole.h"
#include "tools/soundsynth/VoiceRecipes.h"
#include "tools/soundsynth/WavFile.h"
#include "tools/soundsynth/WeaponRecipes.h"

namespace synth {

const std::vector<ClipCatalog::Clip>& ClipCatalog::clips() {
  using K = Kind;
  // Built on first use and kept until the program ends, so references from clips() and pointers
  // from find() stay valid. Lambdas without captures convert to the plain function pointer in
  // Clip, which lets recipes that take an argument fit the table. dieVoice counts from 0 although
  // the clip names count from 1.
  static const std::vector<Clip> kClips = {
      {"ui_click", K::Interface, EffectRecipes::uiClick},
      {"ui_back", K::Interface, EffectRecipes::uiBack},
      {"uiGameover", K::Effect, EffectRecipes::uiGameover},
      {"uiVictory", K::Effect, EffectRecipes::uiVictory},
      {"uiStar1", K::Interface, [] { return EffectRecipes::uiStar(1); }},
      {"uiStar2", K::Interface, [] { return EffectRecipes::uiStar(2); }},
      {"uiStar3", K::Interface, [] { return EffectRecipes::uiStar(3); }},
      {"sfx_explosion_big", K::Effect, EffectRecipes::explosionBig},
      {"sfx_explosion_med", K::Effect, EffectRecipes::explosionMedium},
      {"sfx_explosion_small", K::Effect, EffectRecipes::explosionSmall},
      {"sfxBossIsComing", K::Effect, EffectRecipes::bossIsComing},
      {"sfxCallWave", K::Effect, EffectRecipes::callWave},
      {"sfxFirework", K::Effect, EffectRecipes::firework},
      {"sfxFixTowerComplete", K::Interface, EffectRecipes::fixTowerComplete},
      {"sfxPowerUpMoreHeart", K::Interface, EffectRecipes::powerUpMoreHeart},
      {"sfxTouchTowerPos", K::Interface, EffectRecipes::touchTowerPos},
      {"sfxTouchTower", K::Interface, EffectRecipes::touchTower},
      {"sfxStartBuildTower", K::Interface, EffectRecipes::startBuildTower},
      {"sfxBuildTowerComplete", K::Interface, EffectRecipes::buildTowerComplete},
      {"sfx_coin", K::Interface, EffectRecipes::coin},
      {"sfx_lost_heart", K::Effect, EffectRecipes::lostHeart},
      {"tower_gunmachine_shot_bg", K::Loop, LoopRecipes::machineGun},
      {"tower_lazer_shot_bg", K::Loop, LoopRecipes::laser},
      {"tower_freeze_shot_bg", K::Loop, LoopRecipes::freezeSpray},
      {"tank_energy_bg", K::Loop, LoopRecipes::tankEngine},
      {"plane_energy_bg", K::Loop, LoopRecipes::planeEngine},
      {"car_enerby_bg", K::Loop, LoopRecipes::carEngine},
      {"music_main", K::Music, MusicRecipes::mainTheme},
      {"music_battle_1", K::Music, MusicRecipes::battleOne},
      {"music_battle_2", K::Music, MusicRecipes::battleTwo},
      {"die_voice_1", K::Voice, [] { return VoiceRecipes::dieVoice(0); }},
      {"die_voice_2", K::Voice, [] { return VoiceRecipes::dieVoice(1); }},
      {"die_voice_3", K::Voice, [] { return VoiceRecipes::dieVoice(2); }},
      {"tower_cannon_shot", K::Shot, WeaponRecipes::cannonShot},
      {"tower_rocket_launch", K::Shot, WeaponRecipes::rocketLaunch},
      {"tower_anticraft_shot", K::Shot, WeaponRecipes::antiAircraftShot},
      {"tower_soldier_shot", K::Shot, WeaponRecipes::soldierShot},
      {"tower_dvina_shot", K::Shot, WeaponRecipes::missileShot},
      {"rocket_hit", K::Shot, WeaponRecipes::rocketHit},
      {"boss_gun_shot", K::Shot, WeaponRecipes::bossGunShot},
      {"freeze_powerup", K::Effect, WeaponRecipes::freezePowerUp},
      {"hell_fire_powerup", K::Effect, WeaponRecipes::hellFirePowerUp},
      {"big_bomb_fuse", K::Effect, WeaponRecipes::bigBombFuse},
  };
  return kClips;
}

const ClipCatalog::Clip* ClipCatalog::find(const std::string& name) {
  // The match is exact, including case, and an unknown name gives null, which the caller has to
  // check.
  for (const Clip& clip : clips())
    if (name == clip.name) return &clip;
  return nullptr;
}

ClipCatalog::Level ClipCatalog::level(Kind kind) {
  // Effects share one loudness. Interface sounds sit a little under the battle so menus are not
  // tiring; shots and voices repeat often in a battle and sit lower still; loops run for whole
  // waves and music plays under everything, so both are quieter and keep more headroom.
  switch (kind) {
    case Kind::Effect:
      return {-16.0f, -1.0f};
    case Kind::Interface:
      return {-18.0f, -1.0f};
    case Kind::Shot:
      return {-18.0f, -1.0f};
    case Kind::Voice:
      return {-19.0f, -1.0f};
    case Kind::Loop:
      return {-21.0f, -3.0f};
    case Kind::Music:
      return {-21.0f, -3.0f};
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new kind is added without a level.
  return {-20.0f, -3.0f};
}

const char* ClipCatalog::kindName(Kind kind) {
  switch (kind) {
    case Kind::Interface:
      return "interface";
    case Kind::Effect:
      return "effect";
    case Kind::Shot:
      return "shot";
    case Kind::Voice:
      return "voice";
    case Kind::Loop:
      return "loop";
    case Kind::Music:
      return "music";
  }
  return "";
}

Sound ClipCatalog::master(const Clip& clip) {
  Sound sound = clip.recipe();
  // Loops skip this step: fades would leave a dip at each repeat, and a filter that starts from
  // rest would treat the first samples differently from the last and spoil the seam.
  if (!loops(clip.kind)) {
    // Drop any offset and subsonic rumble a speaker cannot play; then fade the ends so a
    // one-shot never starts or stops with a click.
    OnePole rumble(OnePole::Mode::HighPass, 25.0);
    for (std::size_t i = 0; i < sound.frames(); ++i) sound.at(i) = rumble.process(sound.at(i));
    sound.fadeIn(0.002);
    // The fade-out is a tenth of the clip, capped at 30 ms: a 55 ms click fades over 5.5 ms, and
    // clips of 0.3 s or more get the full 30 ms.
    sound.fadeOut(std::min(0.03, sound.seconds() * 0.1));
  }
  // Levelling comes last because the filter and the fades change the loudness it works from.
  const Level target = level(clip.kind);
  sound.normalise(target.loudnessDb, target.peakDb);
  return sound;
}

void ClipCatalog::writeAll(const std::string& dir, unsigned threads) {
  std::filesystem::create_directories(dir);
  const std::vector<Clip>& all = clips();
  // One slot per clip, sized before the threads start, so each thread fills its own elements
  // without a lock. The sounds are kept because the index needs their length and channel count.
  std::vector<Sound> rendered(all.size());
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  const auto work = [&] {
    // Each atomic increment gives an index to exactly one thread, so no clip is rendered twice and
    // a slow clip does not hold up the rest. A thread stops when its index passes the end.
    for (std::size_t i = next++; i < all.size(); i = next++) {
      try {
        rendered[i] = master(all[i]);
        WavFile::save(dir + "/" + all[i].name + ".wav", rendered[i]);
      } catch (...) {
        // An exception that escaped a thread function would end the program, so it is stored
        // instead. The first one is kept, and the remaining clips are still attempted.
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  // Keeps the count between one and the number of clips, so passing 0 still works and no thread is
  // started without a clip to take.
  const unsigned count = std::clamp(threads, 1u, static_cast<unsigned>(all.size()));
  // Starts at 1 because the calling thread does a share too: a count of 4 creates three threads.
  for (unsigned t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // Checked after the joins, when no thread can still be using the captured locals and the pointer
  // can be read without the lock. Rethrowing here skips the index.
  if (failure) std::rethrow_exception(failure);

  // The ordered variant keeps keys in insertion order, so the file lists them as written here
  // rather than alphabetically.
  nlohmann::ordered_json index;
  index["sampleRate"] = kSampleRate;
  index["clips"] = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < all.size(); ++i) {
    index["clips"].push_back({{"name", all[i].name},
                              {"file", std::string(all[i].name) + ".wav"},
                              {"kind", kindName(all[i].kind)},
                              {"seconds", std::round(rendered[i].seconds() * 1000.0) / 1000.0},
                              {"channels", rendered[i].channels()},
                              {"loop", loops(all[i].kind)}});
  }
  // Written last: its presence means every clip is in place.
  std::ofstream out(dir + "/sounds.json", std::ios::trunc);
  out << index.dump(2) << '\n';
  // Stream errors stick, so this one test covers a failed open as well as a failed write.
  if (!out) throw std::runtime_error("cannot write " + dir + "/sounds.json");
}

}  // namespace synth
