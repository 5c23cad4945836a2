// The temporary file is written, flushed and only then renamed over the real one, so a crash, a
// kill or a full disk in the middle of a write can never leave a short or empty file behind.
#include "game/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// The file at the end of a chain of symbolic links (path itself when it is none). Players keep
// their progress in a synced folder through a link: the link must stay a link, so the new file
// goes where it points. A relative link is read from the folder the link is in; a loop ends after
// as many hops as the system itself follows, and the write then fails on it.
std::string FinalTarget(const std::string& path) {
  constexpr int kMaxHops = 40;
  std::string current = path;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    struct stat link {};
    if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      return current;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) {
      return current;
    }
    target.resize(static_cast<size_t>(length));
    current = target[0] == '/' ? target : DirectoryOf(current) + target;
  }
  return current;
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

ReplaceResult ReplaceFileWhole(const char* linkOrPath, const void* bytes, size_t size,
                               const char* what) {
  const std::string target = FinalTarget(linkOrPath);
  const char* path = target.c_str();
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
