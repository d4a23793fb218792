#pragma once
// The social network's SDK stand-in on the desktop, behaving like the real one: a
// login prompt and a friend picker of made-up friends that answers with the result
// JSON a real SDK sends, e.g. {"request":"...","to":["...","..."]}. While one of its
// dialogs is up it covers the game, takes all input and reports so through the
// hide-game callback. Like the ad stand-in it is an overlay the window draws after
// the game; every callback runs on the main thread at the next frame boundary.
#include <SDL.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/main_thread_queue.h"
#include "platform/social_sdk.h"

namespace bm {

class SdlRenderer;

class SocialStandin final : public SocialSdk {
 public:
  struct Friend {
    std::string id, name;
  };
  // Twenty friends, none of whom plays the game yet.
  static const std::vector<Friend>& madeUpFriends();

  // `appName`: what the login prompt calls the game, as the real one shows the app's name.
  SocialStandin(MainThreadQueue& queue, std::string appName);

  void init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  bool isInitialized() const override { return initialized_; }
  bool isLoggedIn() const override { return loggedIn_; }
  void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override;
  void appRequest(const AppRequest& request, std::function<void(const AppRequestResult&)> callback) override;

  bool showing() const { return !dialogs_.empty(); }
  // Pointer input in output pixels; true when the overlay took it. `scale`: pixels per window point.
  bool pointer(float x, float y, bool down, int width, int height, float scale);
  bool back();  // true when the back key cancelled a dialog
  bool dirty() const { return dirty_; }
  void draw(SdlRenderer& r, int width, int height, float scale);

  // Where things are, in output pixels (shared by drawing and hit testing).
  struct Layout {
    SDL_FRect panel{}, confirm{}, cancel{};
    std::vector<SDL_FRect> rows;  // one per offered friend (the picker)
  };
  Layout layout(int width, int height, float scale) const;
  // The friends offered by the open picker, and which of them are ticked.
  std::vector<Friend> offered() const;
  const std::set<std::string>& ticked() const { return ticked_; }

 private:
  struct Dialog {
    bool login = false;
    std::vector<std::string> permissions;
    AppRequest request;
    std::function<void(const LoginResult&)> loginDone;
    std::function<void(const AppRequestResult&)> requestDone;
  };
  void open(Dialog d);
  void finish(bool confirmed);
  void coverGame(bool covered);

  MainThreadQueue& queue_;
  std::string appName_;
  std::function<void(bool)> onHideGame_;
  bool initialized_ = false;
  bool loggedIn_ = false;
  std::deque<Dialog> dialogs_;  // the front one is shown
  std::set<std::string> ticked_;
  unsigned long requests_ = 0;
  bool dirty_ = false;
};

}  // namespace bm
