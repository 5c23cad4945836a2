// The best known solutions of the stages, which the game ships as data: their counts (the par)
// and their moves (what the stage select screen plays back).
#pragma once

#include <cstdint>
#include <string>

#include "game/save_data.h"

// Fills bestKnown[stage] for every stage the file lists ("<stage> <moves> <kind> <move string>"
// a line) and leaves 0, unknown, for the rest. A missing or unreadable file knows nothing.
void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots],
                   const char* gamePath = "Data\\solutions.txt");
// The same, and moves[stage] the line's move string, when it is one of U, D, L and R as long as
// the count says; empty for the rest.
void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots], std::string (&moves)[kBestStepSlots],
                   const char* gamePath = "Data\\solutions.txt");
// The same, and fewest[stage] whether the line's kind is "optimal": the solver proved that no way
// is shorter than its count.
void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots], std::string (&moves)[kBestStepSlots],
                   bool (&fewest)[kBestStepSlots], const char* gamePath = "Data\\solutions.txt");
// The moves alone of a file of the same lines at a path as given (a pack's solutions file,
// beside it); none when it is not there.
void ReadKnownMoves(std::string (&moves)[kBestStepSlots], const std::string& path);
