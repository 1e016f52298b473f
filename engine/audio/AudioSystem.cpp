/*
 * Runs the SDL audio device, a cache of clips by requested name, and the sharing out of mixer
 * channels and the single music stream. Start returns a voice, a channel number paired with a
 * serial, and later calls act on it only while that serial is still the channel's latest. Without
 * a device, loads still return clips and starts return an empty voice, so callers need no separate
 * path for silence.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/Log.h"

namespace eng {

namespace {

struct State {
  bool open = false;
  std::string soundFolder;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  // One serial per mixer channel, and the last for the music stream.
  std::array<uint64_t, AudioSystem::kMixerChannels + 1> serials{};
  // Starts at 1 because StopAll fills the table with 0, so a voice handed out earlier cannot match
  // a cleared slot.
  uint64_t nextSerial = 1;
  int cursor = 0;  // rotate through channels so a just-finished one is not reused at once
};

State& S() {
  static State state;
  return state;
}

constexpr int kStream = AudioSystem::kMixerChannels;

// Once channel 3 is given serial 18, a voice holding channel 3 and serial 17 fails here and cannot
// halt or alter the newer sound. A sound that has merely ended stays valid until its channel is
// reused.
bool Valid(AudioSystem::Voice v) {
  return S().open && v.channel >= 0 && v.channel <= kStream &&
         S().serials[size_t(v.channel)] == v.serial;
}

int MixVolume(float volume) {
  return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

std::string ResolveFile(std::string_view name) {
  std::filesystem::path p(name);
  if (!p.is_absolute() && !S().soundFolder.empty()) p = S().soundFolder / p;
  // Any dot suffix counts as an extension, so "step.1" is used as it stands. For "hit", hit.wav is
  // tried before hit.ogg, and the .wav path is returned when neither exists, which gives the
  // warning a file to name.
  if (p.has_extension()) return p.string();
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path candidate = p;
    candidate += ext;
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return p.string() + ".wav";
}

}  // namespace

bool AudioSystem::Open() {
  if (S().open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio subsystem (") + SDL_GetError() + "); running silent");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("audio: cannot open the device (") + Mix_GetError() +
                 "); running silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixerChannels);
  S().cache.clear();  // clips loaded while silent hold no samples
  S().open = true;
  return true;
}

void AudioSystem::StopAll() {
  // Playback stops before the cache lets go of its clips, because a clip frees its samples when
  // its last owner drops it.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  S().cache.clear();
  S().serials.fill(0);
}

void AudioSystem::Close() {
  if (!S().open) return;
  StopAll();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  S().open = false;
}

void AudioSystem::CloseAtExit() {
  if (!S().open) return;
  // Nothing is left for the mixer to play; the thread mixes silence until the exit ends it.
  StopAll();
  // The device itself stays open. Clearing the flag turns later starts and voice calls into
  // no-ops, including the Stop in an AudioChannel destroyed during exit.
  S().open = false;
}

bool AudioSystem::isOpen() {
  return S().open;
}

void AudioSystem::SetSoundFolder(std::string folder) {
  S().soundFolder = std::move(folder);
}

std::shared_ptr<AudioClip> AudioSystem::Load(std::string_view name) {
  return Cached(name, false);
}

std::shared_ptr<AudioClip> AudioSystem::LoadStream(std::string_view name) {
  return Cached(name, true);
}

std::shared_ptr<AudioClip> AudioSystem::Cached(std::string_view name, bool stream) {
  // The key is the name as given, without the kind of load, so the first call for a name decides
  // whether it is streamed. Failed loads are cached too, so their warning is not repeated until
  // the cache is cleared.
  auto it = S().cache.find(name);
  if (it != S().cache.end()) return it->second;
  std::string file = ResolveFile(name);
  std::shared_ptr<AudioClip> clip;
  std::error_code ec;
  if (!S().open) {
    // The cast chooses between the chunk and music constructors, which a bare nullptr would leave
    // ambiguous.
    clip = std::make_shared<AudioClip>(file, static_cast<Mix_Chunk*>(nullptr));
  } else if (!std::filesystem::is_regular_file(file, ec)) {
    // Missing, or a FIFO or a device that would block the open or never end.
    Log::Warning("audio: cannot load " + file + ": not a regular file");
    clip = std::make_shared<AudioClip>(file, static_cast<Mix_Chunk*>(nullptr));
  } else if (stream) {
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) Log::Warning("audio: cannot load " + file + ": " + Mix_GetError());
    clip = std::make_shared<AudioClip>(file, music);
  } else {
    clip = std::make_shared<AudioClip>(file);
  }
  S().cache.emplace(std::string(name), clip);
  return clip;
}

AudioSystem::Voice AudioSystem::Start(const AudioClip& clip, bool loop, float volume) {
  // Asking whether the clip is loaded also decodes one still pending, so its first start bears
  // that cost.
  if (!S().open || !clip.loaded()) return {};
  if (clip.streamed()) {
    Mix_VolumeMusic(MixVolume(volume));
    // Mix_PlayMusic counts plays, so 1 means once, while Mix_PlayChannel below counts extra
    // repeats, so 0 means once; -1 loops without end in both. There is one music stream, so this
    // replaces the track playing, and the new serial retires its voice.
    if (Mix_PlayMusic(clip.music(), loop ? -1 : 1) < 0) return {};
    uint64_t serial = S().nextSerial++;
    S().serials[size_t(kStream)] = serial;
    return {kStream, serial};
  }
  // The search begins at the cursor and wraps round: after channel 5 is used, it next begins at 6.
  // When every channel is busy, the new sound is dropped and no playing one is cut off.
  for (int i = 0; i < kMixerChannels; ++i) {
    int ch = (S().cursor + i) % kMixerChannels;
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, clip.chunk(), loop ? -1 : 0) < 0) return {};
    S().cursor = (ch + 1) % kMixerChannels;
    uint64_t serial = S().nextSerial++;
    S().serials[size_t(ch)] = serial;
    return {ch, serial};
  }
  return {};
}

bool AudioSystem::IsPlaying(Voice voice) {
  if (!Valid(voice)) return false;
  return voice.channel == kStream ? Mix_PlayingMusic() != 0 : Mix_Playing(voice.channel) != 0;
}

void AudioSystem::SetVolume(Voice voice, float volume) {
  if (!Valid(voice)) return;
  if (voice.channel == kStream)
    Mix_VolumeMusic(MixVolume(volume));
  else
    Mix_Volume(voice.channel, MixVolume(volume));
}

float AudioSystem::Volume(Voice voice) {
  if (!Valid(voice)) return 0.f;
  // Passing -1 reads the volume without changing it.
  const int v = voice.channel == kStream ? Mix_VolumeMusic(-1) : Mix_Volume(voice.channel, -1);
  return float(v) / MIX_MAX_VOLUME;
}

void AudioSystem::Halt(Voice voice) {
  if (!Valid(voice)) return;
  if (voice.channel == kStream)
    Mix_HaltMusic();
  else
    Mix_HaltChannel(voice.channel);
}

}  // namespace eng
