#pragma once
// The sound a window plays through, as the window's loop drives it: opened once there is
// something to play (the sounds there, the first picture up), stepped after each frame, and
// asked how long the loop may sleep. SDL_mixer on the desktop, the browser's Web Audio in a page.
#include <functional>

#include "platform/services.h"

namespace bm {

class DeviceAudio : public AudioOut {
 public:
  // Runs a callback on the main thread (a MainThreadQueue's post).
  using Post = std::function<void(std::function<void()>)>;
  // Starts what was asked to play meanwhile; later calls do nothing. `post` may run the
  // opening's end later, on the main thread.
  virtual void open(Post post) = 0;
  // After each frame, with the time in seconds.
  virtual void tick(double now) = 0;
  // How long a loop may sleep before tick() has something to do (infinity: nothing).
  virtual double idleSeconds(double now) const = 0;
};

}  // namespace bm
