// The best known count of every stage, from the stored solutions the game ships as data.
#pragma once

#include <cstdint>

#include "game/save_data.h"

// Fills bestKnown[stage] for every stage the file lists ("<stage> <moves> <kind> <move string>"
// a line) and leaves 0, unknown, for the rest. A missing or unreadable file knows nothing.
void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots],
                   const char* gamePath = "Data\\solutions.txt");
