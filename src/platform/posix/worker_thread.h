#pragma once
// A thread of our own that never takes the process's quit signals (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT). SDL's handler turns them into the quit event, but only the thread the kernel hands
// the signal to wakes up: a worker taking it leaves the main thread asleep in its event wait
// on a still screen, and the game ignores the request to end. SDL's own threads block these
// signals the same way.
#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace bm {

template <class F>
std::thread workerThread(F&& body) {
  struct Blocked {  // the new thread inherits the mask it is started under
    sigset_t before;
    Blocked() {
      sigset_t quit;
      sigemptyset(&quit);
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&quit, s);
      pthread_sigmask(SIG_BLOCK, &quit, &before);
    }
    ~Blocked() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
  } blocked;
  return std::thread(std::forward<F>(body));
}

}  // namespace bm
