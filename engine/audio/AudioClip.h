#pragma once
#include <string>

struct Mix_Chunk;

namespace eng {

// A decoded sound (WAV or OGG), loaded once through AudioSystem::Load and shared by every
// channel that plays it. Without an audio device it holds no samples and plays as silence.
class AudioClip {
 public:
  AudioClip(std::string path, Mix_Chunk* chunk);  // takes ownership of chunk (may be null)
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  bool loaded() const { return chunk_ != nullptr; }
  double seconds() const;  // 0 when not loaded
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::string path_;
  Mix_Chunk* chunk_;
};

}  // namespace eng
