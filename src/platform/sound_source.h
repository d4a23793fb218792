#pragma once
// A sound that can be started from the beginning of its clip: what a setting that gates sound
// is handed, without knowing who plays it (the engine's AudioSource, a test's fake).

namespace bm {

class SoundSource {
 public:
  virtual void play() = 0;  // restarts when already playing

 protected:
  ~SoundSource() = default;
};

}  // namespace bm
