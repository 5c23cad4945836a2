// The temporary file is written, flushed and only then renamed over the real one, so a crash, a
// kill or a full disk in the middle of a write can never leave a short or empty file behind.
#include "game/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a plain create would have given the file, or the existing file's own.
mode_t ModeForNewFile(const char* path) {
  struct stat existing {};
  if (stat(path, &existing) == 0) {
    return existing.st_mode & 07777;
  }
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void ReportFailure(const char* what, const char* path, const char* step) {
  std::fprintf(stderr, "tessarind: could not save %s to %s: %s: %s\n", what, path, step,
               std::strerror(errno));
}

}  // namespace

ReplaceResult ReplaceFileWhole(const char* path, const void* bytes, size_t size, const char* what) {
  // A file the player made read-only stays as it is: the rename below would replace it anyway.
  const int probe = open(path, O_WRONLY | O_CLOEXEC);
  if (probe < 0 && errno != ENOENT) {
    ReportFailure(what, path, "cannot open for writing");
    return ReplaceResult::Refused;
  }
  if (probe >= 0) {
    close(probe);
  }

  std::string temporary = DirectoryOf(path) + "." + NameOf(path) + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    ReportFailure(what, path, "cannot create a file beside it");
    return ReplaceResult::Refused;
  }
  const bool written = fchmod(fd, ModeForNewFile(path)) == 0 &&
                       WriteAll(fd, static_cast<const unsigned char*>(bytes), size) &&
                       fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temporary.c_str(), path) != 0) {
    ReportFailure(what, path, "write failed");
    unlink(temporary.c_str());
    return ReplaceResult::Failed;
  }
  const int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    (void)fsync(directory);
    close(directory);
  }
  return ReplaceResult::Replaced;
}
