// Scratch folders for tests, under $TMPDIR (or /tmp).
#pragma once

#include <filesystem>
#include <string>

// A new, empty folder named prefix plus six random characters; throws when none can be made.
std::filesystem::path MakeTempDir(const std::string& prefix);
