// libFuzzer target: any text read as a stage pack. The reading ends, every problem names a line
// of the text, at most twenty problems and a count of the rest are told, and a pack it accepts is
// one the game can play: at most twenty stages, each inside a wall ring, the figure on a floor
// cell, blocks in pairs of each colour and the count of blocks right.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/cell.h"
#include "board/stage_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PackReading reading = ReadStagePack(text);
  int32_t lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  for (const PackProblem& problem : reading.problems) {
    if (problem.line < 1 || problem.line > lines || problem.column < 1) std::abort();
  }
  if (DescribeProblems("pack.txt", reading.problems).size() > kMostProblemsTold + 1) std::abort();
  if (!reading.Accepted()) return 0;

  const StagePack& pack = reading.pack;
  if (pack.stages.empty() || pack.stages.size() > static_cast<size_t>(kMaxPackStages)) {
    std::abort();
  }
  for (const PackStage& stage : pack.stages) {
    if (stage.theme < 1 || stage.theme > 4) std::abort();
    int32_t counts[Black + 1] = {};
    for (int32_t col = kFirstPlayCol - 1; col <= kLastPlayCol + 1; ++col) {
      for (int32_t row = kFirstPlayRow - 1; row <= kLastPlayRow + 1; ++row) {
        const int32_t cell = stage.board.cell[col][row];
        if (cell < Empty || cell > Black) std::abort();
        const bool ring =
            col < kFirstPlayCol || col > kLastPlayCol || row < kFirstPlayRow || row > kLastPlayRow;
        if (ring && cell != Wall) std::abort();
        ++counts[cell];
      }
    }
    if (stage.startCol < kFirstPlayCol || stage.startCol > kLastPlayCol ||
        stage.startRow < kFirstPlayRow || stage.startRow > kLastPlayRow ||
        stage.board.cell[stage.startCol][stage.startRow] != Empty) {
      std::abort();
    }
    int32_t blocks = 0;
    for (int32_t colour = Red; colour <= Black; ++colour) {
      if (counts[colour] % 2 != 0) std::abort();
      blocks += counts[colour];
    }
    if (blocks == 0 || blocks != stage.blockTotal) std::abort();
  }
  return 0;
}
