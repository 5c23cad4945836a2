// "Bestmoves.txt", beside the save file: the moves of the player's shortest clear of each stage,
// one line "<stage> <moves>" a stage, so that the stage select screen can play them back. The
// save file's record stays as it always was; this file only adds to it.
#pragma once

#include <cstdint>
#include <string>

#include "game/save_data.h"

constexpr const char* kOwnBestPath = "Bestmoves.txt";

// Fills moves[stage] for every stage the file lists and leaves the rest empty. A missing or
// unreadable file, and any line that is not a stage 1..20 with a string of U, D, L and R, give
// nothing: a damaged file costs the player a replay, never a crash.
void ReadOwnBest(std::string (&moves)[kBestStepSlots], const char* path = kOwnBestPath);

// Keeps moves as the stage's own best when the stage has none yet or moves is shorter. Returns
// whether it did; the file is then written anew with every stage's line, with the care the save
// file gets, and a failed write leaves the old file (and play) as it was.
bool KeepOwnBest(std::string (&moves)[kBestStepSlots], int32_t stage, const std::string& attempt,
                 const char* path = kOwnBestPath);
