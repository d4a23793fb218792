#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for tests: fixed answers per path, counted
// requests, and misbehaving modes. It serves from its own thread and stops when
// destroyed, or by itself after `lifetime` at the latest.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace bm::test {

class LoopbackServer {
 public:
  // Trickle: the whole answer, one byte every `trickleMs`; CloseMidBody: the headers
  // and half the body, then the connection closes.
  enum class Mode { Answer, Stall, CloseAtOnce, Trickle, CloseMidBody };
  struct Route {
    int status = 200;
    std::string body;
    Mode mode = Mode::Answer;
    int trickleMs = 20;
  };

  explicit LoopbackServer(std::chrono::milliseconds lifetime = std::chrono::seconds(20));
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void route(const std::string& path, Route r);
  // Answers `path` with `status` and a Location header.
  void redirect(const std::string& path, int status, const std::string& location);
  int hits(const std::string& path) const;
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // An address on loopback where nothing listens: connections are refused.
  static std::string refusingBase();

 private:
  void serve();
  void answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, std::string> locations_;
  std::map<std::string, int> hits_;
  std::thread thread_;
};

}  // namespace bm::test
