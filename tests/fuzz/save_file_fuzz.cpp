// libFuzzer target: any file read as "Savedata.dat" is taken without a crash, and the record it
// gives is written back byte for byte: the first 124 bytes of the file, zero-padded.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/save_file.h"

namespace {

// Under $TMPDIR (or /tmp); scripts/test.sh points it at a tmpfs, so that the save's fsync costs
// nothing over a hundred thousand runs.
std::string ScratchPath(const char* name) {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string base = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  return base + "/tessarind-fuzz-" + std::to_string(getpid()) + "-" + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string input = ScratchPath("in.dat");
  static const std::string output = ScratchPath("out.dat");
  if (std::FILE* file = std::fopen(input.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  SaveData record;
  std::memset(&record, 0xA5, sizeof record);
  ReadSaveFile(record, input.c_str());
  if (!WriteSaveFile(record, output.c_str())) std::abort();

  unsigned char expected[kSaveFileBytes] = {};
  std::memcpy(expected, data, size < sizeof expected ? size : sizeof expected);
  unsigned char written[kSaveFileBytes + 1] = {};
  size_t got = 0;
  if (std::FILE* file = std::fopen(output.c_str(), "rb")) {
    got = std::fread(written, 1, sizeof written, file);
    std::fclose(file);
  }
  if (got != kSaveFileBytes || std::memcmp(written, expected, kSaveFileBytes) != 0) std::abort();
  std::remove(input.c_str());
  std::remove(output.c_str());
  return 0;
}
