// Asset paths come from the game's own catalogue, written with Windows separators and letter case
// that need not match the files on disk.
#include "platform/asset_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The entry of directory whose name is part, exactly or else ignoring case; empty when none is.
std::string FindEntry(const fs::path& directory, const std::string& part) {
  std::error_code error;
  if (fs::exists(directory / part, error)) {
    return part;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (SameIgnoringCase(name, part)) {
      return name;
    }
  }
  return {};
}

}  // namespace

std::string ResolveAssetPath(const std::string& gamePath, const std::string& base) {
  fs::path resolved = base;
  std::string part;
  const std::string path = gamePath + '\\';
  for (const char c : path) {
    if (c != '\\' && c != '/') {
      part += c;
      continue;
    }
    if (part.empty() || part == ".") {
      part.clear();
      continue;
    }
    const std::string entry = FindEntry(resolved, part);
    if (entry.empty()) {
      return {};
    }
    resolved /= entry;
    part.clear();
  }
  std::error_code error;
  if (!fs::is_regular_file(resolved, error)) {
    return {};
  }
  return resolved.lexically_normal().string();
}
