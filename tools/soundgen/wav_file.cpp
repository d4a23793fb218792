/*
 * Builds the complete WAV file in memory, header first and then the samples, and writes it out in
 * one go. The two helpers append numbers low byte first, as the format demands whatever the
 * machine's own byte order.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace bm::soundgen {
namespace {

void put16(std::string& out, std::uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

bool writeWav(const std::string& path, const Audio& audio, std::string& error) {
  const std::uint32_t dataBytes = std::uint32_t(audio.samples.size() * 2);
  const auto blockAlign = std::uint16_t(audio.channels * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples. 1000 mono samples give 2036.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, std::uint16_t(audio.channels));
  put32(out, std::uint32_t(audio.sampleRate));
  put32(out, std::uint32_t(audio.sampleRate) * blockAlign);
  put16(out, blockAlign);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float s : audio.samples) {
    // Plain rounding, no dither: the same input always gives the same bytes.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    // Going through int16_t keeps the sign bits: -1.0 becomes -32767, stored as 0x8001.
    put16(out, std::uint16_t(std::int16_t(v)));
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  f.write(out.data(), std::streamsize(out.size()));
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace bm::soundgen
