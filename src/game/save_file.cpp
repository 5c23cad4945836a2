// The record is 31 little-endian signed 32-bit integers with nothing around them. It is written
// whole by ReplaceFileWhole, so a crash, a kill or a full disk in the middle of a save can never
// leave a short or empty file behind.
#include "game/save_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/safe_write.h"

namespace {

constexpr int32_t kFieldCount = kSaveFileBytes / 4;

// The record's fields in order, as one array the record is copied to and from whole: a field's
// address reaches that field alone, never the ones after it.
using Fields = int32_t[kFieldCount];
static_assert(sizeof(Fields) == sizeof(SaveData), "the record is its fields and nothing else");

void Decode(const unsigned char* bytes, SaveData& data) {
  Fields fields;
  for (int32_t i = 0; i < kFieldCount; ++i) {
    const unsigned char* b = bytes + 4 * i;
    const uint32_t raw =
        uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    fields[i] = static_cast<int32_t>(raw);
  }
  std::memcpy(&data, fields, sizeof data);
}

void Encode(const SaveData& data, unsigned char* bytes) {
  Fields fields;
  std::memcpy(fields, &data, sizeof fields);
  for (int32_t i = 0; i < kFieldCount; ++i) {
    const auto raw = static_cast<uint32_t>(fields[i]);
    for (int32_t k = 0; k < 4; ++k) {
      bytes[4 * i + k] = static_cast<unsigned char>(raw >> (8 * k));
    }
  }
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
  unsigned char bytes[kSaveFileBytes];
  Encode(data, bytes);
  // A failed write leaves the old file untouched and play goes on: the progress is still in
  // memory and the next clear tries again. Only a file that cannot be written at all ends it.
  return ReplaceFileWhole(path, bytes, sizeof bytes, "progress") != ReplaceResult::Refused;
}
