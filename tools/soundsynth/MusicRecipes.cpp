/*
 * Composes three pieces as text and numbers and renders them through a sequencer. Each piece
 * creates a Band, which registers the five instruments, then lays chords with bass, melodies, drum
 * patterns, crashes and fills over the same bar plan before a final render. Positions are in beats
 * with four to the bar, so the section at bar 12 starts at beat 48. Harmony and grooves take bar
 * numbers, whereas phrases and single hits take beats, and the two have to be kept in step by
 * hand.
 */
#include "tools/soundsynth/MusicRecipes.h"

#include <string>
#include <vector>

#include "tools/soundsynth/Sequencer.h"

namespace synth {
namespace {

using Kind = Instrument::Kind;
using Drums = Drum::Kind;

// Long holds one note per bar, March plays four, Drive plays steady eighths, and Gallop plays an
// eighth and two sixteenths on each beat.
enum class BassStyle { Long, March, Drive, Gallop };

// One ensemble: the parts every track uses, with their levels and places in the stereo field.
struct Band {
  // Bars become beats here, so 24 bars make 96 beats, or 57.6 s at 100 bpm.
  explicit Band(double bpm, int bars)
      : seq(bpm, bars * 4.0),
        lead(seq.addPart(Instrument(Kind::Brass), 0.55f, 0.1f, {0.75, 0.25f, 0.22f})),
        bass(seq.addPart(Instrument(Kind::Bass), 0.6f, 0.0f)),
        pad(seq.addPart(Instrument(Kind::Pad), 0.2f, -0.25f, {1.0, 0.3f, 0.2f})),
        arp(seq.addPart(Instrument(Kind::Pluck), 0.16f, 0.35f, {0.75, 0.3f, 0.3f})),
        bells(seq.addPart(Instrument(Kind::Bell), 0.14f, -0.35f, {0.5, 0.3f, 0.3f})) {}

  // A bar per chord from `bar` on: the pad holds it, the bass plays it in `style`, and the
  // arpeggio, when asked for, runs up and down its tones in eighths.
  void harmony(int bar, const std::vector<std::string>& chords, BassStyle style, bool arpeggio) {
    // Each chord takes one bar, so the list length sets the section length: eight names from bar 4
    // fill bars 4 to 11. Sections must be placed so that they neither overlap nor leave a gap.
    for (const std::string& name : chords) {
      const double at = bar * 4.0;
      seq.chord(pad, at, 3.9, name, 3, 0.6f);
      // The bass takes the first chord tone from octave 2, below the pad's 3 and the arpeggio's 4,
      // which keeps the parts out of each other's range.
      const int root = Sequencer::chordNotes(name, 2).front();
      switch (style) {
        case BassStyle::Long:
          seq.note(bass, at, 3.8, root, 0.7f);
          break;
        case BassStyle::March:
          seq.note(bass, at, 1.4, root, 0.8f);
          seq.note(bass, at + 1.5, 0.45, root, 0.6f);
          // Seven semitones up is the fifth, giving the root-fifth alternation of a march.
          seq.note(bass, at + 2.0, 0.9, root + 7, 0.7f);
          seq.note(bass, at + 3.0, 0.9, root, 0.7f);
          break;
        case BassStyle::Drive:
          // Six eighths on the root, then the fifth and the octave lead into the next bar. Even
          // steps fall on the beat and are louder.
          for (int i = 0; i < 8; ++i)
            seq.note(bass, at + i * 0.5, 0.42,
                     root + (i == 6   ? 7
                             : i == 7 ? 12
                                      : 0),
                     i % 2 == 0 ? 0.8f : 0.6f);
          break;
        case BassStyle::Gallop:
          for (int b = 0; b < 4; ++b) {
            // The last beat of the bar moves to the fifth, which pulls towards the next chord.
            const int n = root + (b == 3 ? 7 : 0);
            seq.note(bass, at + b, 0.45, n, 0.8f);
            seq.note(bass, at + b + 0.5, 0.22, n, 0.6f);
            seq.note(bass, at + b + 0.75, 0.22, n, 0.65f);
          }
          break;
      }
      if (arpeggio) {
        std::vector<int> tones = Sequencer::chordNotes(name, 4);
        // Fixes the size at three so that indices 0 to 2 are valid below. Index 3 in the order
        // stands for the first tone an octave up, so the run climbs for four eighths and turns
        // back.
        tones.resize(3);
        const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int i = 0; i < 8; ++i) {
          const int tone = order[i] == 3 ? tones[0] + 12 : tones[order[i]];
          seq.note(arp, at + i * 0.5, 0.4, tone, i % 2 == 0 ? 0.75f : 0.6f);
        }
      }
      ++bar;
    }
  }

  // The same one-bar drum patterns on `count` bars from `bar` on.
  void groove(int bar, int count, std::vector<std::pair<Drums, std::string>> patterns,
              float level = 1.0f) {
    // Patterns restart on every bar. Each string in this document has 16 steps, four to the beat,
    // so steps 4 and 12 are the backbeats.
    for (int b = bar; b < bar + count; ++b) {
      for (const auto& [kind, steps] : patterns) {
        // Only the hats sit off centre; the other drums stay in the middle.
        const float pan = kind == Drums::Hat || kind == Drums::OpenHat ? 0.3f : 0.0f;
        seq.pattern(kind, b * 4.0, steps, levelOf(kind) * level, pan);
      }
    }
  }

  // A snare roll building over the last beat of `bar`, leading into the next section.
  void fill(int bar) {
    // Eight hits an eighth of a beat apart run from beat 3 to 3.875 and rise from 0.2 to 0.62.
    // They are added on top of whatever groove the bar already has.
    for (int i = 0; i < 8; ++i)
      seq.hit(Drums::Snare, bar * 4.0 + 3.0 + i * 0.125, 0.2f + 0.06f * i);
  }

  // The balance between drums lives here. Grooves scale it by their own level and the crash hits
  // use it as it is, so a change reaches all three pieces; fills set their own levels.
  static float levelOf(Drums kind) {
    switch (kind) {
      case Drums::Kick:
        return 0.9f;
      case Drums::Snare:
        return 0.45f;
      case Drums::Hat:
        return 0.18f;
      case Drums::OpenHat:
        return 0.14f;
      case Drums::Tom:
        return 0.7f;
      case Drums::Crash:
        return 0.22f;
    }
    return 0.0f;
  }

  // Must stay declared before the part indices: members are initialised in declaration order, and
  // each index comes from a call on seq.
  Sequencer seq;
  int lead, bass, pad, arp, bells;
};

}  // namespace

Sound MusicRecipes::mainTheme() {
  Band band(100.0, 24);
  const std::vector<std::string> intro = {"Dm", "Bb", "Gm", "A"};
  const std::vector<std::string> verse = {"Dm", "Bb", "F", "C", "Dm", "Bb", "Gm", "A"};
  const std::vector<std::string> chorus = {"Bb", "F", "C", "Dm", "Bb", "F", "Gm", "A"};
  // Bar plan: intro 0 to 3, verse 4 to 11, chorus 12 to 19, outro 20 to 23. The outro reuses the
  // intro chords, so its closing A leads back to the opening Dm.
  band.harmony(0, intro, BassStyle::Long, true);
  band.harmony(4, verse, BassStyle::March, false);
  band.harmony(12, chorus, BassStyle::March, true);
  band.harmony(20, intro, BassStyle::Long, true);

  // Durations after the colons are beats and must add up to 32 to fill the eight bars; the first
  // bar is 0.75 + 0.25 + 2 + 0.5 + 0.5 = 4. One wrong length shifts all later notes against the
  // chords.
  const char* verseTune =
      "D4:0.75 D4:0.25 A4:2 G4:0.5 F4:0.5  G4:1.5 F4:0.5 D4:2 "
      "C4:0.75 C4:0.25 F4:1 A4:1 C5:1  Bb4:1.5 A4:0.5 G4:2 "
      "D4:0.75 D4:0.25 A4:2 Bb4:0.5 C5:0.5  D5:1.5 C5:0.5 Bb4:1 A4:1 "
      "G4:1 Bb4:1 D5:1 C5:0.5 Bb4:0.5  A4:2 E4:0.5 A4:0.5 C#5:1";
  const char* chorusTune =
      "D5:1.5 F5:0.5 F5:2  C5:1.5 A4:0.5 F4:1 A4:1 "
      "G4:0.75 G4:0.25 C5:1 E5:1 G5:1  F5:1.5 E5:0.5 D5:2 "
      "D5:0.75 D5:0.25 F5:1 Bb5:2  A5:1.5 G5:0.5 F5:1 C5:1 "
      "Bb4:1 D5:1 G5:1 F5:0.5 E5:0.5  E5:2 C#5:1 A4:1";
  band.seq.phrase(band.lead, 16.0, verseTune, 0.8f);
  band.seq.phrase(band.lead, 48.0, chorusTune, 0.9f);
  // The outro recalls the tune softly on bells, then hands back to the intro.
  band.seq.phrase(band.bells, 80.0, "D5:0.75 D5:0.25 A5:2 G5:0.5 F5:0.5  G5:1.5 F5:0.5 D5:2", 0.6f);

  band.groove(0, 4, {{Drums::Tom, "X.......x......."}});
  band.groove(4, 8,
              {{Drums::Kick, "x.......x......."},
               {Drums::Snare, "....x..o....x.oo"},
               {Drums::Hat, "x.x.x.x.x.x.x.x."}});
  band.groove(12, 8,
              {{Drums::Kick, "x.....x.x......."},
               {Drums::Snare, "x.ox..x.x.oxx.x."},
               {Drums::Hat, "x.x.x.x.x.x.x.x."},
               {Drums::Tom, "x..............."}});
  band.groove(20, 4, {{Drums::Tom, "X.......x......."}, {Drums::Hat, "....x.......x..."}});
  band.seq.hit(Drums::Crash, 4 * 4.0, Band::levelOf(Drums::Crash));
  band.seq.hit(Drums::Crash, 12 * 4.0, Band::levelOf(Drums::Crash));
  // Fills go in the bar before each new section, and the one in bar 23 leads from the end back to
  // the start.
  band.fill(11);
  band.fill(19);
  band.fill(23);
  return band.seq.render();
}

Sound MusicRecipes::battleOne() {
  Band band(138.0, 32);
  const std::vector<std::string> intro = {"Cm", "Ab", "Fm", "G"};
  const std::vector<std::string> verse = {"Cm", "Ab", "Eb", "Bb", "Cm", "Ab", "Fm", "G"};
  const std::vector<std::string> chorus = {"Ab", "Bb", "Cm", "Cm", "Ab", "Bb", "G", "G"};
  band.harmony(0, intro, BassStyle::Drive, false);
  band.harmony(4, verse, BassStyle::Drive, false);
  band.harmony(12, chorus, BassStyle::Drive, true);
  band.harmony(20, verse, BassStyle::Drive, true);
  // The closing four bars repeat the intro chords without a melody, and the final G leads back to
  // Cm.
  band.harmony(28, intro, BassStyle::Drive, false);

  const char* verseTune =
      "G4:0.5 C5:0.5 Eb5:0.5 D5:0.5 C5:1 G4:1  Ab4:0.5 C5:0.5 Eb5:1 D5:0.5 C5:0.5 Bb4:1 "
      "G4:0.5 Bb4:0.5 Eb5:1 F5:0.5 G5:0.5 Eb5:1  F5:1.5 D5:0.5 Bb4:2 "
      "G4:0.5 C5:0.5 Eb5:0.5 D5:0.5 C5:1 Eb5:1  Ab5:1 G5:0.5 F5:0.5 Eb5:1 C5:1 "
      "F5:0.5 Eb5:0.5 D5:0.5 C5:0.5 Ab4:1 C5:1  B4:2 D5:1 G4:1";
  // The -:1 after G5:3 keeps the fourth bar at four beats, so the second half of the tune starts
  // on time.
  const char* chorusTune =
      "C5:1.5 Eb5:0.5 Ab5:2  Bb5:1 Ab5:0.5 G5:0.5 F5:2 "
      "G5:1.5 Eb5:0.5 C5:1 Eb5:1  G5:3 -:1 "
      "Ab5:1.5 G5:0.5 F5:1 Eb5:1  D5:1.5 Eb5:0.5 F5:2 "
      "G5:1 F5:0.5 Eb5:0.5 D5:1 B4:1  D5:2 G4:2";
  band.seq.phrase(band.lead, 16.0, verseTune, 0.85f);
  band.seq.phrase(band.lead, 48.0, chorusTune, 0.95f);
  // Second verse: the tune moves to the bells and the brass answers an octave down.
  band.seq.phrase(band.bells, 80.0, verseTune, 0.7f, 12);
  // Starts on the same beat as the bells, so the two play together, 24 semitones apart.
  band.seq.phrase(band.lead, 80.0, verseTune, 0.6f, -12);

  // Shared by both verses, so an edit here changes bars 4 to 11 and 20 to 27 alike.
  const std::vector<std::pair<Drums, std::string>> beat = {{Drums::Kick, "x.....x.x.....x."},
                                                           {Drums::Snare, "....x.......x..."},
                                                           {Drums::Hat, "xxx.xxx.xxx.xxx."}};
  band.groove(0, 4, {{Drums::Kick, "x...x...x...x..."}, {Drums::Snare, "o.o.o.o.o.o.xoxo"}});
  band.groove(4, 8, beat);
  band.groove(12, 8,
              {{Drums::Kick, "x.x...x.x.x...x."},
               {Drums::Snare, "....x..o....x.ox"},
               {Drums::OpenHat, "..x...x...x...x."},
               {Drums::Hat, "x...x...x...x..."}});
  band.groove(20, 8, beat);
  band.groove(28, 4, {{Drums::Tom, "x..x..x...x..x.."}, {Drums::Snare, "o.o.o.o.o.o.o.o."}});
  for (int bar : {4, 12, 20}) band.seq.hit(Drums::Crash, bar * 4.0, Band::levelOf(Drums::Crash));
  for (int bar : {11, 19, 27, 31}) band.fill(bar);
  return band.seq.render();
}

Sound MusicRecipes::battleTwo() {
  // 32 bars are 128 beats, which at 128 bpm last exactly 60 s.
  Band band(128.0, 32);
  const std::vector<std::string> intro = {"Em", "C", "Em", "B"};
  const std::vector<std::string> verse = {"Em", "C", "G", "D", "Em", "C", "Am", "B"};
  const std::vector<std::string> chorus = {"C", "D", "Em", "G", "C", "D", "B", "B"};
  // Differs from the intro only in its third chord, Am in place of Em.
  const std::vector<std::string> outro = {"Em", "C", "Am", "B"};
  band.harmony(0, intro, BassStyle::Gallop, false);
  band.harmony(4, verse, BassStyle::Gallop, true);
  // The chorus drops to the march bass, so the gallop has more drive when the second verse brings
  // it back.
  band.harmony(12, chorus, BassStyle::March, true);
  band.harmony(20, verse, BassStyle::Gallop, true);
  band.harmony(28, outro, BassStyle::Gallop, false);

  const char* verseTune =
      "E4:0.75 B4:0.25 B4:1 A4:0.5 G4:0.5 A4:1  G4:0.75 E4:0.25 E4:1 -:0.5 C5:0.5 B4:1 "
      "D5:0.75 B4:0.25 G4:1 A4:0.5 B4:0.5 D5:1  F#5:1.5 E5:0.5 D5:1 A4:1 "
      "E5:0.75 B4:0.25 B4:1 C5:0.5 D5:0.5 E5:1  G5:1.5 F#5:0.5 E5:1 C5:1 "
      "A4:0.5 C5:0.5 E5:0.5 D5:0.5 C5:1 A4:1  B4:2 D#5:1 F#5:1";
  const char* chorusTune =
      "G5:1.5 E5:0.5 C5:1 E5:1  F#5:1.5 D5:0.5 A4:1 D5:1 "
      "E5:0.75 F#5:0.25 G5:1 B5:2  A5:1 G5:0.5 F#5:0.5 D5:2 "
      "E5:1 G5:1 C6:1.5 B5:0.5  A5:1.5 F#5:0.5 D5:2 "
      "D#5:1 F#5:1 B5:1 A5:0.5 F#5:0.5  D#5:2 B4:2";
  band.seq.phrase(band.lead, 16.0, verseTune, 0.85f);
  band.seq.phrase(band.lead, 48.0, chorusTune, 0.95f);
  // Doubles the brass at the same pitch and about half its velocity, adding shine without a second
  // line.
  band.seq.phrase(band.bells, 48.0, chorusTune, 0.45f);
  // The repeat is lifted an octave to set it apart from the first verse.
  band.seq.phrase(band.lead, 80.0, verseTune, 0.8f, 12);

  const std::vector<std::pair<Drums, std::string>> gallop = {{Drums::Kick, "x.xxx.xxx.xxx.xx"},
                                                             {Drums::Snare, "....x.......x..."},
                                                             {Drums::Hat, "x.x.x.x.x.x.x.x."}};
  band.groove(0, 4, {{Drums::Tom, "x.xx..xx..x.x.xx"}});
  // The first verse is held back to 0.9, so its kick plays at 0.81; the second verse uses the full
  // 0.9.
  band.groove(4, 8, gallop, 0.9f);
  band.groove(12, 8,
              {{Drums::Kick, "x.......x.x....."},
               {Drums::Snare, "x.ox..x.x.oxx.xx"},
               {Drums::Hat, "x.x.x.x.x.x.x.x."},
               {Drums::Tom, "x.......x......."}});
  band.groove(20, 8, gallop);
  band.groove(28, 4, {{Drums::Tom, "x.xx..xx..x.x.xx"}, {Drums::Hat, "x.x.x.x.x.x.x.x."}});
  // Unlike the other two pieces, this one also marks the start of its closing section with a
  // crash.
  for (int bar : {4, 12, 20, 28})
    band.seq.hit(Drums::Crash, bar * 4.0, Band::levelOf(Drums::Crash));
  for (int bar : {11, 19, 27, 31}) band.fill(bar);
  return band.seq.render();
}

}  // namespace synth
