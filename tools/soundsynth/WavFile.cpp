/*
 * Converts a Sound to and from the bytes of a 16-bit PCM WAV file; save() and load() wrap encode()
 * and decode() with file access. Writing uses a fixed 44-byte header followed by the samples.
 * Reading walks the chunks, checks the format strictly and returns at the first data chunk.
 * Failures surface as std::runtime_error with the reason.
 */
#include "tools/soundsynth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace synth {
namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order.
void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// 44100 is 0xAC44 and comes out as 44 AC 00 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The getters and tagIs() do no bounds checks; decode() makes sure the bytes exist before calling
// them.
uint32_t get16(const std::vector<uint8_t>& in, std::size_t at) {
  return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8;
}

uint32_t get32(const std::vector<uint8_t>& in, std::size_t at) {
  return get16(in, at) | get16(in, at + 2) << 16;
}

bool tagIs(const std::vector<uint8_t>& in, std::size_t at, const char* tag) {
  return std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> WavFile::encode(const Sound& sound) {
  const auto channels = static_cast<uint32_t>(sound.channels());
  const auto dataBytes = static_cast<uint32_t>(sound.samples().size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own field and the tag before it: 44 - 8 = 36 header bytes plus
  // the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, kSampleRate);
  // Bytes per second, then bytes per frame: 176400 and 4 for stereo. decode() insists on both.
  put32(out, kSampleRate * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : sound.samples()) {
    // Clamping first keeps loud samples from wrapping to the opposite sign. Scaling by 32767 maps
    // -1 to -32767, so -32768 is never written.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF);
  }
  return out;
}

Sound WavFile::decode(const std::vector<uint8_t>& bytes) {
  // The length test comes first so that the tags are read only when 12 bytes are there.
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
    throw std::runtime_error("not a RIFF/WAVE file");
  if (get32(bytes, 4) + 8 != bytes.size()) throw std::runtime_error("RIFF size does not match");
  int channels = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Compares with the bytes remaining instead of adding size to the position, so a huge size
    // cannot overflow the sum. The loop condition guarantees that body is within the file.
    if (size > bytes.size() - body) throw std::runtime_error("chunk runs past the end");
    if (tagIs(bytes, at, "fmt ")) {
      // The fields read below reach up to body + 15, hence at least 16 bytes.
      if (size < 16) throw std::runtime_error("fmt chunk too short");
      channels = static_cast<int>(get16(bytes, body + 2));
      if (get16(bytes, body) != 1) throw std::runtime_error("not PCM");
      if (channels != 1 && channels != 2) throw std::runtime_error("not mono or stereo");
      if (get32(bytes, body + 4) != kSampleRate) throw std::runtime_error("wrong sample rate");
      if (get16(bytes, body + 14) != 16) throw std::runtime_error("not 16-bit");
      if (get32(bytes, body + 8) != kSampleRate * 2u * channels ||
          get16(bytes, body + 12) != 2u * channels)
        throw std::runtime_error("byte rate or block align wrong");
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      // channels is still 0 until a fmt chunk has been read, and the next line takes a remainder
      // by it.
      if (!haveFormat) throw std::runtime_error("data before fmt");
      if (size % (2u * channels) != 0) throw std::runtime_error("partial frame in data");
      Sound sound(channels, size / (2u * channels));
      for (std::size_t i = 0; i < size / 2; ++i) {
        // The cast to int16_t brings the sign back: 0xFFFF becomes -1.
        const auto v = static_cast<int16_t>(get16(bytes, body + 2 * i));
        // Divides by the same 32767 that encode() multiplies by, so full scale returns as exactly
        // 1. Sample i belongs to frame i / channels.
        sound.at(i / channels, static_cast<int>(i % channels)) = static_cast<float>(v) / 32767.0f;
      }
      return sound;
    }
    // Reached by fmt and by unknown chunks, which are skipped. Chunks are padded to an even length
    // and the pad byte is not part of size, so a 5-byte chunk advances by 6.
    at = body + size + (size & 1);
  }
  throw std::runtime_error("no data chunk");
}

void WavFile::save(const std::string& path, const Sound& sound) {
  // Encoding comes before the file is opened, so an exception there leaves an existing file
  // untouched.
  const std::vector<uint8_t> bytes = encode(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Also catches a failed open, because the stream stays in its error state through the write.
  if (!out) throw std::runtime_error("cannot write " + path);
}

Sound WavFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  return decode(bytes);
}

}  // namespace synth
