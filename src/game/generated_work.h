// Making a generated stage away from the passes: the generator (generator/generator.h) as
// background work (platform.h), so that a band's next stage is made while the player plays the
// one before it. The question is the generator's seed and band; the answer the stage as its share
// code, with the solution the generator found and the band it rated. Both go as bytes, as the
// page runs the work in the worker program generator_worker.js.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/stage_pack.h"

struct GeneratedQuestion {
  uint64_t seed = 0;
  int32_t band = 1;  // 1..5
};

struct GeneratedStage {
  PackStage stage;    // playable, as the pack loader would accept it
  std::string moves;  // a way that clears it
  int32_t band = 1;   // as the rating put it
  bool fewest = false;  // the solver proved no way is shorter
};

// The stage of the question, made on the caller's thread; nothing when the generator gave up.
std::optional<GeneratedStage> MakeGeneratedStage(const GeneratedQuestion& question,
                                                 const std::atomic<bool>* cancel = nullptr);

std::vector<uint8_t> EncodeGeneratedQuestion(const GeneratedQuestion& question);
std::optional<GeneratedQuestion> DecodeGeneratedQuestion(const uint8_t* data, size_t size);
// No bytes for no stage.
std::vector<uint8_t> EncodeGeneratedAnswer(const std::optional<GeneratedStage>& made);
// Nothing for bytes of the wrong shape, a code that is no stage, or moves that are not U, D, L, R.
std::optional<GeneratedStage> DecodeGeneratedAnswer(const uint8_t* data, size_t size);

// The work itself: a question's bytes in, its answer's bytes out.
std::vector<uint8_t> GeneratedWork(const std::vector<uint8_t>& question,
                                   const std::atomic<bool>& cancel);
