// The hint's search as two messages of bytes, for the page, where the search runs in a worker of
// its own (a second program with no memory shared): the question, a position and a budget, and
// the answer. Both ends are built from the same sources by the same compiler, so the records go
// as they are; a reader checks only that the bytes have the shape of a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/cell.h"
#include "game/hint_work.h"

std::vector<uint8_t> EncodeHintQuestion(const HintQuestion& question);
// Nothing for bytes that are no question: too short, a count of letters that does not match what
// follows, or a letter that is neither a move (U, D, L, R) nor the space between two solutions.
// A figure off the playfield reads, and is refused where it is used.
std::optional<HintQuestion> DecodeHintQuestion(const uint8_t* data, size_t size);

std::vector<uint8_t> EncodeHintAnswer(const HintAnswer& answer);
// Nothing for bytes that are no answer: too short, a length that does not match its pushes, or
// a verdict the game does not know.
std::optional<HintAnswer> DecodeHintAnswer(const uint8_t* data, size_t size);
