// Our worker threads leave the quit signals to the main thread, where SDL's handler wakes the
// event wait; the thread that starts one keeps its own mask.
#include "platform/posix/worker_thread.h"

#include <gtest/gtest.h>

namespace {

bool blocked(int signal) {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, signal) == 1;
}

TEST(WorkerThread, BlocksTheQuitSignalsInTheWorkerOnly) {
  ASSERT_FALSE(blocked(SIGTERM));
  bool term = false, interrupt = false, hangup = false, quit = false, user = true;
  bm::workerThread([&] {
    term = blocked(SIGTERM);
    interrupt = blocked(SIGINT);
    hangup = blocked(SIGHUP);
    quit = blocked(SIGQUIT);
    user = blocked(SIGUSR1);
  }).join();
  EXPECT_TRUE(term && interrupt && hangup && quit);
  EXPECT_FALSE(user);  // only the quit signals
  EXPECT_FALSE(blocked(SIGTERM));
  EXPECT_FALSE(blocked(SIGINT));
}

}  // namespace
