#pragma once
// The wiring that every target shares (the window, the browser, the headless game): the
// services the game reaches through bm::services(), the folders it reads, and the engine built
// over them. A backend makes its own services and puts them into services(), then starts.
#include <memory>

#include "engine/game_setup.h"
#include "platform/game_options.h"
#include "platform/services.h"

namespace bm {

class Engine;
class Renderer;

class GameWiring {
 public:
  // The folders a run reads: the options' assets and level lists, else the installed ones.
  explicit GameWiring(GameOptions options);
  ~GameWiring();  // end()
  GameWiring(const GameWiring&) = delete;
  GameWiring& operator=(const GameWiring&) = delete;

  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // Applies the options to the configuration, installs the services for the process and builds
  // the engine over them: drawing through `renderer` (none: nothing is drawn), seeded as the
  // options say, with the sprite manifest of the assets folder (a log line when it cannot be
  // read), the scenes of `setup` registered and the options' start scene requested.
  Engine& start(const GameSetup& setup, Renderer* renderer);
  Engine& engine() { return *engine_; }  // after start
  const Engine& engine() const { return *engine_; }

  // Ends the engine first (its objects stop their sounds through the services), then takes the
  // services away from the process; a backend ends what its services hold after this.
  void end();

 private:
  GameOptions options_;
  Services services_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace bm
