#pragma once
// Installs a fresh in-memory preference store and a recording log, and puts
// the process-wide state back to a fresh install around each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_preference_store.h"
#include "platform/services.h"
#include "puzzle/game_factory.h"
#include "state/game_params.h"
#include "state/settings.h"

namespace bm {

class RecordingLog : public Log {
 public:
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_.prefs = &prefs_;
    services_.log = &log_;
    installServices(&services_);
    GameParams::resetToDefaults();
    Settings::resetToDefaults();
    GameFactory::init("", "", "", "", "");
  }
  void TearDown() override {
    installServices(nullptr);
    GameParams::resetToDefaults();
    Settings::resetToDefaults();
    GameFactory::init("", "", "", "", "");
  }

  // A level list of `count` one-row levels.
  static std::string levelList(int count) {
    std::string text = "0";
    for (int k = 0; k < count; ++k) text += "\n1,2,100,1002";
    return text;
  }

  MemoryPreferenceStore prefs_;
  RecordingLog log_;
  Services services_;
};

}  // namespace bm
