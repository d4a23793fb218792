#pragma once
// Writes 16-bit PCM WAV files from float samples in -1 .. 1.
#include <string>
#include <vector>

namespace bm::soundgen {

struct Audio {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved when channels > 1
  double seconds() const { return double(samples.size()) / channels / sampleRate; }
};

// Returns false and fills error when the file cannot be written.
bool writeWav(const std::string& path, const Audio& audio, std::string& error);

}  // namespace bm::soundgen
