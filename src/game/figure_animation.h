// How the figure is drawn between cells and steps: a move slides it one cell over four steps of
// 40 ms, and its walk cycles through four frames, ten passes each.
#pragma once

#include <cstdint>

#include "board/cell.h"

constexpr int32_t kFirstWalkPhase = 10;
constexpr int32_t kLastWalkPhase = 49;
constexpr int32_t kSlideSteps = 4;
constexpr int32_t kSlidePixelsPerStep = kCellPixels / kSlideSteps;
constexpr int32_t kSlideStepMs = 40;

// How the figure is drawn between cells: a move slides it over four steps, and its walk cycles.
struct FigureAnimation {
  int32_t spriteX = 0;
  int32_t spriteY = 0;
  int32_t slideDX = 0;
  int32_t slideDY = 0;
  // Slide steps still to run; the play screen reads no arrow key until they are done.
  int32_t slideStepsLeft = 0;
  int32_t walkPhase = 0;
};

// The walk's next phase, from the last back to the first.
inline void AdvanceWalk(FigureAnimation& figure) {
  figure.walkPhase = figure.walkPhase >= kLastWalkPhase ? kFirstWalkPhase : figure.walkPhase + 1;
}
