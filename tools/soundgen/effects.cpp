#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace bm::soundgen {
namespace {

constexpr int kRate = 44100;

Audio mono(double seconds) {
  Audio a;
  a.sampleRate = kRate;
  a.channels = 1;
  a.samples.assign(std::size_t(seconds * kRate), 0.0f);
  return a;
}

// A bell-like tone: a few slightly inharmonic partials, the high ones dying first.
float bell(double t, double hz) {
  if (t < 0) return 0;
  const double attack = std::min(1.0, t / 0.004);
  const double p1 = std::sin(kTau * hz * t) * std::exp(-t / 0.45);
  const double p2 = 0.35 * std::sin(kTau * hz * 2.0 * t) * std::exp(-t / 0.22);
  const double p3 = 0.12 * std::sin(kTau * hz * 3.01 * t) * std::exp(-t / 0.10);
  const double p4 = 0.06 * std::sin(kTau * hz * 5.43 * t) * std::exp(-t / 0.05);
  return float(attack * (p1 + p2 + p3 + p4));
}

}  // namespace

Audio makeClick() {
  Audio a = mono(0.06);
  Noise noise(11);
  OnePole soften(5000, kRate);
  double phase = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const double t = double(i) / kRate;
    // A quick downward pitch sweep reads as a "pop" rather than a beep.
    const double hz = 520 + 900 * std::exp(-t / 0.006);
    phase += kTau * hz / kRate;
    const double body = std::sin(phase) * std::exp(-t / 0.012);
    const double tick = noise.next() * std::exp(-t / 0.0015) * 0.35;
    a.samples[i] = soften.lowPass(float(body + tick));
  }
  fadeEdges(a.samples, 1, 22, 220);
  normalizePeak(a.samples, 0.45f);
  return a;
}

Audio makeLock() {
  Audio a = mono(0.09);
  OnePole soften(2200, kRate);
  // Two low, muffled knocks close together: a latch dropping into place. Quieter and
  // duller than the click, so a lock never sounds like a turn.
  const double knocks[] = {0.0, 0.035};
  const double pitch[] = {330, 250};
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (int k = 0; k < 2; ++k) {
      const double u = t - knocks[k];
      if (u >= 0) v += std::sin(kTau * pitch[k] * u) * std::exp(-u / 0.010);
    }
    a.samples[i] = soften.lowPass(float(v));
  }
  fadeEdges(a.samples, 1, 44, 440);
  normalizePeak(a.samples, 0.3f);
  return a;
}

Audio makeShutter() {
  Audio a = mono(0.32);
  Noise noise(23);
  BandPass high(3200, 1.4, kRate), mid(1400, 1.1, kRate);
  // Two mechanical clacks: the blades opening, then closing.
  const double clacks[] = {0.0, 0.115};
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const double t = double(i) / kRate;
    double excite = 0, thump = 0;
    for (double c : clacks) {
      const double dt = t - c;
      if (dt < 0) continue;
      excite += std::exp(-dt / 0.012) + 0.25 * std::exp(-dt / 0.05);
      thump += std::sin(kTau * 180 * dt) * std::exp(-dt / 0.02);
    }
    const float n = noise.next() * float(excite);
    a.samples[i] = high.process(n) * 0.9f + mid.process(n) * 0.7f + float(thump) * 0.25f;
  }
  fadeEdges(a.samples, 1, 10, 1500);
  normalizePeak(a.samples, 0.6f);
  return a;
}

Audio makeSuccess() {
  Audio a = mono(1.1);
  // C6 major arpeggio rising to the octave, then a soft sparkle on top.
  const double notes[] = {72, 76, 79, 84};
  const double step = 0.085;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      const double gain = k == 3 ? 1.0 : 0.75;
      v += gain * bell(t - k * step, midiHz(notes[k]));
    }
    v += 0.25 * bell(t - 4 * step, midiHz(91));
    a.samples[i] = float(v);
  }
  fadeEdges(a.samples, 1, 10, 4400);
  normalizePeak(a.samples, 0.6f);
  return a;
}

}  // namespace bm::soundgen
