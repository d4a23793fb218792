/*
 * Parses script lines into three queues of canned answers and plays them back through the
 * main-thread queue. A call to init, login or request is logged first, then takes the front answer
 * of its own queue and posts the delivery, so its callback runs in a later drain and not inside
 * the call. init also stores the hide callback that login and request use to cover the game, so
 * without an earlier init they answer with no cover.
 */
#include "platform/headless/scripted_social.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/whole_file.h"

namespace bm {

using nlohmann::json;

ScriptedSocial::ScriptedSocial(MainThreadQueue& queue, CallLog& calls) : queue_(queue), calls_(calls) {}

namespace {

// A missing member succeeds and leaves `out` alone, so the caller's initial value is the default.
// A member that is present but not a boolean, null included, fails.
bool boolMember(const json& obj, const char* name, bool& out) {
  auto it = obj.find(name);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

}  // namespace

bool ScriptedSocial::addScript(const std::string& text, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Holds `number` by reference, so the message names the line being read when it is called.
  auto fail = [&](const std::string& why) {
    if (error) *error = "social script line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // Blank lines are skipped after counting, so reported numbers match the text. The \r lets
    // blank lines with CRLF endings through.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // refuses.
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.size() != 1)
      return fail("expected one object such as {\"init\":{...}}");
    const std::string kind = j.begin().key();
    const json& answer = j.begin().value();
    if (!answer.is_object()) return fail("the answer of \"" + kind + "\" must be an object");
    if (kind == "init" || kind == "login") {
      bool loggedIn = false;
      if (!boolMember(answer, "loggedIn", loggedIn)) return fail("\"loggedIn\" must be true or false");
      (kind == "init" ? initAnswers_ : loginAnswers_).push_back(loggedIn);
    } else if (kind == "request") {
      AppRequestResult r;
      if (auto e = answer.find("error"); e != answer.end() && !e->is_null()) {
        if (!e->is_string()) return fail("\"error\" must be a text or null");
        r.error = e->get<std::string>();
      }
      if (!boolMember(answer, "cancelled", r.cancelled)) return fail("\"cancelled\" must be true or false");
      if (auto raw = answer.find("raw"); raw != answer.end()) {
        if (!raw->is_string()) return fail("\"raw\" must be a text");
        r.raw = raw->get<std::string>();
      }
      requestAnswers_.push_back(std::move(r));
    } else {
      return fail("unknown call \"" + kind + "\" (init, login or request)");
    }
  }
  return true;
}

bool ScriptedSocial::addScriptFile(const std::string& path, std::string* error) {
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) {
    if (error) *error = "cannot read the social script " + path;
    return false;
  }
  return addScript(*text, error);
}

void ScriptedSocial::coverThenAnswer(std::function<void()> answer) {
  if (onHideGame_) queue_.post([hide = onHideGame_] { hide(false); });
  // Posted from inside a drain, this runs at the following frame boundary.
  queue_.post([this, answer = std::move(answer)] {
    // This post happens while the drain runs its swapped-out batch, so it lands in the next one:
    // if drain 1 covers the game, drain 2 uncovers it and answers. Uncovering comes first, so the
    // answer's callback finds the game shown again.
    queue_.post([hide = onHideGame_, answer] {
      if (hide) hide(true);
      answer();
    });
  });
}

void ScriptedSocial::init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  calls_.add({{"service", "social"}, {"op", "init"}});
  onHideGame_ = std::move(onHideGame);
  // With no answer left the call has still been logged and the hide callback stored, but the SDK
  // stays uninitialized.
  if (initAnswers_.empty()) return;
  const bool loggedIn = initAnswers_.front();
  initAnswers_.pop_front();
  queue_.post([this, loggedIn, done = std::move(onInitComplete)] {
    // Both flags are set before the callback runs, so code inside it already sees the new state.
    initialized_ = true;
    loggedIn_ = loggedIn;
    if (done) done();
  });
}

void ScriptedSocial::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const LoginResult&)> callback) {
  calls_.add({{"service", "social"}, {"op", "login"}, {"permissions", permissions}});
  if (loginAnswers_.empty()) return;
  const bool loggedIn = loginAnswers_.front();
  loginAnswers_.pop_front();
  coverThenAnswer([this, loggedIn, callback = std::move(callback)] {
    loggedIn_ = loggedIn;
    LoginResult r;
    // A scripted loggedIn of false reaches the caller as a cancelled login.
    r.cancelled = !loggedIn;
    if (callback) callback(r);
  });
}

void ScriptedSocial::appRequest(const AppRequest& request, std::function<void(const AppRequestResult&)> callback) {
  using ojson = nlohmann::ordered_json;
  calls_.add({{"service", "social"},
              {"op", "appRequest"},
              {"message", request.message},
              {"actionType", request.actionType ? ojson(*request.actionType) : ojson(nullptr)},
              {"objectId", request.objectId ? ojson(*request.objectId) : ojson(nullptr)},
              {"filters", request.filters},
              {"exclude", request.excludeIds},
              {"maxRecipients", request.maxRecipients},
              {"data", request.data},
              {"title", request.title}});
  if (requestAnswers_.empty()) return;
  AppRequestResult answer = std::move(requestAnswers_.front());
  requestAnswers_.pop_front();
  coverThenAnswer([answer = std::move(answer), callback = std::move(callback)] {
    if (callback) callback(answer);
  });
}

}  // namespace bm
