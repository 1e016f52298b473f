#pragma once

#include "tools/soundsynth/Sound.h"

namespace synth {

// The pitched voices of the music. Each renders one note, release tail included.
class Instrument {
 public:
  enum class Kind {
    Bass,   // round saw bass with a plucked filter
    Brass,  // heroic lead: detuned saws, filter opens on the attack, late vibrato
    Pad,    // string section: slow detuned saws, dark
    Pluck,  // arpeggio: short square-saw pluck
    Bell,   // glockenspiel-like FM bell
  };

  explicit Instrument(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }

  Sound render(double frequency, double gate, float velocity) const;

 private:
  Sound bass(double f, double gate, float velocity) const;
  Sound brass(double f, double gate, float velocity) const;
  Sound pad(double f, double gate, float velocity) const;
  Sound pluck(double f, double gate, float velocity) const;
  Sound bell(double f, double gate, float velocity) const;

  Kind kind_;
};

}  // namespace synth
