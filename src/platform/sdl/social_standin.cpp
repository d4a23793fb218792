/*
 * Acts out a social network's login and friend-request dialogs inside the game window, with a
 * fixed list of friends and no network. Requests queue up in `dialogs_`, and the front one is what
 * gets drawn and receives pointer and back input. Layout and the offered friends are worked out
 * afresh from that front dialog on each call, so drawing and hit testing agree as long as both get
 * the same width, height and scale. Cancel, confirm or back ends the dialog, and its result goes
 * to the caller through the main thread queue.
 */
#include "platform/sdl/social_standin.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_renderer.h"

namespace bm {

namespace {

// Right and bottom edges are excluded, so a point on the line shared by two neighbouring rows hits
// just one of them.
bool inside(const SDL_FRect& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
  return out;
}

const Color kBlue = Color::bytes(24, 119, 242);
const Color kInk = Color::bytes(28, 30, 33);
const Color kGrey = Color::bytes(101, 103, 107);

}  // namespace

const std::vector<SocialStandin::Friend>& SocialStandin::madeUpFriends() {
  // The order here carries through to the rows on screen and to the ids in a request's result.
  static const std::vector<Friend> friends = {
      {"100004211350001", "Ada Fenwick"},    {"100004211350002", "Bram Oakes"},    {"100004211350003", "Cleo Marsh"},
      {"100004211350004", "Dario Venn"},     {"100004211350005", "Edda Holm"},     {"100004211350006", "Finn Carrow"},
      {"100004211350007", "Greta Lund"},     {"100004211350008", "Hugo Pell"},     {"100004211350009", "Iris Tamber"},
      {"100004211350010", "Jonas Wick"},     {"100004211350011", "Kaia Brenn"},    {"100004211350012", "Leo Marchetti"},
      {"100004211350013", "Mira Solberg"},   {"100004211350014", "Nils Arden"},    {"100004211350015", "Odile Faure"},
      {"100004211350016", "Pavel Ostrow"},   {"100004211350017", "Quinn Harlow"},  {"100004211350018", "Rosa Delmar"},
      {"100004211350019", "Sven Ekdahl"},    {"100004211350020", "Tessa Moorcroft"},
  };
  return friends;
}

SocialStandin::SocialStandin(MainThreadQueue& queue, std::string appName) : queue_(queue), appName_(std::move(appName)) {}

void SocialStandin::init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  onHideGame_ = std::move(onHideGame);
  // The task captures `this`, so this object has to outlive the tasks it has queued.
  // `initialized_` turns true only when the task runs, not when `init` returns.
  queue_.post([this, done = std::move(onInitComplete)] {
    initialized_ = true;
    if (done) done();
  });
}

void SocialStandin::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                             std::function<void(const LoginResult&)> callback) {
  Dialog d;
  d.login = true;
  d.permissions = permissions;
  d.loginDone = std::move(callback);
  open(std::move(d));
}

void SocialStandin::appRequest(const AppRequest& request, std::function<void(const AppRequestResult&)> callback) {
  Dialog d;
  d.request = request;
  d.requestDone = std::move(callback);
  open(std::move(d));
}

void SocialStandin::open(Dialog d) {
  // Only a dialog opened on an empty queue covers the game and resets the ticks. A later one waits
  // behind it and must leave the ticks of the dialog on screen alone.
  const bool first = dialogs_.empty();
  dialogs_.push_back(std::move(d));
  if (first) {
    ticked_.clear();
    coverGame(true);
  }
  dirty_ = true;
}

void SocialStandin::coverGame(bool covered) {
  // The callback's flag says whether the game is shown, hence the negation: covering passes false.
  // The task holds its own copy of the callback.
  if (onHideGame_) queue_.post([hide = onHideGame_, covered] { hide(!covered); });
}

std::vector<SocialStandin::Friend> SocialStandin::offered() const {
  std::vector<Friend> out;
  // A login dialog offers nobody, which is also why its layout has no rows.
  if (dialogs_.empty() || dialogs_.front().login) return out;
  const auto& excluded = dialogs_.front().request.excludeIds;
  for (const auto& f : madeUpFriends())
    if (std::find(excluded.begin(), excluded.end(), f.id) == excluded.end()) out.push_back(f);
  return out;
}

void SocialStandin::finish(bool confirmed) {
  // The dialog is moved out before the pop destroys its slot. References to the front dialog held
  // by a caller are dead after this call.
  Dialog d = std::move(dialogs_.front());
  dialogs_.pop_front();
  if (d.login) {
    if (confirmed) loggedIn_ = true;
    LoginResult r;
    r.cancelled = !confirmed;
    if (d.loginDone) queue_.post([done = std::move(d.loginDone), r] { done(r); });
  } else {
    AppRequestResult r;
    nlohmann::json raw;
    if (confirmed) {
      std::vector<std::string> to;
      // Walking the friends rather than the ticks gives the ids in list order, whatever order they
      // were clicked in.
      for (const auto& f : madeUpFriends())
        if (ticked_.count(f.id)) to.push_back(f.id);
      // The counter is raised before it is added, so the first confirmed request is
      // 5120000000000001 and the next ends in 2.
      raw = {{"request", std::to_string(5120000000000000ul + ++requests_)}, {"to", to}};
    } else {
      r.cancelled = true;
      raw = {{"cancelled", true}};
    }
    r.raw = raw.dump();
    if (d.requestDone) queue_.post([done = std::move(d.requestDone), r] { done(r); });
  }
  ticked_.clear();
  // With another dialog waiting the game stays covered, so it isn't shown for a moment between the
  // two.
  if (dialogs_.empty()) coverGame(false);
  dirty_ = true;
}

SocialStandin::Layout SocialStandin::layout(int width, int height, float scale) const {
  Layout l;
  if (dialogs_.empty()) return l;
  const float s = scale;
  const float w = std::min(float(width) - 32 * s, 460 * s);
  const bool login = dialogs_.front().login;
  const auto friends = offered();
  // Two friends share a row, rounded up: 19 or 20 friends need 10 rows.
  const int rowsNeeded = int(friends.size() + 1) / 2;
  const float head = 96 * s, foot = 100 * s;
  // Rows shrink to fit a low window. At scale 1 and height 600, 10 rows get (600 - 64 - 96 - 100)
  // / 10 = 34 each instead of 40. The test for zero rows avoids a division by zero.
  const float rowH = rowsNeeded == 0 ? 0 : std::min(40 * s, (float(height) - 64 * s - head - foot) / rowsNeeded);
  const float h = login ? 240 * s : head + std::max(rowH * rowsNeeded, 48 * s) + foot;
  l.panel = {(float(width) - w) / 2, (float(height) - h) / 2, w, h};
  // Two buttons and three gaps of 16 fill the width: a panel of 460 gives buttons of 206, at 16
  // and 238.
  const float bw = (w - 48 * s) / 2, bh = 48 * s, by = l.panel.y + h - bh - 16 * s;
  l.cancel = {l.panel.x + 16 * s, by, bw, bh};
  l.confirm = {l.panel.x + 32 * s + bw, by, bw, bh};
  if (!login) {
    const float colW = (w - 32 * s) / 2;
    for (std::size_t i = 0; i < friends.size(); ++i) {
      const float x = l.panel.x + 16 * s + float(i % 2) * colW;
      const float y = l.panel.y + head + float(i / 2) * rowH;
      // Row i belongs to friend i of `offered()`; `pointer` and `draw` index both lists together.
      l.rows.push_back({x, y, colW, rowH});
    }
  }
  return l;
}

bool SocialStandin::pointer(float x, float y, bool down, int width, int height, float scale) {
  if (dialogs_.empty()) return false;
  // Releases and moves are swallowed too, so nothing reaches the game beneath an open dialog.
  if (!down) return true;
  const Layout l = layout(width, height, scale);
  const Dialog& d = dialogs_.front();
  if (inside(l.cancel, x, y)) {
    finish(false);
  } else if (inside(l.confirm, x, y)) {
    if (d.login || !ticked_.empty()) finish(true);  // Send needs at least one friend
  } else if (!d.login) {
    const auto friends = offered();
    // Without a positive limit 50 applies, more than the list holds.
    const auto limit = static_cast<std::size_t>(d.request.maxRecipients > 0 ? d.request.maxRecipients : 50);
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
      if (!inside(l.rows[i], x, y)) continue;
      const std::string& id = friends[i].id;
      // A ticked friend is unticked even at the limit; only adding a new one is refused there.
      if (ticked_.erase(id) == 0 && ticked_.size() < limit) ticked_.insert(id);
      dirty_ = true;
    }
  }
  return true;
}

bool SocialStandin::back() {
  if (dialogs_.empty()) return false;
  finish(false);
  return true;
}

void SocialStandin::draw(SdlRenderer& r, int width, int height, float scale) {
  dirty_ = false;
  if (dialogs_.empty()) return;
  const float s = scale;
  const Dialog& d = dialogs_.front();
  const Layout l = layout(width, height, scale);

  SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
  r.fillRect({0, 0, float(width), float(height)}, {0, 0, 0, 0.6f});
  // The panel's fills are opaque and overwrite the dimmed screen; only the dimming needs blending.
  SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_NONE);
  r.fillRect(l.panel, Color::bytes(255, 255, 255));
  r.fillRect({l.panel.x, l.panel.y, l.panel.w, 8 * s}, kBlue);
  const float cx = l.panel.x + l.panel.w / 2;

  if (d.login) {
    r.drawText("Log in with Facebook", int(28 * s), cx, l.panel.y + 44 * s, kInk, true);
    r.drawText(appName_ + " would like your", int(20 * s), cx, l.panel.y + 92 * s, kGrey, false);
    r.drawText(joined(d.permissions), int(20 * s), cx, l.panel.y + 120 * s, kGrey, false);
  } else {
    r.drawText(d.request.title.empty() ? "Invite friends" : d.request.title, int(26 * s), cx, l.panel.y + 36 * s, kInk,
               true);
    r.drawText(d.request.message, int(18 * s), cx, l.panel.y + 68 * s, kGrey, false);
    const auto friends = offered();
    if (friends.empty())
      r.drawText("No friends left to invite", int(20 * s), cx, l.panel.y + 120 * s, kGrey, false);
    for (std::size_t i = 0; i < friends.size(); ++i) {
      const SDL_FRect& row = l.rows[i];
      const bool on = ticked_.count(friends[i].id) > 0;
      // The tick box shrinks with its row: 22 in a row of 34, but 18 in a row of 24.
      const float box = std::min(22 * s, row.h - 6 * s);
      const SDL_FRect b{row.x + 4 * s, row.y + (row.h - box) / 2, box, box};
      r.fillRect(b, on ? kBlue : Color::bytes(206, 208, 212));
      // An unticked box is a grey square with a white one inset by 2, which leaves a grey rim.
      if (!on) r.fillRect({b.x + 2 * s, b.y + 2 * s, b.w - 4 * s, b.h - 4 * s}, Color::bytes(255, 255, 255));
      r.drawText(friends[i].name, int(std::min(20 * s, row.h * 0.6f)), b.x + box + 10 * s, row.y + row.h / 2, kInk,
                 false, TextLabel::Align::Left);
    }
    const int limit = d.request.maxRecipients;
    // The limit is of the ticks, not of the names offered (twenty).
    r.drawText(std::to_string(ticked_.size()) + " selected" + (limit > 0 ? " \u00b7 up to " + std::to_string(limit) : ""),
               int(18 * s), cx, l.cancel.y - 20 * s, kGrey, false);
  }
  r.fillRect(l.cancel, Color::bytes(228, 230, 235));
  r.drawText("Cancel", int(22 * s), l.cancel.x + l.cancel.w / 2, l.cancel.y + l.cancel.h / 2, kInk, true);
  // The same condition as in `pointer`, so the button looks pale exactly when a click on it does
  // nothing.
  const bool canConfirm = d.login || !ticked_.empty();
  r.fillRect(l.confirm, canConfirm ? kBlue : Color::bytes(170, 196, 240));
  r.drawText(d.login ? "Log in" : "Send", int(22 * s), l.confirm.x + l.confirm.w / 2, l.confirm.y + l.confirm.h / 2,
             Color::bytes(255, 255, 255), true);
}

}  // namespace bm
