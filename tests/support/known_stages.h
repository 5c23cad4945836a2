// Every stage the tests know, to check that whatever writes a stage reads back as the same one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/stage_pack.h"

struct KnownStage {
  std::string label;  // "built-in 3", "first-lessons.txt 2"
  PackStage stage;
};

// The twenty built in, then the stages of every pack in packs/ and tests/packs that the loader
// accepts.
std::vector<KnownStage> KnownStages();

// The packs themselves, by file name, those the loader accepts.
std::vector<std::pair<std::string, StagePack>> KnownPacks();

// The same playfield (every cell outside it a wall in both), start, theme, name and block count.
testing::AssertionResult SameStage(const PackStage& expected, const PackStage& actual);
