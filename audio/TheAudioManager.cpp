/*
 * Plays the game's sound effects, looping engine sounds, explosions and music, and keeps their
 * mute flags in the player profile. Awake loads the clips and sets up the channels, then Start
 * applies the saved mute flags and begins the main theme, so loading has to come first. Static
 * calls such as Play, Loop and Explosion find the live manager through Current and do nothing when
 * there is none. Popup events silence both managers for the pause popup and bring the volumes back
 * once no popup is showing. A duplicate instance loads nothing, subscribes to nothing and leaves
 * the shared state alone.
 */
#include "audio/TheAudioManager.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/SoundNames.h"
#include "ui/TheUIManager.h"

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;
using SOUND_BG = TheAudioManager::SoundManager::SOUND_BG;

// Null while there is no data manager, so callers need a fallback. The pointer leads into the
// manager's own data and is not theirs to keep or free.
ThePlayerData* Profile() {
  TheDataManager* data = TheDataManager::GetInstance();
  return data ? &data->PLAYER_DATA : nullptr;
}

// An empty name gives a null clip without asking the audio system to load anything.
TheAudioManager::Clip LoadClip(const eng::SoundPath& name) {
  return name.empty() ? nullptr : eng::AudioSystem::Load(name.path);
}

// Loops balanced under the one-shots: the engines sit lowest, since several play at once
// for the length of a wave.
float LoopVolume(SOUND_BG loop) {
  switch (loop) {
    case SOUND_BG::tower_gunmachine_shot_bg:
      return 0.45f;
    case SOUND_BG::tower_lazer_shot_bg:
      return 0.4f;
    case SOUND_BG::tower_freeze_shot_bg:
      return 0.4f;
    case SOUND_BG::tank_energy_bg:
      return 0.35f;
    case SOUND_BG::plane_energy_bg:
      return 0.35f;
    case SOUND_BG::car_enerby_bg:
      return 0.3f;
  }
  return 0.5f;
}

}  // namespace

// ---- SoundBG ----

void TheAudioManager::SoundManager::SoundBG::fVOLUME(float value) {
  // Any positive value brings back the loop's own balanced level instead of the value passed; only
  // zero silences it. SetVolume(1) passes 0.5 here, yet the tank loop returns to 0.35.
  if (!_auSource) return;
  _auSource->volume(value);
  if (value > 0) _auSource->volume(fVolume);
}

void TheAudioManager::SoundManager::SoundBG::isMute(bool value) {
  if (_auSource) _auSource->mute(value);
}

void TheAudioManager::SoundManager::SoundBG::Play() {
  // A loop already running is left alone, so repeated calls do not restart it from the beginning.
  if (_auSource && !_auSource->isPlaying()) _auSource->Play();
}

void TheAudioManager::SoundManager::SoundBG::Stop() {
  if (_auSource) _auSource->Stop();
}

// ---- SoundManager ----

TheAudioManager::SoundManager::SoundManager() {
  // Names go in enum order, because PlaySound uses the SOUND value as the index into the loaded
  // list.
  for (std::string_view name : eng::EnumNames<SOUND>::names)
    LIST_CLIP.push_back({std::string(name)});
  for (int i = 1; i <= 3; ++i) LIST_DIE_VOICE_CLIP.push_back({"die_voice_" + std::to_string(i)});
  for (int i = 0; i < eng::EnumCount<SOUND_BG>(); ++i) {
    SoundBG loop;
    loop.eSoundBG = SOUND_BG(i);
    loop.auClip = {std::string(eng::EnumName(loop.eSoundBG))};
    loop.fVolume = LoopVolume(loop.eSoundBG);
    ARRAY_SOURCE_BG.push_back(loop);
  }
}

void TheAudioManager::SoundManager::Load(TheAudioManager& owner) {
  owner_ = &owner;
  ClearList();
  // A clip that fails to load still takes its place as null; dropping it would shift every later
  // SOUND onto the wrong clip. PlaySound checks for the null.
  for (const eng::SoundPath& name : LIST_CLIP) _list.push_back(LoadClip(name));
  ARRAY_DIE_VOICE.clear();
  // Here null clips are dropped instead: voices are picked at random, so their positions carry no
  // meaning and each pick should be audible.
  for (const eng::SoundPath& name : LIST_DIE_VOICE_CLIP)
    if (Clip clip = LoadClip(name)) ARRAY_DIE_VOICE.push_back(clip);
  for (SoundBG& loop : ARRAY_SOURCE_BG) {
    // The loop keeps a pointer to a channel that is a member of this manager, so the manager must
    // stay at the same address after loading.
    loop._auSource = &Channel(loop.eSoundBG);
    loop._auSource->clip(LoadClip(loop.auClip));
    loop._auSource->loop(true);
    loop._auSource->volume(loop.fVolume);
  }
  ARRAY_SOURCE_EXPLOSION.clear();
  for (int i = 0; i < iExplosionChannel; ++i)
    ARRAY_SOURCE_EXPLOSION.push_back(std::make_unique<eng::AudioChannel>());
}

eng::AudioChannel& TheAudioManager::SoundManager::Channel(SOUND_BG _eSoundBG) {
  switch (_eSoundBG) {
    case SOUND_BG::tower_gunmachine_shot_bg:
      return _audioTowerGunMachineShot;
    case SOUND_BG::tower_lazer_shot_bg:
      return _audioTowerLazerShot;
    case SOUND_BG::tower_freeze_shot_bg:
      return _audioTowerFreeze;
    case SOUND_BG::tank_energy_bg:
      return _audioTankBG;
    case SOUND_BG::plane_energy_bg:
      return _audioPlaneBG;
    case SOUND_BG::car_enerby_bg:
      return _audioCarBG;
  }
  // Reached only by a value with no case above; a reference has to be returned, so it shares the
  // tank channel.
  return _audioTankBG;
}

// Must follow Load, which creates the loop pointers and explosion channels muted here. Without a
// profile everything starts unmuted.
void TheAudioManager::SoundManager::Init() {
  const ThePlayerData* profile = Profile();
  _audioSource.mute(profile && profile->bSoundMuted);
  for (SoundBG& loop : ARRAY_SOURCE_BG) loop.isMute(_audioSource.mute());
  // A muted player should not hear explosions either, from the very start.
  for (auto& channel : ARRAY_SOURCE_EXPLOSION) channel->mute(_audioSource.mute());
}

TheAudioManager::SoundManager* TheAudioManager::SoundManager::Current() {
  TheAudioManager* audio = GetInstance();
  // Static, so the missing manager is logged once and not at every sound requested.
  static bool told = false;
  if (!audio && !told) {
    told = true;
    eng::Log::Info("no audio manager: sounds are off");
  }
  return audio ? &audio->SOUND : nullptr;
}

void TheAudioManager::SoundManager::Play(SOUND _sound) {
  if (SoundManager* sound = Current()) sound->PlaySound(_sound);
}

void TheAudioManager::SoundManager::Play(SOUND _sound, float _timeDelay) {
  if (SoundManager* sound = Current()) sound->PlaySound(_sound, _timeDelay);
}

void TheAudioManager::SoundManager::Play(const eng::SoundPath& _au) {
  if (SoundManager* sound = Current()) sound->PlayOneShot(_au, 1);
}

void TheAudioManager::SoundManager::Explosion(const eng::SoundPath& _au) {
  if (SoundManager* sound = Current()) sound->PlayExplosion(_au);
}

void TheAudioManager::SoundManager::DieVoice() {
  if (SoundManager* sound = Current()) sound->PlayDieVoice();
}

void TheAudioManager::SoundManager::Loop(SOUND_BG _loop, bool _play) {
  SoundManager* sound = Current();
  SoundBG* loop = sound ? sound->GetSoundBG(_loop) : nullptr;
  if (!loop) return;
  if (_play)
    loop->Play();
  else
    loop->Stop();
}

void TheAudioManager::SoundManager::PlaySound(SOUND _sound) {
  if (Clip* clip = Get(int(_sound)); clip && *clip) _audioSource.PlayOneShot(*clip, 1);
}

void TheAudioManager::SoundManager::PlaySound(SOUND _sound, float _timeDelay) {
  // The routine runs on the owning manager, which is known only after Load; before that the
  // request is dropped.
  if (owner_) owner_->StartRoutine(IePlaySound(_sound, _timeDelay));
}

eng::Routine TheAudioManager::SoundManager::IePlaySound(SOUND _sound, float _timeDelay) {
  co_await eng::WaitForSecondsRealtime{_timeDelay};
  // The clip is looked up after the wait, so the sound plays with the list and mute state of that
  // moment.
  PlaySound(_sound);
}

void TheAudioManager::SoundManager::PlayOneShot(const Clip& _au, float _volume) {
  _audioSource.PlayOneShot(_au, _volume);
}

void TheAudioManager::SoundManager::PlayOneShot(const eng::SoundPath& _au, float _volume) {
  if (!_au.empty()) PlayOneShot(eng::AudioSystem::Load(_au.path), _volume);
}

void TheAudioManager::SoundManager::PlayDieVoice() {
  if (ARRAY_DIE_VOICE.empty()) return;
  // Relies on the upper bound being left out: with three voices loaded the index is 0, 1 or 2.
  int i = eng::Random::Range(0, int(ARRAY_DIE_VOICE.size()));
  _audioSource.PlayOneShot(ARRAY_DIE_VOICE[size_t(i)], 1);
}

void TheAudioManager::SoundManager::PlayExplosion(const Clip& _audio) {
  // Takes the first idle channel. When all of them are busy the new explosion is dropped, which
  // caps how many overlap at iExplosionChannel.
  for (auto& channel : ARRAY_SOURCE_EXPLOSION) {
    if (channel->isPlaying()) continue;
    channel->clip(_audio);
    channel->Play();
    return;
  }
}

void TheAudioManager::SoundManager::PlayExplosion(const eng::SoundPath& _audio) {
  if (!_audio.empty()) PlayExplosion(eng::AudioSystem::Load(_audio.path));
}

TheAudioManager::SoundManager::SoundBG* TheAudioManager::SoundManager::GetSoundBG(
    SOUND_BG _eSoundBG) {
  for (SoundBG& loop : ARRAY_SOURCE_BG)
    if (loop.eSoundBG == _eSoundBG) return &loop;
  return nullptr;
}

void TheAudioManager::SoundManager::Stop() {
  _audioSource.Stop();
  for (SoundBG& loop : ARRAY_SOURCE_BG) loop.Stop();
}

void TheAudioManager::SoundManager::SetVolume(float _volume) {
  _volume = std::clamp(_volume, 0.f, 1.f);
  _audioSource.volume(_volume);
  for (SoundBG& loop : ARRAY_SOURCE_BG) loop.fVOLUME(_volume * 0.5f);
}

// The profile's flag wins; the channel's own flag answers only when there is no profile.
bool TheAudioManager::SoundManager::Mute() const {
  const ThePlayerData* profile = Profile();
  return profile ? profile->bSoundMuted : _audioSource.mute();
}

// Effects, loops and explosions have separate channels, so each needs the flag as well as the
// profile.
void TheAudioManager::SoundManager::Mute(bool value) {
  _audioSource.mute(value);
  if (ThePlayerData* profile = Profile()) profile->bSoundMuted = value;
  for (SoundBG& loop : ARRAY_SOURCE_BG) loop.isMute(value);
  for (auto& channel : ARRAY_SOURCE_EXPLOSION) channel->mute(value);
}

// ---- MusicManager ----

TheAudioManager::MusicManager::MusicManager() {
  LIST_TRACK_CLIP = {{"music_main"}, {"music_battle_1"}, {"music_battle_2"}};
}

void TheAudioManager::MusicManager::Load() {
  ClearList();
  // Tracks play from their files: decoded whole they were nine tenths of the game's sound.
  for (const eng::SoundPath& name : LIST_TRACK_CLIP)
    _list.push_back(name.empty() ? nullptr : eng::AudioSystem::LoadStream(name.path));
  _audioSource.loop(true);
  _audioSource.volume(fChannelVolume);
}

void TheAudioManager::MusicManager::Init() {
  const ThePlayerData* profile = Profile();
  _audioSource.mute(profile && profile->bMusicMuted);
  // The volume set by Load becomes the ceiling for later SetVolume calls, so Load must run before
  // this.
  fMaxVolume = _audioSource.volume();
  PlayMainBG();
}

void TheAudioManager::MusicManager::PlayMainBG() {
  PlayTrack(0);
}

void TheAudioManager::MusicManager::Play() {
  // Track 0 is the main theme; with no battle track there is nothing to choose from.
  if (iTotalItem() < 2) return;
  // With the three listed tracks this picks 1 or 2, never the main theme.
  PlayTrack(eng::Random::Range(1, iTotalItem()));
}

void TheAudioManager::MusicManager::Play(int _index) {
  if (iTotalItem() < 2) return;
  // Out-of-range requests go to the nearest battle track: with three tracks, 0 becomes 1 and 7
  // becomes 2.
  PlayTrack(std::clamp(_index, 1, iTotalItem() - 1));
}

void TheAudioManager::MusicManager::PlayTrack(int _index) {
  // Stopping comes first, so an index without an entry leaves silence, with track_ still naming
  // the previous track.
  _audioSource.Stop();
  Clip* clip = Get(_index);
  if (!clip) return;
  _audioSource.clip(*clip);
  _audioSource.Play();
  track_ = _index;
}

void TheAudioManager::MusicManager::Stop() {
  _audioSource.Stop();
}

void TheAudioManager::MusicManager::SetVolume(float _volume) {
  _volume = std::clamp(_volume, 0.f, fMaxVolume);
  _audioSource.volume(_volume);
  CURRENT_VOLUME(_volume);
}

void TheAudioManager::MusicManager::CURRENT_VOLUME(float value) {
  // Remembers only audible levels, so silencing the music does not erase what Restore needs. If
  // 0.6 was remembered and a popup sets 0, fCurrentVolume stays 0.6 and the music returns to it.
  if (value > 0.1f) fCurrentVolume = value;
}

bool TheAudioManager::MusicManager::Mute() const {
  const ThePlayerData* profile = Profile();
  return profile ? profile->bMusicMuted : _audioSource.mute();
}

void TheAudioManager::MusicManager::Mute(bool value) {
  _audioSource.mute(value);
  if (ThePlayerData* profile = Profile()) profile->bMusicMuted = value;
}

// ---- TheAudioManager ----

std::string TheAudioManager::SoundFolder() {
  // A folder given in the settings takes precedence over the one fixed at build time.
  const std::string dir = eng::Settings::GetString("/audio/soundDir");
  return dir.empty() ? std::string(REDOUBT_SOUND_DIR) : dir;
}

void TheAudioManager::RegisterSoundNames() {
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(SoundFolder(), ec)) {
    const std::filesystem::path& p = entry.path();
    // The match is case-sensitive, and names are registered without their extension, the form the
    // clip lists use.
    if (p.extension() == ".wav" || p.extension() == ".ogg")
      eng::SoundNames::Register(p.stem().string());
  }
}

void TheAudioManager::Awake() {
  MySingleton::Awake();
  // The base Awake has to run first, since this check depends on it. A duplicate stops here,
  // before it can replace the sound folder or the "audio" state.
  if (IsDuplicate()) return;
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  // Must precede both Load calls, which look clips up by bare name.
  eng::AudioSystem::SetSoundFolder(SoundFolder());
  SOUND.Load(*this);
  MUSIC.Load();
  // The callback captures this manager, so OnDestroy has to remove it. The track is reported as
  // null unless music is playing.
  eng::Automation::AddState("audio", [this] {
    const eng::AudioClip* track = MUSIC._audioSource.clip().get();
    return nlohmann::json{
        {"music",
         {{"track", MUSIC.isPlaying() && track
                        ? nlohmann::json(std::filesystem::path(track->path()).stem().string())
                        : nlohmann::json()},
          {"volume", MUSIC._audioSource.volume()},
          {"currentVolume", MUSIC.fCurrentVolume},
          {"maxVolume", MUSIC.fMaxVolume},
          {"muted", MUSIC.Mute()}}},
        {"sound", {{"volume", SOUND._audioSource.volume()}, {"muted", SOUND.Mute()}}},
    };
  });
}

void TheAudioManager::OnEnable() {
  // The flag keeps repeated enabling from subscribing the handlers twice.
  if (IsDuplicate() || subscribed_) return;
  TheEventManager::OnShowPopup.Subscribe(this, &TheAudioManager::HandleOnShowPopup);
  TheEventManager::OnHidePopup.Subscribe(this, &TheAudioManager::HandleOnHidePopup);
  subscribed_ = true;
}

void TheAudioManager::OnDisable() {
  if (!subscribed_) return;
  TheEventManager::OnShowPopup.Unsubscribe(this, &TheAudioManager::HandleOnShowPopup);
  TheEventManager::OnHidePopup.Unsubscribe(this, &TheAudioManager::HandleOnHidePopup);
  subscribed_ = false;
}

void TheAudioManager::Start() {
  if (IsDuplicate()) return;
  SOUND.Init();
  MUSIC.Init();
}

void TheAudioManager::OnDestroy() {
  // A duplicate never registered the state, and removing it would take away the surviving
  // manager's.
  if (!IsDuplicate()) eng::Automation::RemoveState("audio");
}

void TheAudioManager::HandleAdsOpened() {
  SOUND.SetVolume(0);
  MUSIC.SetVolume(0);
}

void TheAudioManager::HandleAdsClosed() {
  Restore();
}

void TheAudioManager::HandleOnShowPopup() {
  TheUIManager* ui = TheUIManager::GetInstance();
  // Other popups leave the sound on; only the pause popup silences it.
  if (!ui || !ui->IsShowing(TheUIManager::POP_UP::pause)) return;
  SOUND.SetVolume(0);
  MUSIC.SetVolume(0);
}

void TheAudioManager::HandleOnHidePopup() {
  TheUIManager* ui = TheUIManager::GetInstance();
  // While another popup is still up the volumes stay as they are; the last one to close restores
  // them.
  if (ui && ui->IS_SHOWING) return;
  Restore();
}

void TheAudioManager::Restore() {
  SOUND.SetVolume(1);
  // Zero was never remembered by CURRENT_VOLUME, so this is the last level above 0.1.
  MUSIC.SetVolume(MUSIC.fCurrentVolume);
}
