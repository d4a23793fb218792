#pragma once
// Friend invites on the social network unlock the 8x8 and 9x9 packs: every five
// newly invited friends unlock the pack whose unlock dialog was opened last.
//
// The flow is process-wide because the SDK may answer after the pack selection has
// been left: such a late answer still counts the friends, stores them and unlocks the
// pack, but touches no object of the screen that is gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/social_sdk.h"
#include "services/screen_slot.h"

namespace bm {

// What the flow needs of the pack selection screen.
class InviteScreen {
 public:
  virtual ~InviteScreen() = default;
  virtual int unlockDialogPack() const = 0;  // 0: the 8x8 dialog was opened last, 1: the 9x9 one
  virtual void ToastFailed(const std::string& message) = 0;
  virtual void ToastSuccess(const std::string& message) = 0;
  // The pack (0: 8x8, 1: 9x9) was unlocked: hide its lock icon, show its progress label.
  virtual void showUnlocked(int pack) = 0;
  // Enables or disables the colliders of the unlock dialog's video-ad, invite and "no" buttons.
  virtual void setDialogButtonsEnabled(bool enabled) = 0;
};

class InviteFlow {
 public:
  static InviteFlow& instance();

  // The pack selection screen registers itself when it starts and leaves when it ends.
  void attach(InviteScreen& screen);
  void detach(InviteScreen& screen);

  // The SDK part of the invite button: invite at once when logged in, else initialise
  // the SDK or log in. (The button's click sound and closing its dialog are the screen's.)
  void onInviteFBClick();

  // Parses the raw result text; none when it is empty or not JSON.
  static std::optional<nlohmann::json> ProcessDataFromServer(const std::string& data);

  static constexpr int kUnlockPrice = 5;

 private:
  struct Session {
    std::uint64_t screenId = 0;  // the screen the invite was started from
    int packAtStart = 0;
  };
  using SessionPtr = std::shared_ptr<const Session>;

  void CallFBInit(SessionPtr s);
  void OnInitComplete(SessionPtr s);
  void OnHideGame(bool isGameShown);
  void CallFBLogin(SessionPtr s);
  void LoginCallback(SessionPtr s);
  void InviteFacebook(SessionPtr s);
  // The outcome of an app request, for the screen the invite was started from.
  void InviteCallback(const Session& s, const AppRequestResult& result);

  // The screen still showing for this session, or null once it has been left.
  InviteScreen* screenOf(const Session& s) const;
  int packOf(const Session& s) const;
  void toast(const Session& s, const std::string& message, bool success) const;

  ScreenSlot<InviteScreen> screen_;
  std::uint64_t leftScreenId_ = 0;  // the screen that was left last, and its selected pack then
  int leftScreenPack_ = 0;
};

}  // namespace bm
