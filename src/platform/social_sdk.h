#pragma once
// The social network's SDK, narrowed to what the friend invites use. Every
// callback is delivered on the main thread, between frames.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bm {

struct AppRequest {
  std::string message;
  std::optional<std::string> actionType;  // none: a plain invitation
  std::optional<std::string> objectId;
  std::vector<std::string> filters;       // recipient filters, e.g. "app_non_users"
  std::vector<std::string> excludeIds;    // friends not offered
  int maxRecipients = 0;
  std::string data;
  std::string title;
};

struct AppRequestResult {
  std::optional<std::string> error;  // none when there was no error
  bool cancelled = false;
  std::string raw;                   // the SDK's result JSON text
};

struct LoginResult {
  std::optional<std::string> error;
  bool cancelled = false;
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  // onHideGame(false) when the SDK's own interface covers the game, (true) when it uncovers it.
  virtual void init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool isLoggedIn() const = 0;
  // The callback is called once the login has ended, whatever its outcome.
  virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> callback) = 0;
  // The callback is called once with the request's outcome.
  virtual void appRequest(const AppRequest& request, std::function<void(const AppRequestResult&)> callback) = 0;
};

}  // namespace bm
