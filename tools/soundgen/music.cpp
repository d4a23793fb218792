// The background loop: a gentle I-vi-IV-V in C at 96 bpm, two passes of eight bars.
// Every note is written modulo the loop's length, and the delay runs over the loop
// twice, so the tails of the last bars already sound at the start: the loop has no seam.
#include <array>
#include <cmath>
#include <vector>

#include "sounds.h"
#include "synth.h"

namespace bm::soundgen {
namespace {

constexpr int kRate = 44100;
constexpr double kBeat = 60.0 / 96.0;
constexpr int kBeats = 64;  // 16 bars of 4/4: 40 s
constexpr std::size_t kFrames = std::size_t(kBeats * kBeat * kRate);

struct Stereo {
  std::vector<float> l = std::vector<float>(kFrames, 0.0f);
  std::vector<float> r = std::vector<float>(kFrames, 0.0f);
};

// Adds a voice of `seconds` length starting at `beat`, wrapping past the loop's end.
template <class Voice>
void addVoice(Stereo& out, double beat, double seconds, float pan, Voice voice) {
  const auto start = std::size_t(std::llround(beat * kBeat * kRate));
  const auto n = std::size_t(seconds * kRate);
  const float gl = std::sqrt(0.5f * (1.0f - pan)), gr = std::sqrt(0.5f * (1.0f + pan));
  for (std::size_t i = 0; i < n; ++i) {
    const float v = voice(double(i) / kRate);
    const std::size_t k = (start + i) % kFrames;
    out.l[k] += v * gl;
    out.r[k] += v * gr;
  }
}

struct Chord {
  int bass;
  std::array<int, 4> tones;
};
// Two bars each: Cmaj7, Am7, Fmaj7, G6.
constexpr std::array<Chord, 4> kChords = {{
    {36, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 65, 64}}, {43, {55, 59, 62, 64}}}};

struct Note {
  double beat;
  int midi;
  double beats;
};
// The tune enters in the second half of the first pass and carries the second.
constexpr Note kMelody[] = {
    {16, 81, 2}, {18, 79, 1}, {19, 77, 1}, {20, 76, 3}, {23, 72, 1},
    {24, 74, 2}, {26, 76, 1}, {27, 79, 1}, {28, 74, 4},
    {32, 76, 2}, {34, 79, 2}, {36, 84, 3}, {39, 83, 1},
    {40, 81, 2}, {42, 79, 1}, {43, 76, 1}, {44, 76, 4},
    {48, 77, 2}, {50, 81, 2}, {52, 79, 2}, {54, 77, 1}, {55, 76, 1},
    {56, 74, 3}, {59, 71, 1}, {60, 74, 4},
};

void pads(Stereo& out) {
  for (int c = 0; c < 8; ++c) {
    const Chord& chord = kChords[std::size_t(c % 4)];
    const double len = 8 * kBeat + 1.6;  // overlaps the next chord while it swells in
    for (std::size_t k = 0; k < chord.tones.size(); ++k) {
      const double hz = midiHz(chord.tones[k]);
      for (int side = -1; side <= 1; side += 2) {
        const double detune = 1.0 + side * 0.0025;  // slightly apart left and right: width
        addVoice(out, c * 8, len, side * 0.6f, [=](double t) {
          const double w = kTau * hz * detune * t;
          const double tone = std::sin(w) + 0.22 * std::sin(2 * w) + 0.06 * std::sin(3 * w);
          const double swell = 1.0 + 0.15 * std::sin(kTau * 0.2 * t);
          return float(0.030 * tone * swell * envelope(t, 1.2, 2.2, len));
        });
      }
    }
  }
}

void bass(Stereo& out) {
  // Per bar: a dotted quarter, an eighth, a half note on the chord's root.
  constexpr std::array<std::pair<double, double>, 3> kRhythm = {{{0, 1.5}, {1.5, 0.5}, {2, 2}}};
  for (int bar = 0; bar < kBeats / 4; ++bar) {
    const double hz = midiHz(kChords[std::size_t(bar / 2 % 4)].bass);
    for (auto [at, beats] : kRhythm) {
      const double len = beats * kBeat * 0.95;
      addVoice(out, bar * 4 + at, len, 0.0f, [=](double t) {
        const double w = kTau * hz * t;
        const double tone = std::sin(w) + 0.3 * std::sin(2 * w);
        return float(0.16 * tone * std::exp(-t / 0.9) * envelope(t, 0.012, 0.06, len));
      });
    }
  }
}

void plucks(Stereo& out, Noise& rnd) {
  // Eighth-note arpeggio an octave up, a little uneven in level so it breathes.
  constexpr std::array<int, 8> kPattern = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < kBeats / 4; ++bar) {
    const Chord& chord = kChords[std::size_t(bar / 2 % 4)];
    for (int e = 0; e < 8; ++e) {
      const double hz = midiHz(chord.tones[std::size_t(kPattern[std::size_t(e)])] + 12);
      const float level = 0.055f * rnd.uniform(0.8f, 1.05f) * (e % 2 ? 0.8f : 1.0f);
      const float pan = e % 2 ? 0.35f : -0.35f;
      addVoice(out, bar * 4 + e * 0.5, 0.9, pan, [=](double t) {
        const double w = kTau * hz * t;
        const double tone = std::sin(w) * std::exp(-t / 0.30) + 0.3 * std::sin(2 * w) * std::exp(-t / 0.12) +
                            0.1 * std::sin(3 * w) * std::exp(-t / 0.05);
        return float(level * tone * envelope(t, 0.003, 0.1, 0.9));
      });
    }
  }
}

void melody(Stereo& out) {
  for (const Note& n : kMelody) {
    const double hz = midiHz(n.midi);
    const double len = n.beats * kBeat + 0.8;
    addVoice(out, n.beat, len, 0.1f, [=](double t) {
      // A soft electric-piano tone: frequency modulation that fades as the note rings.
      const double index = 1.2 * std::exp(-t / 0.25);
      const double mod = index * std::sin(kTau * hz * t);
      const double tone = std::sin(kTau * hz * t + mod);
      return float(0.085 * tone * std::exp(-t / 1.1) * envelope(t, 0.006, 0.5, len));
    });
  }
}

void shaker(Stereo& out, Noise& rnd) {
  // Quiet off-beat shaker from the third bar on each pass, for a little motion.
  for (int beat = 0; beat < kBeats; ++beat) {
    if (beat % 32 < 8) continue;
    const float level = 0.05f * rnd.uniform(0.7f, 1.0f);
    addVoice(out, beat + 0.5, 0.08, 0.25f,
             [=, noise = Noise(std::uint32_t(1000 + beat)), hp = OnePole(6000, kRate)](double t) mutable {
               return level * hp.highPass(noise.next()) * float(std::exp(-t / 0.018));
             });
  }
}

// Ping-pong echo on a bus, run over the loop twice so its tail wraps into the start.
void echo(Stereo& bus, double delaySeconds, float feedback, float mix) {
  const auto d = std::size_t(delaySeconds * kRate);
  std::vector<float> lineL(d, 0.0f), lineR(d, 0.0f);
  Stereo wet;
  std::size_t pos = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < kFrames; ++i) {
      const float outL = lineL[pos], outR = lineR[pos];
      lineL[pos] = bus.r[i] * 0.5f + outR * feedback;  // crossed: the echo swaps sides
      lineR[pos] = bus.l[i] * 0.5f + outL * feedback;
      pos = (pos + 1) % d;
      if (pass == 1) {
        wet.l[i] = outL;
        wet.r[i] = outR;
      }
    }
  }
  for (std::size_t i = 0; i < kFrames; ++i) {
    bus.l[i] += mix * wet.l[i];
    bus.r[i] += mix * wet.r[i];
  }
}

// Gentle low-pass over the whole mix, also run twice so the filter state matches at the seam.
void warm(Stereo& mix, double cutoff) {
  OnePole l(cutoff, kRate), r(cutoff, kRate);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < kFrames; ++i) {
      const float fl = l.lowPass(mix.l[i]), fr = r.lowPass(mix.r[i]);
      if (pass == 1) {
        mix.l[i] = fl;
        mix.r[i] = fr;
      }
    }
  }
}

}  // namespace

Audio makeMusic() {
  Noise rnd(2024);
  Stereo mix, lead, air;
  pads(mix);
  bass(mix);
  shaker(air, rnd);
  plucks(lead, rnd);
  melody(lead);
  echo(lead, 3 * kBeat / 4, 0.38f, 0.45f);
  for (std::size_t i = 0; i < kFrames; ++i) {
    mix.l[i] += lead.l[i];
    mix.r[i] += lead.r[i];
  }
  warm(mix, 7000);
  for (std::size_t i = 0; i < kFrames; ++i) {  // the shaker stays bright: it skips the low-pass
    mix.l[i] += air.l[i];
    mix.r[i] += air.r[i];
  }

  Audio a;
  a.sampleRate = kRate;
  a.channels = 2;
  a.samples.resize(kFrames * 2);
  for (std::size_t i = 0; i < kFrames; ++i) {
    a.samples[2 * i] = mix.l[i];
    a.samples[2 * i + 1] = mix.r[i];
  }
  normalizePeak(a.samples, 0.32f);  // well below the effects: music sits behind them
  return a;
}

}  // namespace bm::soundgen
