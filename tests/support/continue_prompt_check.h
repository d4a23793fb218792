#pragma once
// "Tap to continue" after a solved board: hidden through the whole closing sequence,
// shown when it ends (within a frame: a sequence's last frame may already look final),
// then faded in to opaque.
#include <functional>

#include <gtest/gtest.h>

#include "platform/headless/headless_game.h"
#include "screens/continue_prompt.h"

namespace bm::testing {

// Runs frames until `sequenceEnded` (at most `maxSeconds`), checking the label's state in
// the dump every frame.
inline void expectContinueTextOnlyAfter(HeadlessGame& g, const std::function<bool()>& sequenceEnded,
                                        double maxSeconds = 3) {
  auto label = [&g] {
    const auto d = g.dump();
    for (const auto& o : d["objects"])
      if (o["name"] == "continueText") return o;
    ADD_FAILURE() << "no continueText";
    return nlohmann::ordered_json{};
  };
  const double until = g.now() + maxSeconds;
  while (!sequenceEnded()) {
    ASSERT_LT(g.now(), until) << "the closing sequence did not end";
    ASSERT_FALSE(label()["visible"].get<bool>()) << "shown at t=" << g.now() << ", before the sequence ended";
    g.runFrames(1);
  }
  if (!label()["visible"].get<bool>()) g.runFrames(1);
  EXPECT_TRUE(label()["visible"].get<bool>());
  SceneObject* obj = g.engine().scene().find("continueText");
  ASSERT_TRUE(obj && obj->text());
  EXPECT_LT(obj->text()->color.a, 0.1f);  // it fades in, not pops up
  g.wait(kContinueFadeSeconds + 1.0 / 60);
  EXPECT_EQ(label()["text"], "Tap to continue");
  EXPECT_FLOAT_EQ(obj->text()->color.a, 1.0f);
}

}  // namespace bm::testing
