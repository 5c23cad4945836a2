#include "game/read_whole.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool ReadWholeFile(const std::string& path, size_t limit, std::string& text) {
  text.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return false;
    }
    if (got == 0) break;
    if (text.size() + static_cast<size_t>(got) > limit) {
      close(fd);
      text.clear();
      errno = EFBIG;
      return false;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return true;
}
