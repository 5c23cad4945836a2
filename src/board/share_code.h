// Share codes: one stage as a short line of digits and capital letters, to paste into a chat or a
// URL, that the game reads back as the same stage: its playfield, the figure's start, its theme
// and its name. The format is described in docs/stage-format.md ("Share codes"). Pure: no file,
// no screen; a screen words a refusal in its own language from the problem's kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/stage_pack.h"

// The version written into every code; a reader reads this one and every earlier one.
constexpr int32_t kShareCodeVersion = 1;
// The longest code there is, a stage of blocks alone with the longest name, fits well within it.
constexpr size_t kMaxShareCodeLength = 400;
// A name longer than this in bytes of UTF-8 has no code.
constexpr size_t kMaxShareNameBytes = 64;

enum class ShareCodeProblem {
  None,
  Empty,            // nothing but blanks
  TooLong,          // longer than kMaxShareCodeLength: no code at all
  BadCharacter,     // a character outside the code's alphabet
  UnknownVersion,   // made by a newer game, or no version at all
  Truncated,        // fewer characters than the code says it has
  ExtraCharacters,  // more characters than the code says it has
  BadChecksum,      // a character mistyped
  Damaged,          // the checksum holds, yet no stage can be read from it
  BadName,          // a name that is too long or no single line of UTF-8 text
  Unplayable,       // a stage the pack loader would refuse, or a theme outside 1..4
};

struct ShareCodeReading {
  ShareCodeProblem problem = ShareCodeProblem::None;
  std::string what;  // the problem in English, one line; empty when the code was read
  PackStage stage;   // the stage, when problem is None
  bool Read() const { return problem == ShareCodeProblem::None; }
};

// Reads a code from any bytes, blanks around it left out. A stage it gives is playable, as the pack
// loader would accept it, with its blockTotal set and every cell outside the playfield a wall.
ShareCodeReading ReadShareCode(std::string_view text);

struct ShareCodeWriting {
  ShareCodeProblem problem = ShareCodeProblem::None;  // None, BadName or Unplayable
  std::string what;  // the problem in English, one line; empty when written
  std::string code;  // the code, when problem is None
};

// The code of a stage. Blanks at either end of its name are left out, as a pack's "name:" line
// drops them; the cells outside the playfield are not read.
ShareCodeWriting WriteShareCode(const PackStage& stage);
