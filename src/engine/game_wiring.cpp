/*
 * Settles the folders at construction, then start() installs the services before it builds the
 * engine over them, and end() undoes this in reverse. The engine keeps a reference to services_,
 * so it must never outlive them.
 */
#include "engine/game_wiring.h"

#include <filesystem>
#include <string>

#include "engine/engine.h"

namespace bm {

GameWiring::GameWiring(GameOptions options) : options_(std::move(options)) {
  Paths& paths = services_.paths;
  paths.assetsDir = options_.assetsDir.empty() ? defaultAssetsDir() : options_.assetsDir;
  // Built on the assetsDir settled just above, so the order matters: "data" gives "data/levels".
  paths.levelsDir = options_.levelsDir.empty() ? (std::filesystem::path(paths.assetsDir) / "levels").string()
                                               : options_.levelsDir;
  paths.levelsLater = options_.levelsLater;
}

GameWiring::~GameWiring() { end(); }

Engine& GameWiring::start(const GameSetup& setup, Renderer* renderer) {
  if (options_.crossPromotionServer) services_.config.crossPromotionServer = *options_.crossPromotionServer;
  installServices(&services_);
  engine_ = std::make_unique<Engine>(services_);
  if (renderer) engine_->setRenderer(renderer);
  if (options_.seed) engine_->seed(*options_.seed);
  std::string error;
  if (!engine_->sprites().loadManifest(services_.paths.assetsDir, &error) && services_.log)
    services_.log->line("sprites: " + (error.empty() ? std::string("no manifest, drawing placeholders") : error));
  setup.run(*engine_, options_.startScene);
  return *engine_;
}

void GameWiring::end() {
  engine_.reset();
  // Withdraws the services only while they are still this object's own, so a second end() leaves
  // another wiring's alone.
  if (&bm::services() == &services_) installServices(nullptr);
}

}  // namespace bm
