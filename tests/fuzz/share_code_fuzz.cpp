// libFuzzer target: any bytes read as a share code, and read again sealed as a code: the bytes
// between where a code's head and checksum stand, under a right version, length and checksum, so
// that the stage's bits are fuzzed too and not only the checksum that guards them. A refusal is
// one line in English; a stage read is one the game can play (playable_stage.h), and its own
// code, written anew, reads back as the same stage.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/crc32.h"
#include "board/position.h"
#include "board/share_code.h"
#include "playable_stage.h"

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

std::string Digits(uint32_t value, size_t count) {
  std::string digits(count, '0');
  for (size_t i = count; i > 0; --i, value >>= 5) digits[i - 1] = kAlphabet[value & 31u];
  return digits;
}

std::string Sealed(std::string_view bytes) {
  if (bytes.size() >= 10) bytes = bytes.substr(3, bytes.size() - 10);
  if (bytes.size() > kMaxShareCodeLength - 10) bytes = bytes.substr(0, kMaxShareCodeLength - 10);
  std::string code = "1" + Digits(static_cast<uint32_t>(bytes.size() + 10), 2);
  for (const char byte : bytes) {
    const size_t digit = kAlphabet.find(byte);
    code += kAlphabet[digit != std::string_view::npos ? digit : static_cast<uint8_t>(byte) % 32];
  }
  return code + Digits(Crc32(code), 7);
}

void Check(std::string_view text) {
  const ShareCodeReading reading = ReadShareCode(text);
  if (!reading.Read()) {
    if (reading.what.empty() || reading.what.find('\n') != std::string::npos) std::abort();
    return;
  }
  if (!reading.what.empty() || !PlayableStage(reading.stage)) std::abort();

  const ShareCodeWriting writing = WriteShareCode(reading.stage);
  if (writing.problem != ShareCodeProblem::None || writing.code.size() > kMaxShareCodeLength) {
    std::abort();
  }
  const ShareCodeReading again = ReadShareCode(writing.code);
  const PackStage& before = reading.stage;
  const PackStage& after = again.stage;
  if (!again.Read() || !SameBoard(before.board, after.board) || before.startCol != after.startCol ||
      before.startRow != after.startRow || before.theme != after.theme ||
      before.name != after.name || before.blockTotal != after.blockTotal) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text);
  Check(Sealed(text));
  return 0;
}
