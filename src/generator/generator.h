// Stages made from a seed: a walled room, pairs of blocks, a figure, each kept only when the
// solver clears it within a budget of positions and the rating puts it in the asked band. The
// same seed and choices give the same stage on every machine and in the browser: the generator's
// own random numbers (generator/random.h), the solver on one worker with a budget in positions.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "board/stage_pack.h"
#include "generator/rating.h"
#include "generator/stage_checks.h"
#include "solver/solver.h"

namespace generator {

struct Choices {
  uint64_t seed = 0;
  int32_t band = 3;     // 1..kBandCount, or 0 for any band (the shape of band 1)
  int32_t pairs = 0;    // pairs of blocks; 0: the band's own
  int32_t colours = 0;  // 1..7, at most the pairs; 0: the band's own
  int32_t width =
      0;  // the room: width x height cells (made at the top-left, then centred), every cell
  int32_t height = 0;  // outside it wall; 0: the band's own
  // The solver's budget per try, in positions expanded (all its phases together).
  int64_t solveNodes = 20000;
  int32_t maxTries = 3000;  // rooms tried before giving up
  // Walls the floor a solution never touches, where the room then keeps every rule.
  bool tidy = true;
  // Set by another thread when the stage is no longer wanted: MakeStage then ends soon after,
  // with no stage. Never part of what decides the stage.
  const std::atomic<bool>* cancel = nullptr;
};

// The band's own pairs, colours and room where a choice is 0.
Choices WithBandDefaults(Choices choices);

// Why the choices cannot make a stage ("" when they can), one line in English: a band outside
// 1..5, a room outside 4x4..18x13, more pairs than the room takes, colours outside 1..7 or more
// than the pairs.
std::string CheckChoices(const Choices& choices);

struct Made {
  bool made = false;
  std::string why;  // when not made, one line
  PackStage stage;  // name "" and theme 1..4; the room in the playfield's middle
  std::string moves;
  solver::Verdict verdict = solver::Verdict::NotFound;  // Optimal: the moves are the fewest
  Rating rating;
  int32_t tries = 0;
  std::array<int32_t, kRejectionKinds> rejected{};  // tries rejected, by Rejection
};

// One stage from the choices (checked by CheckChoices first: bad ones come back not made).
Made MakeStage(const Choices& choices);

// Moves the room (every cell that is not wall) and the figure to the middle of the playfield, as
// a player expects a small stage to stand; the moves that clear it are the same.
void CentreOnPlayfield(PackStage& stage);

// The seed of the stage number `index` (0-based) of a run of several from one seed.
uint64_t StageSeed(uint64_t seed, int32_t index);

// The solver's options the generator uses: one worker, no time limit, `nodes` positions.
solver::SolveOptions GeneratorSolveOptions(int64_t nodes);

}  // namespace generator
