#pragma once
// Small deterministic synthesis helpers shared by the effects and the music.
#include <cstdint>
#include <vector>

namespace bm::soundgen {

inline constexpr double kTau = 6.283185307179586;

double midiHz(double note);

// Fixed xorshift noise: the same seed gives the same sounds on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next();            // -1 .. 1
  float uniform(float lo, float hi);

 private:
  std::uint32_t state_;
};

// One-pole low-pass; highPass() gives the input minus the low-passed part.
class OnePole {
 public:
  OnePole(double cutoffHz, double sampleRate);
  float lowPass(float x) { y_ += a_ * (x - y_); return y_; }
  float highPass(float x) { return x - lowPass(x); }

 private:
  float a_, y_ = 0;
};

// Band-pass biquad (constant peak gain), for the shutter's noise bursts.
class BandPass {
 public:
  BandPass(double centreHz, double q, double sampleRate);
  float process(float x);

 private:
  float b0_, b2_, a1_, a2_, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack (linear) then hold, then a linear release to silence at `length` seconds.
float envelope(double t, double attack, double release, double length);

float peakOf(const std::vector<float>& s);
// Scales so the loudest sample reaches `peak`.
void normalizePeak(std::vector<float>& s, float peak);
// Short fades at both ends so an effect never starts or stops with a click.
void fadeEdges(std::vector<float>& s, int channels, int fadeInFrames, int fadeOutFrames);

}  // namespace bm::soundgen
