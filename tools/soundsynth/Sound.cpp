/*
 * Holds a clip as one flat array of interleaved samples and does the arithmetic on it: mixing,
 * level measurement, fades and scaling. Times in seconds become frame numbers at kSampleRate.
 * normalise() builds on loudness() and peak(), and the editing methods change the clip in place,
 * while slice() returns a copy.
 */
#include "tools/soundsynth/Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/soundsynth/Shaper.h"

namespace synth {

Sound::Sound(int channels, std::size_t frames) : channels_(channels) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("a sound has 1 or 2 channels");
  samples_.assign(frames * static_cast<std::size_t>(channels), 0.0f);
}

Sound Sound::ofSeconds(double seconds, int channels) {
  return Sound(channels, static_cast<std::size_t>(std::lround(seconds * kSampleRate)));
}

// Handles three layouts: equal channel counts add directly, mono is panned into stereo, and stereo
// is averaged into mono. Pan matters only in the second case.
void Sound::mix(const Sound& other, double atSeconds, float gain, float pan, bool wrap) {
  const std::size_t n = frames();
  // An empty target would otherwise make the wrap below divide by zero.
  if (n == 0) return;
  const long start = std::lround(atSeconds * kSampleRate);
  float gains[2] = {gain, gain};
  if (other.channels_ == 1 && channels_ == 2) {
    // Maps pan to a quarter circle, where the squares of cosine and sine add up to 1. In the
    // centre both sides get about 0.707 of the gain.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    gains[0] = gain * static_cast<float>(std::cos(angle));
    gains[1] = gain * static_cast<float>(std::sin(angle));
  }
  const long total = static_cast<long>(n);
  for (std::size_t i = 0; i < other.frames(); ++i) {
    long frame = start + static_cast<long>(i);
    if (wrap) {
      // The remainder lets a source longer than the target wrap several times. It keeps the sign
      // in C++, hence the correction: frame -10 of 100 becomes 90.
      frame %= total;
      if (frame < 0) frame += total;
    } else if (frame < 0 || frame >= total) {
      continue;
    }
    const auto f = static_cast<std::size_t>(frame);
    if (channels_ == other.channels_) {
      for (int c = 0; c < channels_; ++c) at(f, c) += other.at(i, c) * gain;
    } else if (channels_ == 2) {
      at(f, 0) += other.at(i) * gains[0];
      at(f, 1) += other.at(i) * gains[1];
    } else {
      at(f) += 0.5f * (other.at(i, 0) + other.at(i, 1)) * gain;
    }
  }
}

float Sound::peak() const {
  float p = 0.0f;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

float Sound::rms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

float Sound::loudness() const {
  // 441 frames times the channel count, so a block never splits a stereo frame. The last block may
  // be shorter and is averaged over its own length.
  const std::size_t block = static_cast<std::size_t>(kSampleRate / 100) * channels_;
  std::vector<double> squares;
  for (std::size_t begin = 0; begin < samples_.size(); begin += block) {
    const std::size_t end = std::min(samples_.size(), begin + block);
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples_[i]) * samples_[i];
    squares.push_back(sum / static_cast<double>(end - begin));
  }
  if (squares.empty()) return 0.0f;
  // These are mean squares, so 20 dB below the loudest is a factor of 0.01, not 0.1.
  const double gate = *std::max_element(squares.begin(), squares.end()) * 0.01;
  double sum = 0.0;
  int count = 0;
  for (double s : squares) {
    if (s >= gate) {
      sum += s;
      ++count;
    }
  }
  // The loudest block passes its own gate, so count is at least 1; a silent clip has a gate of 0
  // and yields 0.
  return static_cast<float>(std::sqrt(sum / count));
}

void Sound::scale(float gain) {
  for (float& s : samples_) s *= gain;
}

void Sound::fadeIn(double seconds) {
  // Limited to the clip's length. A zero duration skips the loop, and with it the division by n.
  const std::size_t n = std::min(frames(), static_cast<std::size_t>(seconds * kSampleRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    // Squaring the ramp makes the start gentler: halfway through, the gain is 0.25.
    for (int c = 0; c < channels_; ++c) at(i, c) *= g * g;
  }
}

void Sound::fadeOut(double seconds) {
  const std::size_t total = frames();
  const std::size_t n = std::min(total, static_cast<std::size_t>(seconds * kSampleRate));
  for (std::size_t i = 0; i < n; ++i) {
    // i counts back from the last frame, which ends at exactly zero.
    const float g = static_cast<float>(i) / static_cast<float>(n);
    for (int c = 0; c < channels_; ++c) at(total - 1 - i, c) *= g * g;
  }
}

void Sound::softClip(float drive) {
  for (float& s : samples_) s = Shaper::softClip(s, drive);
}

// With loudness 0.05, peak 0.6 and targets of -20 dB and 0 dB, the gain is first 0.1 / 0.05 = 2.
// That would lift the peak to 1.2, so the gain drops to about 1.67 and the clip ends up quieter
// than asked.
void Sound::normalise(float loudnessDb, float peakDb) {
  const float level = loudness();
  // Silence has no level to scale from, so the clip is left as it is.
  if (level <= 0.0f) return;
  float gain = dbToGain(loudnessDb) / level;
  const float ceiling = dbToGain(peakDb);
  const float p = peak() * gain;
  if (p > ceiling) gain *= ceiling / p;
  scale(gain);
}

Sound Sound::slice(std::size_t first, std::size_t count) const {
  if (first + count > frames()) throw std::out_of_range("slice past the end of the sound");
  Sound out(channels_, count);
  // Frame numbers are multiplied by the channel count because the samples are interleaved.
  std::copy_n(samples_.begin() + static_cast<long>(first * channels_), count * channels_,
              out.samples_.begin());
  return out;
}

float Sound::dbToGain(float db) {
  return std::pow(10.0f, db / 20.0f);
}

float Sound::gainToDb(float gain) {
  // The floor keeps log10 away from zero, so silence reads as -180 dB.
  return 20.0f * std::log10(std::max(gain, 1e-9f));
}

}  // namespace synth
