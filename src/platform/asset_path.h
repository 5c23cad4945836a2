// Finds the file an asset path names: "sounds\se_pc03.mp3" is Sounds/se_pc03.mp3.
#pragma once

#include <string>

// Splits the path at backslashes (and slashes) and matches each part against the directory
// entries without regard to ASCII letter case, preferring an exact match. Returns the path of the
// file relative to the same base, or an empty string when nothing matches.
std::string ResolveAssetPath(const std::string& gamePath, const std::string& base = ".");
