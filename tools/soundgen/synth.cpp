/*
 * Supplies the tones, noise, filters and gain curves from which the sounds are built sample by
 * sample. The noise source and the filters carry state between calls, so the order of calls shapes
 * the output and each channel needs its own filter. The envelope depends on its arguments alone,
 * and the peak and fade helpers work on a whole buffer.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace bm::soundgen {

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, so the result
  // stays below 1.
  return float(state_ >> 8) / float(1u << 23) - 1.0f;
}

float Noise::uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

OnePole::OnePole(double cutoffHz, double sampleRate)
    : a_(float(1.0 - std::exp(-kTau * cutoffHz / sampleRate))) {}

BandPass::BandPass(double centreHz, double q, double sampleRate) {
  const double w = kTau * centreHz / sampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  b0_ = float(alpha / a0);
  b2_ = float(-alpha / a0);
  a1_ = float(-2.0 * std::cos(w) / a0);
  a2_ = float((1.0 - alpha) / a0);
}

float BandPass::process(float x) {
  const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must move along before the newest overwrite them.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float envelope(double t, double attack, double release, double length) {
  if (t < 0 || t >= length) return 0;
  double g = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  // Multiplying keeps the attack's gain if the two overlap. With length 1 and release 0.5, t =
  // 0.75 halves the gain.
  if (release > 0 && t > length - release) g *= (length - t) / release;
  return float(g);
}

float peakOf(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

void normalizePeak(std::vector<float>& s, float peak) {
  const float p = peakOf(s);
  // Silence has no peak to scale by, and dividing by it would spoil the samples.
  if (p <= 0) return;
  for (float& v : s) v *= peak / p;
}

void fadeEdges(std::vector<float>& s, int channels, int fadeInFrames, int fadeOutFrames) {
  const int frames = int(s.size()) / channels;
  for (int f = 0; f < frames; ++f) {
    float g = 1;
    if (f < fadeInFrames) g = float(f) / float(fadeInFrames);
    // The final frame gets gain 0, and the smaller gain wins where the fades overlap.
    if (f >= frames - fadeOutFrames) g = std::min(g, float(frames - 1 - f) / float(fadeOutFrames));
    for (int c = 0; c < channels; ++c) s[std::size_t(f * channels + c)] *= g;
  }
}

}  // namespace bm::soundgen
