// libFuzzer target: any file read as the settings file. The reading ends (libFuzzer's -timeout
// catches one that does not), every setting it gives is in its range, at most twenty wrong lines
// and a count of the rest are told, each naming the file, and the page's INI reader reads the
// lines exactly as Debian's inih does.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/ini_lines.h"
#include "game/settings.h"

// The same line reading built against the page's INI reader (see the fuzz build in CMakeLists).
IniLines WebReadIniLines(const std::string& text);

namespace {

std::string ScratchPath() {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string base = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  return base + "/tessarind-fuzz-" + std::to_string(getpid()) + "-settings.ini";
}

bool SameLines(const IniLines& a, const IniLines& b) {
  if (a.entries.size() != b.entries.size()) return false;
  for (size_t i = 0; i < a.entries.size(); ++i) {
    const IniEntry& x = a.entries[i];
    const IniEntry& y = b.entries[i];
    if (x.line != y.line || x.section != y.section || x.name != y.name || x.value != y.value) {
      return false;
    }
  }
  return a.malformed == b.malformed && a.continued == b.continued && a.tooLong == b.tooLong &&
         a.controlCharacters == b.controlCharacters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!SameLines(ReadIniLines(text), WebReadIniLines(text))) std::abort();

  static const std::string path = ScratchPath();
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  std::vector<std::string> warnings;
  const Settings settings = ReadSettings(path, false, warnings);
  if (warnings.size() > 21) std::abort();
  for (const std::string& warning : warnings) {
    if (warning.rfind("tessarind: " + path + ":", 0) != 0) std::abort();
  }
  if (settings.scale < 1 || settings.scale > kLargestScale) std::abort();
  if (settings.musicVolume < 0 || settings.musicVolume > kFullVolume) std::abort();
  if (settings.effectsVolume < 0 || settings.effectsVolume > kFullVolume) std::abort();
  std::remove(path.c_str());
  return 0;
}
