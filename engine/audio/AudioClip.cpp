#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

AudioClip::AudioClip(std::string path) : path_(std::move(path)), pending_(true) {}
AudioClip::AudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {}
AudioClip::AudioClip(std::string path, Mix_Music* music) : path_(std::move(path)), music_(music) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

// Decoded while the device is open; an unreadable file says so once, when first used.
Mix_Chunk* AudioClip::chunk() const {
  if (pending_ && AudioSystem::isOpen()) {
    pending_ = false;
    // The mixer leaks the file's reader when a file fails to decode, so we close it ourselves.
    if (SDL_RWops* file = SDL_RWFromFile(path_.c_str(), "rb")) {
      chunk_ = Mix_LoadWAV_RW(file, 0);
      SDL_RWclose(file);
    }
    if (!chunk_) Log::Warning("audio: cannot load " + path_ + ": " + Mix_GetError());
  }
  return chunk_;
}

double AudioClip::seconds() const {
  if (music_) return std::max(Mix_MusicDuration(music_), 0.0);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  const Mix_Chunk* decoded = chunk();
  if (!decoded || !Mix_QuerySpec(&frequency, &format, &channels)) return 0;
  int frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return frameBytes > 0 ? double(decoded->alen) / frameBytes / frequency : 0;
}

}  // namespace eng
