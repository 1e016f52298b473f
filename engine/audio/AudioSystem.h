#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

// The mixer device and the clip cache. Open() starts 44100 Hz stereo with 64 mixer
// channels; when it fails (or is never called, as in headless runs) the system is silent:
// clips load empty, nothing plays, and every channel reports that it is not playing.
//
// Mixer channels are handed out per sound that starts (a voice): any channel that is not
// playing is free, so idle AudioChannels hold none.
class AudioSystem {
 public:
  static constexpr int kMixerChannels = 64;

  static bool Open();
  static void Close();  // stops everything and empties the cache
  // The same at the end of the process, leaving the device to the process's exit: closing
  // it waits for SDL's mixing thread to wake, up to two buffers (46 ms with the dummy
  // driver). Open() cannot follow.
  static void CloseAtExit();
  static bool isOpen();

  // Clip names without a folder or extension are looked up here as NAME.wav, then NAME.ogg.
  static void SetSoundFolder(std::string folder);
  // Cached by name; never null. An unreadable file logs once and gives an empty clip.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  // The same for a long track read from its file as it plays (music): the mixer has one
  // such stream, so starting a streamed clip ends the one playing.
  static std::shared_ptr<AudioClip> LoadStream(std::string_view name);

  // One playing sound on one mixer channel; stale once that channel is given to another.
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
  };
  // An empty voice when silent, the clip is empty or all channels are busy.
  static Voice Start(const AudioClip& clip, bool loop, float volume);
  static bool IsPlaying(Voice voice);
  static void SetVolume(Voice voice, float volume);
  static float Volume(Voice voice);  // as the mixer has it, 0 for a stale voice
  static void Halt(Voice voice);

 private:
  static void StopAll();
  static std::shared_ptr<AudioClip> Cached(std::string_view name, bool stream);
};

}  // namespace eng
