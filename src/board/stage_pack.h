// Stage packs: stages that are not built in, as plain UTF-8 text that players write and share.
// The format is described in docs/stage-format.md. This reads a pack's text into boards and says
// what is wrong with it, line and column; it reads no file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/cell.h"

constexpr int32_t kMaxPackStages = 20;

struct PackStage {
  std::string name;   // "" when the pack names none
  int32_t theme = 1;  // 1..4: the look and music of a built-in group
  Board board{};      // the playfield, every cell outside the pack's grid a wall
  int32_t startCol = 1;
  int32_t startRow = 1;
  int32_t blockTotal = 0;
  int32_t line = 0;  // where the stage starts in the text, for messages
};

struct StagePack {
  std::string title;
  std::string author;
  std::string description;
  std::vector<PackStage> stages;
};

struct PackProblem {
  int32_t line = 0;    // 1-based
  int32_t column = 0;  // 1-based, in characters
  std::string what;
  bool warning = false;  // a warning alone does not refuse the pack
};

struct PackReading {
  StagePack pack;
  std::vector<PackProblem> problems;
  // No error among the problems: the pack can be played.
  bool Accepted() const;
};

PackReading ReadStagePack(std::string_view text);

// Why a stage cannot be played, wherever it was read from: a pack's text or a share code.
struct StageFault {
  enum class Kind {
    NotABoard,  // a cell outside the legend, or a gap in the wall ring: never from a pack's text
    StartNotOnFloor,  // the figure's start is outside the playfield or not a floor cell
    NoBlocks,
    OddColour,  // a colour's blocks cannot all vanish in pairs
  };
  Kind kind = Kind::NoBlocks;
  // Where it shows: the start cell, or the odd colour's last block reading row by row.
  int32_t col = 0;
  int32_t row = 0;
  std::string what;  // in English, one line
};

// The rules every stage keeps to be played, in the order the loader tells them: the figure
// starts on a floor cell of the playfield, there is a block, and each colour has an even number
// of blocks. Empty when the stage can be played.
std::vector<StageFault> CheckStageRules(const Board& board, int32_t startCol, int32_t startRow);

// Built-in stage `stage` (1..20) as a pack holds a stage: no name, its group's theme, the figure at
// the top-left cell and every cell outside the playfield a wall.
PackStage BuiltInStage(int32_t stage);

// "FILE:LINE:COLUMN: error: WHAT" (or "warning:"), the form compilers use, so editors can jump to
// it.
std::string DescribeProblem(const std::string& file, const PackProblem& problem);

// The problems as DescribeProblem tells them, the first kMostProblemsTold of them and then one
// line that counts the rest, as compilers stop: a file that is no pack at all has a problem on
// nearly every line.
constexpr size_t kMostProblemsTold = 20;
std::vector<std::string> DescribeProblems(const std::string& file,
                                          const std::vector<PackProblem>& problems);
