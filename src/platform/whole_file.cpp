#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace bm {

namespace {
// Closes the descriptor when it goes.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return std::nullopt;
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size > maxBytes) {
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(f.fd, bytes.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;  // shorter than it said, or unreadable
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::string name = path.string() + ".XXXXXX";
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  // mkstemp: a name no one has, opened with O_CREAT | O_EXCL (a link there makes it fail).
  Fd f{::mkstemp(buf.data())};
  if (f.fd < 0) return false;
  const std::string tmp(buf.data());
  bool ok = ::fchmod(f.fd, 0644) == 0;
  for (std::size_t put = 0; ok && put < bytes.size();) {
    const ssize_t n = ::write(f.fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) put += static_cast<std::size_t>(n);
  }
  ok = ::close(f.fd) == 0 && ok;
  f.fd = -1;
  // rename replaces a link at `path` itself; it never writes through it.
  if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace bm
