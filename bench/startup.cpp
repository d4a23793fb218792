// Process start to the first drawn frame, whole program: headless (one frame and a
// screenshot) and in a window (one frame presented, then quit; needs a display,
// e.g. xvfb-run), per render driver. Includes process exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game sits beside bench/ in the build folder.
std::string gameExe() { return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "brindlemoor").string(); }

bool runOnce(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessFirstScreenshot(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "bm_bench_startup";
  fs::create_directories(dir);
  const fs::path script = dir / "shot.txt";
  std::ofstream(script) << "frames 1\nscreenshot " << (dir / "shot.png").string() << "\n";
  for (auto _ : state)
    if (!runOnce({gameExe(), "--headless", "--script", script.string()})) state.SkipWithError("the game failed");
  fs::remove_all(dir);
}

void BM_WindowFirstFrame(benchmark::State& state, const char* renderer) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / "bm_bench_startup_window";
  for (auto _ : state)
    if (!runOnce({gameExe(), "--renderer", renderer, "--quit-after-frames", "1", "--data-dir", dir.string()}))
      state.SkipWithError("the game failed");
  fs::remove_all(dir);
}

BENCHMARK(BM_HeadlessFirstScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_WindowFirstFrame, software, "software")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_CAPTURE(BM_WindowFirstFrame, opengl, "opengl")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
