// libFuzzer target: any text read as a stage pack. The reading ends, every problem names a line
// of the text, at most twenty problems and a count of the rest are told, and a pack it accepts is
// one the game can play (playable_stage.h), at most twenty stages, and written out by the pack
// writer reads back as the same pack.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/pack_writer.h"
#include "board/position.h"
#include "board/stage_pack.h"
#include "playable_stage.h"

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
    if (!PlayableStage(stage)) std::abort();
  }

  const PackReading again = ReadStagePack(WriteStagePack(pack));
  if (!again.problems.empty() || again.pack.title != pack.title ||
      again.pack.author != pack.author || again.pack.description != pack.description ||
      again.pack.stages.size() != pack.stages.size()) {
    std::abort();
  }
  for (size_t i = 0; i < pack.stages.size(); ++i) {
    const PackStage& before = pack.stages[i];
    const PackStage& after = again.pack.stages[i];
    if (!SameBoard(before.board, after.board) || before.startCol != after.startCol ||
        before.startRow != after.startRow || before.theme != after.theme ||
        before.name != after.name || before.blockTotal != after.blockTotal) {
      std::abort();
    }
  }
  return 0;
}
