// Reading a whole file a player can hand the game (settings, stage packs) with a bound on its
// size, so that a FIFO or a device such as /dev/zero given as a file ends in a refusal, not in a
// read that never ends.
#pragma once

#include <cstddef>
#include <string>

// The file's bytes; false with errno set when it cannot be read, and EFBIG when it holds more
// than limit bytes.
bool ReadWholeFile(const std::string& path, size_t limit, std::string& text);

// The file's first limit bytes at most, for a record that keeps what it can of a file too large
// for it rather than nothing; cut says whether the file held more. False with errno set when it
// cannot be read.
bool ReadFileStart(const std::string& path, size_t limit, std::string& text, bool& cut);
