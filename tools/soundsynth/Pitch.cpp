/*
 * Turns note names into MIDI numbers and those into equal-tempered frequencies, with A4 as the
 * anchor. Parsing goes letter, accidentals, octave, and every rejection carries the whole name.
 */
#include "tools/soundsynth/Pitch.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {

int Pitch::midi(std::string_view name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const auto bad = [&] { return std::invalid_argument("bad note name: " + std::string(name)); };
  if (name.empty()) throw bad();
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw bad();
  int step = kSteps[letter - 'A'];
  std::size_t i = 1;
  // The first letter may be lower case, so "bb4" reads as B flat: 11 - 1 + 60 = 70.
  for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
    step += name[i] == '#' ? 1 : -1;
  const std::string_view octaveText = name.substr(i);
  if (octaveText.empty() || octaveText.size() > 2) throw bad();
  int octave = 0;
  try {
    std::size_t used = 0;
    octave = std::stoi(std::string(octaveText), &used);
    if (used != octaveText.size()) throw bad();
  } catch (const std::logic_error&) {
    // Both exceptions std::stoi throws derive from logic_error, so callers see just the one
    // message.
    throw bad();
  }
  const int number = (octave + 1) * 12 + step;
  // G9 gives 10 * 12 + 7 = 127, the highest note accepted.
  if (octave < -1 || octave > 9 || number < 0 || number > 127) throw bad();
  return number;
}

double Pitch::frequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace synth
