// The record is 31 little-endian signed 32-bit integers with nothing around them. It is written
// to a temporary file beside the real one and renamed over it, so a crash, a kill or a full disk
// in the middle of a save can never leave a short or empty file behind.
#include "game/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kFieldCount = kSaveFileBytes / 4;

int32_t* Fields(SaveData& data) { return &data.clearedStage; }
const int32_t* Fields(const SaveData& data) { return &data.clearedStage; }

void Decode(const unsigned char* bytes, SaveData& data) {
  int32_t* fields = Fields(data);
  for (int32_t i = 0; i < kFieldCount; ++i) {
    const unsigned char* b = bytes + 4 * i;
    const uint32_t raw =
        uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    fields[i] = static_cast<int32_t>(raw);
  }
}

void Encode(const SaveData& data, unsigned char* bytes) {
  const int32_t* fields = Fields(data);
  for (int32_t i = 0; i < kFieldCount; ++i) {
    const auto raw = static_cast<uint32_t>(fields[i]);
    for (int32_t k = 0; k < 4; ++k) {
      bytes[4 * i + k] = static_cast<unsigned char>(raw >> (8 * k));
    }
  }
}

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

void ReportSaveFailure(const char* path, const char* what) {
  std::fprintf(stderr, "tessarind: could not save progress to %s: %s: %s\n", path, what,
               std::strerror(errno));
}

}  // namespace

void ReadSaveFile(SaveData& data, const char* path) {
  unsigned char bytes[kSaveFileBytes] = {};
  if (std::FILE* file = std::fopen(path, "rb")) {
    // A short read leaves the rest of the record zero, as a short file should, so the count
    // read is not needed. It is still taken: with _FORTIFY_SOURCE (Debian's build flags) glibc
    // marks fread's result as one that must be used, and a (void) cast does not count as use.
    [[maybe_unused]] const std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
  }
  Decode(bytes, data);
}

bool WriteSaveFile(const SaveData& data, const char* path) {
  // A file the player made read-only stays as it is: the rename below would replace it anyway.
  const int probe = open(path, O_WRONLY | O_CLOEXEC);
  if (probe < 0 && errno != ENOENT) {
    ReportSaveFailure(path, "cannot open for writing");
    return false;
  }
  if (probe >= 0) {
    close(probe);
  }

  std::string temporary = DirectoryOf(path) + ".Savedata.dat.XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    ReportSaveFailure(path, "cannot create a file beside it");
    return false;
  }
  unsigned char bytes[kSaveFileBytes];
  Encode(data, bytes);
  const bool written =
      fchmod(fd, ModeForNewFile(path)) == 0 && WriteAll(fd, bytes, sizeof bytes) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temporary.c_str(), path) != 0) {
    // The old file is untouched. Play goes on: the progress is still in memory and the next
    // clear tries again.
    ReportSaveFailure(path, "write failed");
    unlink(temporary.c_str());
    return true;
  }
  const int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    (void)fsync(directory);
    close(directory);
  }
  return true;
}
