/*
 * Reads a file in chunks up to a limit; ReadWholeFile builds on ReadFileStart and turns a cut text
 * into a failure.
 */
#include "game/read_whole.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

bool ReadFileStart(const std::string& path, size_t limit, std::string& text, bool& cut) {
  text.clear();
  cut = false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // close may overwrite errno, so the read's error is kept across it.
      const int error = errno;
      close(fd);
      text.clear();
      errno = error;
      return false;
    }
    if (got == 0) break;
    // text never outgrows limit, so the subtraction cannot wrap. A file of exactly limit bytes is
    // not cut.
    if (text.size() + static_cast<size_t>(got) > limit) {
      text.append(buffer, std::min(static_cast<size_t>(got), limit - text.size()));
      cut = true;
      break;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return true;
}

bool ReadWholeFile(const std::string& path, size_t limit, std::string& text) {
  bool cut = false;
  if (!ReadFileStart(path, limit, text, cut)) return false;
  if (cut) {
    text.clear();
    errno = EFBIG;
    return false;
  }
  return true;
}
