// mkdtemp under the folder the environment names for temporary files.
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

std::filesystem::path MakeTempDir(const std::string& prefix) {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::filesystem::path base = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder like " + pattern);
  }
  return pattern;
}
