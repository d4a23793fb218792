#pragma once
// Shared fakes for the engine tests: services without devices, a renderer that
// counts draws, and an engine driven on a 60 fps game clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/services.h"

namespace bm::test {

class FakeAudio : public AudioOut {
 public:
  int play(const std::string& clip, bool, float) override {
    played.push_back(clip);
    playing[next] = true;
    return next++;
  }
  void stop(int voice) override { playing[voice] = false; }
  bool isPlaying(int voice) const override {
    auto it = playing.find(voice);
    return it != playing.end() && it->second;
  }
  std::vector<std::string> played;
  std::map<int, bool> playing;
  int next = 0;
};

class CountingRenderer : public Renderer {
 public:
  void draw(const DrawList& list) override {
    ++draws;
    last = list;
  }
  int draws = 0;
  DrawList last;
};

class EngineTest : public ::testing::Test {
 protected:
  // Runs one frame at the next tick of the 60 fps clock.
  void frame(Input input = {}) {
    Frame f;
    f.input = input;
    f.now = static_cast<double>(engine.frameCount()) / 60.0;
    engine.runFrame(f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  Scene& scene() { return engine.scene(); }

  Services services;
  Engine engine{services};
};

}  // namespace bm::test
