#pragma once
// SocialSdk for headless runs: every call of a kind takes the next scripted answer of
// that kind; a call with no answer left never answers. Script: JSON lines such as
//   {"init":{"loggedIn":false}}
//   {"login":{"loggedIn":true}}
//   {"request":{"error":null,"cancelled":false,"raw":"{\"to\":[\"1\",\"2\"]}"}}
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/headless/call_log.h"
#include "platform/main_thread_queue.h"
#include "platform/social_sdk.h"

namespace bm {

class ScriptedSocial final : public SocialSdk {
 public:
  // Each call is recorded in `calls` as {"service":"social","op":...}.
  ScriptedSocial(MainThreadQueue& queue, CallLog& calls);

  // Adds the answers of a script text; false with a message naming the line on a bad line
  // (answers of earlier lines are kept).
  bool addScript(const std::string& text, std::string* error);
  bool addScriptFile(const std::string& path, std::string* error);

  void init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  bool isInitialized() const override { return initialized_; }
  bool isLoggedIn() const override { return loggedIn_; }
  void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override;
  void appRequest(const AppRequest& request, std::function<void(const AppRequestResult&)> callback) override;

 private:
  // Covers the game now, and at the next frame boundary uncovers it and answers.
  void coverThenAnswer(std::function<void()> answer);

  MainThreadQueue& queue_;
  CallLog& calls_;
  std::deque<bool> initAnswers_;
  std::deque<bool> loginAnswers_;
  std::deque<AppRequestResult> requestAnswers_;
  std::function<void(bool)> onHideGame_;
  bool initialized_ = false;
  bool loggedIn_ = false;
};

}  // namespace bm
