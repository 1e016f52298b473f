#pragma once
#include <cstddef>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

// A clip being built: float samples in -1..1, mono or interleaved stereo, at kSampleRate.
class Sound {
 public:
  Sound() = default;
  Sound(int channels, std::size_t frames);
  static Sound ofSeconds(double seconds, int channels = 1);
  // A mono sound of `seconds` whose samples are f(t) for t in seconds.
  template <class F>
  static Sound generate(double seconds, F&& f) {
    Sound out = ofSeconds(seconds);
    for (std::size_t i = 0; i < out.frames(); ++i)
      out.at(i) = f(static_cast<double>(i) / kSampleRate);
    return out;
  }

  int channels() const { return channels_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  float& at(std::size_t frame, int channel = 0) { return samples_[frame * channels_ + channel]; }
  float at(std::size_t frame, int channel = 0) const {
    return samples_[frame * channels_ + channel];
  }
  const std::vector<float>& samples() const { return samples_; }

  // Adds `other` starting at `atSeconds`; a mono source is panned (-1 left .. 1 right) into a
  // stereo target with constant power. Whatever runs past the end is dropped, or with `wrap`
  // added to the start again, which is how loops keep the tails of their last notes.
  void mix(const Sound& other, double atSeconds, float gain = 1.0f, float pan = 0.0f,
           bool wrap = false);

  float peak() const;
  float rms() const;
  // RMS of the 10 ms blocks within 20 dB of the loudest block, so silence around a short
  // sound does not make it count as quiet.
  float loudness() const;

  void scale(float gain);
  void fadeIn(double seconds);
  void fadeOut(double seconds);
  void softClip(float drive);
  // Scales to `loudnessDb` (dBFS, see loudness()) and then down further if the peak would
  // pass `peakDb`.
  void normalise(float loudnessDb, float peakDb);
  // `count` frames from `first` on.
  Sound slice(std::size_t first, std::size_t count) const;

  static float dbToGain(float db);
  static float gainToDb(float gain);

 private:
  int channels_ = 1;
  std::vector<float> samples_;
};

}  // namespace synth
