#pragma once
// HttpClient on libcurl: one worker thread runs the transfers one after another.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <atomic>

#include "platform/http_client.h"

namespace bm {

class WorkInFlight;

class CurlHttpClient final : public HttpClient {
 public:
  // `inFlight`, when given, counts each transfer from fetch() until its callback has run.
  explicit CurlHttpClient(HttpLimits limits = {}, WorkInFlight* inFlight = nullptr);
  ~CurlHttpClient() override;  // aborts the transfer under way, fails the queued ones
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void fetch(const std::string& url, Callback done) override;

 private:
  struct Job {
    std::string url;
    Callback done;
    std::shared_ptr<void> counted;
  };
  void run();
  HttpResult transfer(const std::string& url);

  HttpLimits limits_;
  WorkInFlight* inFlight_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace bm
