// The window's pointer, under SDL's dummy video driver: taps that come faster than the frames
// (a browser hands over a quick finger's touches between two of its frames) each reach the
// game once, in order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_setup.h"
#include "engine/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_game.h"
#include "state/settings.h"
#include "support/temp_path.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

void runFor(SdlGame& game, double seconds) {
  for (const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000); SDL_GetTicks64() < end;) {
    game.runOnePass();
    SDL_Delay(5);
  }
}

void pushButton(SdlGame& game, const char* name, bool down) {
  const SceneObject* obj = game.engine().scene().findActive(name);
  ASSERT_NE(obj, nullptr) << name;
  const Vec3 at = game.engine().worldToScreen(obj->transform().worldPosition());
  const int x = int(at.x / game.pixelScale()), y = int(at.y / game.pixelScale());
  SDL_Event e{};
  if (down) {  // a finger moves the pointer where it lands, then presses
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  e = SDL_Event{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST(SdlGameInput, TwoTapsBetweenTwoFramesAreBothTaken) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path data = test::processTempPath("bm_sdl_input");
  fs::remove_all(data);
  GameOptions o;
  o.dataDir = data.string();
  o.assetsDir = BM_SOURCE_DIR "/assets";
  o.renderer = RendererKind::Software;
  Settings::sound = true;
  {
    SdlGame game(o, Config{}, brindlemoorGame(), [](const Paths&, const Config&, Log&) {
      HostServices host;
      host.prefs = std::make_unique<MemoryPreferenceStore>();
      host.audio = std::make_unique<MixerAudio>(BM_SOURCE_DIR "/assets", nullptr);  // the clicks play as in a run
      return host;
    });
    ASSERT_TRUE(game.start());
    runFor(game, 0.8);  // the menu fades in
    ASSERT_EQ(game.engine().currentSceneIndex(), 0);
    // Sound off, then Play, all before the next frame.
    pushButton(game, "soundBt", true);
    pushButton(game, "soundBt", false);
    pushButton(game, "playBt", true);
    pushButton(game, "playBt", false);
    runFor(game, 1.2);  // the fade out, the next screen
    EXPECT_FALSE(Settings::sound);
    EXPECT_NE(game.engine().currentSceneIndex(), 0);
  }
  Settings::sound = true;
  fs::remove_all(data);
}

}  // namespace
}  // namespace bm
