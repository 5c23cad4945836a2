// A stage pack played in the game: read from its file before any window opens, and its progress
// kept in a record of its own beside the built-in one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "board/stage_pack.h"

struct PackFile {
  std::shared_ptr<const StagePack> pack;  // null when the pack is refused or cannot be read
  // Its problems, "FILE:LINE:COLUMN: error: ...", the first twenty and a count of the rest.
  std::vector<std::string> messages;
  // Where its progress is kept, relative to the game's folder: packs/<file name>.dat, a record
  // laid out as Savedata.dat is.
  std::string savePath;
  // The solver's <name>.solutions.txt beside it ("<stage> <moves> <kind> <move string>" a line),
  // whose moves the hint follows; the file may well not be there.
  std::string solutionsPath;
};

// A pack of twenty full stages is a few kilobytes; a file of this size is no pack.
constexpr size_t kLargestPackFile = size_t{16} << 20;

PackFile ReadPackFile(const std::string& path);

// The solutions file beside a pack, where the game reads it and the editor writes it: "x.txt" has
// "x.solutions.txt", and so has "x.pack" (its last ending gives way).
std::string SolutionsPathOf(const std::string& packPath);

// The packs offered on the stage select screen: every *.txt in the player's own packs/ folder and
// in Data/packs/ (those that ship with the game), but the solver's *.solutions.txt beside them,
// in order of file name. A refused pack is left out, its problems printed to stderr.
std::vector<PackFile> FindPacks();

// Makes the folder a pack's progress goes in, if need be; false when it cannot be made.
bool MakePackSaveFolder(const std::string& savePath);
