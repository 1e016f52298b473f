#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MySingleton.h"
#include "core/TheGeneric.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"

// The game's one audio component, kept across scene loads: sound effects by identifier,
// the six battle loops, the explosion channels and the music. Both parts follow the
// profile's mute switches and fall silent while an advertisement or the pause pop-up is
// up. Clips are loaded by name from SoundFolder() when the component is created.
//
// Game code plays effects through the static calls of SoundManager, which do nothing when
// there is no audio manager (tests that build a battle without one); that is logged once:
//   TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::sfx_coin);
class TheAudioManager : public MySingleton<TheAudioManager> {
 public:
  using Clip = std::shared_ptr<eng::AudioClip>;

  // The effect clips, indexed by SOUND, played once on the main channel; the loops; the
  // explosion channels.
  class SoundManager : public TheGeneric<Clip> {
   public:
    enum class SOUND : int32_t {
      ui_click,
      ui_back,
      uiGameover,
      uiVictory,
      uiStar1,
      uiStar2,
      uiStar3,
      sfx_explosion_big,
      sfx_explosion_med,
      sfx_explosion_small,
      sfxBossIsComing,
      sfxCallWave,
      sfxFirework,
      sfxFixTowerComplete,
      sfxPowerUpMoreHeart,
      sfxTouchTowerPos,
      sfxTouchTower,
      sfxStartBuildTower,
      sfxBuildTowerComplete,
      sfx_coin,
      sfx_lost_heart,
    };
    enum class SOUND_BG : int32_t {
      tower_gunmachine_shot_bg,
      tower_lazer_shot_bg,
      tower_freeze_shot_bg,
      tank_energy_bg,
      plane_energy_bg,
      car_enerby_bg,
    };

    // One looping sound on its own channel.
    class SoundBG {
     public:
      SOUND_BG eSoundBG{};
      eng::SoundPath auClip;
      float fVolume = 0.5f;                    // the loop's volume whenever sound is not silenced
      eng::AudioChannel* _auSource = nullptr;  // bound to the manager's channel on creation

      bool isPlaying() const { return _auSource && _auSource->isPlaying(); }
      // Silent at 0, otherwise the loop's own fVolume.
      void fVOLUME(float value);
      void isMute(bool value);
      void Play();  // starts it unless it is already playing
      void Stop();
    };

    SoundManager();

    // The game's sound calls, on the one audio manager if there is one.
    static void Play(SOUND _sound);
    static void Play(SOUND _sound, float _timeDelay);  // after _timeDelay s of real time
    static void Play(const eng::SoundPath& _au);       // an authored clip at full volume
    static void Explosion(const eng::SoundPath& _au);
    static void DieVoice();
    static void Loop(SOUND_BG _loop, bool _play);  // starting a playing loop keeps it going

    // Authored: the clip names in SOUND order, the death cries, the loops and how many
    // explosions may sound at once.
    std::vector<eng::SoundPath> LIST_CLIP;
    std::vector<eng::SoundPath> LIST_DIE_VOICE_CLIP;
    int iExplosionChannel = 3;

    eng::AudioChannel _audioSource;
    eng::AudioChannel _audioTankBG;
    eng::AudioChannel _audioCarBG;
    eng::AudioChannel _audioPlaneBG;
    eng::AudioChannel _audioTowerGunMachineShot;
    eng::AudioChannel _audioTowerLazerShot;
    eng::AudioChannel _audioTowerFreeze;
    std::vector<Clip> ARRAY_DIE_VOICE;
    std::vector<SoundBG> ARRAY_SOURCE_BG;
    std::vector<std::unique_ptr<eng::AudioChannel>> ARRAY_SOURCE_EXPLOSION;

    void Init();
    void PlaySound(SOUND _sound);
    void PlaySound(SOUND _sound, float _timeDelay);  // after _timeDelay s of real time
    void PlayOneShot(const Clip& _au, float _volume);
    // Authored clips by name: an empty name plays nothing; clips load once and are shared.
    void PlayOneShot(const eng::SoundPath& _au, float _volume);
    void PlayDieVoice();
    void PlayExplosion(const Clip& _audio);  // dropped when every explosion channel is busy
    void PlayExplosion(const eng::SoundPath& _audio);
    SoundBG* GetSoundBG(SOUND_BG _eSoundBG);
    void Stop();
    void SetVolume(float _volume);
    bool Mute() const;
    void Mute(bool value);

   private:
    friend class TheAudioManager;
    static SoundManager* Current();  // null, said once, without an audio manager
    void Load(TheAudioManager& owner);
    eng::AudioChannel& Channel(SOUND_BG _eSoundBG);
    eng::Routine IePlaySound(SOUND _sound, float _timeDelay);

    TheAudioManager* owner_ = nullptr;
  };

  // Music tracks: 0 is the main theme, 1 and up the battle tracks. One plays at a time,
  // on a looping channel.
  class MusicManager : public TheGeneric<Clip> {
   public:
    MusicManager();

    // Authored: the track names and the channel's volume.
    std::vector<eng::SoundPath> LIST_TRACK_CLIP;
    float fChannelVolume = 0.7f;

    eng::AudioChannel _audioSource;
    float fMaxVolume = 1;
    float fCurrentVolume = 1;  // last volume above 0.1, the one to return to after ducking

    void Init();
    void PlayMainBG();
    void Play();  // a random battle track
    void Play(int _index);
    void Stop();
    void SetVolume(float _volume);
    bool Mute() const;
    void Mute(bool value);
    float CURRENT_VOLUME() const { return fCurrentVolume; }
    void CURRENT_VOLUME(float value);
    bool isPlaying() const { return _audioSource.isPlaying(); }
    int iTrack() const { return track_; }  // the track last started, -1 before any

   private:
    friend class TheAudioManager;
    void Load();
    void PlayTrack(int _index);

    int track_ = -1;
  };

  SoundManager SOUND;
  MusicManager MUSIC;

  // Events of the advertising code, which calls them when an advertisement opens and
  // closes.
  void HandleAdsOpened();
  void HandleAdsClosed();
  void HandleOnShowPopup();
  void HandleOnHidePopup();

  // The folder of the synthesised clips: the setting "/audio/soundDir", else the build's.
  static std::string SoundFolder();
  // Every clip name found in SoundFolder(), for the content check of sound fields.
  static void RegisterSoundNames();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Restore();
  bool subscribed_ = false;
};

template <>
struct eng::EnumNames<TheAudioManager::SoundManager::SOUND> {
  static constexpr std::string_view names[] = {
      "ui_click",
      "ui_back",
      "uiGameover",
      "uiVictory",
      "uiStar1",
      "uiStar2",
      "uiStar3",
      "sfx_explosion_big",
      "sfx_explosion_med",
      "sfx_explosion_small",
      "sfxBossIsComing",
      "sfxCallWave",
      "sfxFirework",
      "sfxFixTowerComplete",
      "sfxPowerUpMoreHeart",
      "sfxTouchTowerPos",
      "sfxTouchTower",
      "sfxStartBuildTower",
      "sfxBuildTowerComplete",
      "sfx_coin",
      "sfx_lost_heart",
  };
};
template <>
struct eng::EnumNames<TheAudioManager::SoundManager::SOUND_BG> {
  static constexpr std::string_view names[] = {
      "tower_gunmachine_shot_bg", "tower_lazer_shot_bg", "tower_freeze_shot_bg",
      "tank_energy_bg",           "plane_energy_bg",     "car_enerby_bg",
  };
};
