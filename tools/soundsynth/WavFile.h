#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundsynth/Sound.h"

namespace synth {

// 16-bit PCM RIFF/WAVE at kSampleRate, mono or stereo.
class WavFile {
 public:
  static std::vector<uint8_t> encode(const Sound& sound);
  // Reads what encode() writes (and any plain 16-bit PCM file at kSampleRate);
  // throws std::runtime_error naming what is wrong.
  static Sound decode(const std::vector<uint8_t>& bytes);

  static void save(const std::string& path, const Sound& sound);
  static Sound load(const std::string& path);
};

}  // namespace synth
