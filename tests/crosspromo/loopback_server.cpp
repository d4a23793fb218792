/*
 * Answers HTTP requests on loopback from one background thread, one connection at a time. The
 * constructor binds the port before it starts the thread, so base() is usable at once. Tests set
 * routes and read hit counts from their own thread; mutex_ guards those maps, and answer() copies
 * what it needs under the lock and sends without it. The accept, stall and trickle loops watch
 * stop_ and deadline_, which lets the destructor join.
 */
#include "crosspromo/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace bm::test {

namespace {

int listenOnLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 has the system choose a free port, so servers can run side by side; getsockname below
  // tells which it was.
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen on 127.0.0.1 failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// A closed connection also counts as readable; the recv that follows then returns 0.
bool waitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

void sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a departed client
    // into an error return instead of a SIGPIPE that would end the test program.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

LoopbackServer::LoopbackServer(std::chrono::milliseconds lifetime)
    : deadline_(std::chrono::steady_clock::now() + lifetime) {
  listener_ = listenOnLoopback(port_);
  thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  // The order matters: the thread has to see the flag and finish before its listening socket is
  // closed.
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

std::string LoopbackServer::refusingBase() {
  int port = 0;
  int fd = listenOnLoopback(port);
  ::close(fd);  // the port is free again, and nothing listens on it
  return "http://127.0.0.1:" + std::to_string(port);
}

void LoopbackServer::route(const std::string& path, Route r) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(r);
}

void LoopbackServer::redirect(const std::string& path, int status, const std::string& location) {
  std::lock_guard lock(mutex_);
  routes_[path] = {status, "moved", Mode::Answer, 0};
  locations_[path] = location;
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

void LoopbackServer::serve() {
  while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
    // The short wait bounds how long an idle server takes to notice stop_.
    if (!waitReadable(listener_, 20)) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

void LoopbackServer::answer(int client) {
  std::string request;
  char buf[1024];
  // A blank line ends the request headers, and no body is expected. The size cap and the
  // one-second wait end a request that does not complete.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    if (!waitReadable(client, 1000)) return;
    const ssize_t n = ::recv(client, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const auto start = request.find(' ');
  const auto end = request.find(' ', start + 1);
  const std::string path = start == std::string::npos ? "" : request.substr(start + 1, end - start - 1);

  Route r{404, "not found", Mode::Answer};
  std::string location;
  {
    std::lock_guard lock(mutex_);
    // Counted before the mode is looked at, so stalled and dropped requests are hits too, as are
    // unknown paths.
    ++hits_[path];
    if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
    if (auto it = locations_.find(path); it != locations_.end()) location = it->second;
  }
  if (r.mode == Mode::CloseAtOnce) return;
  if (r.mode == Mode::Stall) {
    // Keeps the connection open without a word until the client gives up or the test ends.
    while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
      if (waitReadable(client, 20) && ::recv(client, buf, sizeof buf, 0) <= 0) return;
    }
    return;
  }
  // Content-Length gives the full body size even for CloseMidBody, so the client can tell that
  // half is lacking.
  const std::string head = "HTTP/1.0 " + std::to_string(r.status) + " X\r\nContent-Length: " +
                           std::to_string(r.body.size()) + "\r\nConnection: close\r\n" +
                           (location.empty() ? "" : "Location: " + location + "\r\n") + "\r\n";
  if (r.mode == Mode::CloseMidBody) {
    sendAll(client, head + r.body.substr(0, r.body.size() / 2));
    return;
  }
  if (r.mode == Mode::Trickle) {
    for (char c : head + r.body) {
      if (stop_ || std::chrono::steady_clock::now() >= deadline_) return;
      if (::send(client, &c, 1, MSG_NOSIGNAL) != 1) return;  // the client gave up
      std::this_thread::sleep_for(std::chrono::milliseconds(r.trickleMs));
    }
    return;
  }
  sendAll(client, head + r.body);
}

}  // namespace bm::test
