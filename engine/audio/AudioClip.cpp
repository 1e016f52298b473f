#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace eng {

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {}
AudioClip::AudioClip(std::string path, Mix_Music* music) : path_(std::move(path)), music_(music) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

double AudioClip::seconds() const {
  if (music_) return std::max(Mix_MusicDuration(music_), 0.0);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk_ || !Mix_QuerySpec(&frequency, &format, &channels)) return 0;
  int frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return frameBytes > 0 ? double(chunk_->alen) / frameBytes / frequency : 0;
}

}  // namespace eng
