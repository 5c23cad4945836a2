// Moves written as letters, U D L R a step each, as solutions, replays and own best clears keep
// them, and the pushes such a string makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/position.h"

// The letter of a facing, '?' for none of the four.
char LetterOfFacing(int32_t facing);
// The facing of a letter, 0 for any other character.
int32_t FacingOfLetter(char letter);

// A push: the block's cell before it and the way it goes; the figure stands on the cell behind.
struct Push {
  int32_t col;
  int32_t row;
  int32_t facing;
};

// The pushes (and the pushes that make a pair vanish) of a move string played from `from`, in
// order. Nothing at all when a move is blocked or is not one of U D L R: a string that cannot be
// played has no pushes to reorder or show.
std::vector<Push> PushesOf(const Position& from, const std::string& moves);
