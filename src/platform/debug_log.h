#pragma once
// The debug log (SDK and ad notices, the stand-ins' notes, what failed and how the game went
// on): one plain line each, into a file in the data folder, and on standard error too when
// asked (--verbose). A player's terminal stays quiet; the file is there to send with a report.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services.h"

namespace bm {

class DebugLog : public Log {
 public:
  static constexpr const char* kFileName = "brindlemoor.log";

  explicit DebugLog(bool toStderr) : toStderr_(toStderr) {}
  ~DebugLog() override;
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

  // Starts the file `<folder>/brindlemoor.log`, keeping the run before's as
  // `brindlemoor.log.1`; the lines written before go in first. The file is made new, never
  // opened through a link (a link planted there is moved aside with the run before's, and the
  // new file is created exclusively). When the file cannot be
  // written the lines go to standard error instead, so none is lost unseen.
  void openFile(const std::string& folder);
  // No file will come (a headless run without a data folder): lines go to standard error
  // when asked and nowhere else.
  void noFile();

  void line(const std::string& text) override;

 private:
  // With mu_ held; `echo`: to standard error as well when it is asked for or the file failed.
  void write(const std::string& text, bool echo);

  std::mutex mu_;  // lines may come from a transfer's or the audio's thread
  bool toStderr_;
  bool settled_ = false;  // openFile or noFile was called
  bool fileFailed_ = false;
  std::FILE* file_ = nullptr;
  std::vector<std::string> early_;  // lines before the folder was known (on stderr already if asked)
};

}  // namespace bm
