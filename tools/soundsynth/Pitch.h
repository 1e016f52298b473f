#pragma once
#include <string_view>

namespace synth {

// Note names and MIDI numbers: "A4" is 69 and 440 Hz; sharps "#", flats "b", octave -1 .. 9.
class Pitch {
 public:
  static int midi(std::string_view name);  // throws std::invalid_argument on a bad name
  static double frequency(int midi);
  static double frequency(std::string_view name) { return frequency(midi(name)); }
};

}  // namespace synth
