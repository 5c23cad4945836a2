// The verdict search as two messages of bytes, for the page, where it runs in a worker of its own
// (a second program with no memory shared): the question, a stage and a budget, and the answer.
// Both ends are built from the same sources by the same compiler, so the records go as they are;
// a reader checks that the bytes have the shape of a message and that what they say is in range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/verdict_work.h"

// The longest reason an answer may carry: the solver's are one short sentence.
constexpr int32_t kMostReasonBytes = 400;

std::vector<uint8_t> EncodeVerdictQuestion(const VerdictQuestion& question);
// Nothing for bytes of another size than a question's.
std::optional<VerdictQuestion> DecodeVerdictQuestion(const uint8_t* data, size_t size);

std::vector<uint8_t> EncodeVerdictAnswer(const VerdictAnswer& answer);
// Nothing for bytes that are no answer: too short, lengths that do not add up to the size, a
// finding the game does not know, moves where there are none (or none where there must be), a
// block off the playfield, or a reason too long.
std::optional<VerdictAnswer> DecodeVerdictAnswer(const uint8_t* data, size_t size);
