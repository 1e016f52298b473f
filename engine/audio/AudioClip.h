#pragma once
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// A sound (WAV or OGG), loaded once through AudioSystem::Load and shared by every channel
// that plays it: decoded whole the first time it is played or asked about (so a start
// decodes only what it plays), or (long tracks, AudioSystem::LoadStream) read from its file
// as it plays. Without an audio device it holds nothing and plays as silence.
class AudioClip {
 public:
  explicit AudioClip(std::string path);           // decoded on first use
  AudioClip(std::string path, Mix_Chunk* chunk);  // takes ownership of chunk (may be null)
  AudioClip(std::string path, Mix_Music* music);  // takes ownership of music (may be null)
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  bool loaded() const { return chunk() != nullptr || music_ != nullptr; }
  bool streamed() const { return music_ != nullptr; }
  double seconds() const;  // 0 when not loaded
  Mix_Chunk* chunk() const;
  Mix_Music* music() const { return music_; }

 private:
  std::string path_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable bool pending_ = false;  // not decoded yet
  Mix_Music* music_ = nullptr;
};

}  // namespace eng
