/*
 * Serves numbered stages from one of two sources, chosen once by a factory. An empty pack_ means
 * the built-in stages; a filled one holds a pack file's stages or the single stage of a share
 * code. The accessors branch on that and count stages from 1, so stage 1 is stages[0].
 */
#include "stage_source.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "board/share_code.h"
#include "board/stage_layouts.h"
#include "solver/board_text.h"

StageSource StageSource::BuiltIn() { return StageSource(); }

std::optional<StageSource> StageSource::FromPack(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A failed open leaves file in a failed state, which shows here. An empty file does not:
  // inserting nothing sets the fail bit on text, so the pack reader gets an empty string.
  if (!file) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return std::nullopt;
  }
  const PackReading reading = ReadStagePack(text.str());
  // Printed before the acceptance check, so problems in an accepted pack are reported too.
  for (const std::string& line : DescribeProblems(path, reading.problems)) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (!reading.Accepted()) {
    return std::nullopt;
  }
  StageSource source;
  source.pack_ = reading.pack;
  return source;
}

std::optional<StageSource> StageSource::FromShareCode(const std::string& code) {
  ShareCodeReading reading = ReadShareCode(code);
  if (!reading.Read()) {
    std::fprintf(stderr, "tessarind-solve: %s\n", reading.what.c_str());
    return std::nullopt;
  }
  StageSource source;
  // pack_ must hold a value before its stages can be reached.
  source.pack_ = StagePack{};
  source.pack_->stages.push_back(std::move(reading.stage));
  return source;
}

int32_t StageSource::Count() const {
  return pack_ ? static_cast<int32_t>(pack_->stages.size()) : kStageCount;
}

Position StageSource::Start(int32_t stage) const {
  if (!pack_) {
    return {solver::StageBoard(stage), solver::kStartCol, solver::kStartRow};
  }
  const PackStage& packed = pack_->stages[static_cast<size_t>(stage - 1)];
  return {packed.board, packed.startCol, packed.startRow};
}

PackStage StageSource::Stage(int32_t stage) const {
  return pack_ ? pack_->stages[static_cast<size_t>(stage - 1)] : BuiltInStage(stage);
}

std::string StageSource::Label(int32_t stage) const {
  std::string label = "stage " + std::to_string(stage);
  if (pack_ && !pack_->stages[static_cast<size_t>(stage - 1)].name.empty()) {
    label += " (" + pack_->stages[static_cast<size_t>(stage - 1)].name + ")";
  }
  return label;
}
