#pragma once
// Values of outside accounts. Defaults here; a configuration file and options
// may override them (see README).
#include <string>

namespace bm {

struct Config {
  std::string bannerUnitId = "ca-app-pub-3940256099942544/6300978111";        // test units
  std::string interstitialUnitId = "ca-app-pub-3940256099942544/1033173712";
  std::string rewardedUnitId = "ca-app-pub-3940256099942544/5224354917";
  std::string socialAppId = "brindlemoor-desktop";
  std::string crossPromotionServer;  // empty: cross-promotion is off
  std::string storeWebHost = "play.google.com";
  std::string gameLink;  // what the menu's Share hands on; empty: the store page
};

}  // namespace bm
