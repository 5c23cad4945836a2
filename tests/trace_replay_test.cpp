// Stored sessions replayed through the headless runner: each script's trace must equal, line for
// line, the one stored beside it, so a change that moves, drops or alters a platform call shows
// at once. On a mismatch the actual trace is written beside the stored one as NAME.actual.trace;
// after a change meant to alter the calls, tests/traces/regenerate.sh writes them anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_session.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTraceDir = fs::path(TESSARIND_SOURCE_DIR) / "tests" / "traces";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Gunzipped(const fs::path& path) {
  std::string text;
  std::FILE* pipe = popen(("gzip -dc '" + path.string() + "'").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class StoredTrace : public testing::TestWithParam<const char*> {};

TEST_P(StoredTrace, IsWhatTheScriptGivesToday) {
  const std::string name = GetParam();
  HeadlessSession session(Assets::Real);
  if (fs::exists(kTraceDir / (name + ".save"))) {
    const std::string save = ReadFile(kTraceDir / (name + ".save"));
    session.WriteSaveBytes({save.begin(), save.end()});
  }
  const SessionRun run = session.Run(Lines(ReadFile(kTraceDir / (name + ".script"))));
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  const std::string actual = ReadFile(session.Dir() / "trace.txt");
  const std::string stored = Gunzipped(kTraceDir / (name + ".trace.gz"));
  ASSERT_FALSE(stored.empty()) << "no stored trace for " << name;
  if (actual == stored) return;

  const fs::path written = kTraceDir / (name + ".actual.trace");
  std::ofstream(written, std::ios::binary) << actual;
  const std::vector<std::string> want = Lines(stored);
  const std::vector<std::string> got = Lines(actual);
  size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  ADD_FAILURE() << name << ": the traces part at line " << line + 1
                << "\n  stored: " << (line < want.size() ? want[line] : "(end)")
                << "\n  actual: " << (line < got.size() ? got[line] : "(end)")
                << "\n  the whole actual trace: " << written.string();
}

INSTANTIATE_TEST_SUITE_P(Sessions, StoredTrace,
                         testing::Values("title_select_quit", "play_push_vanish_restart",
                                         "held_keys_at_close", "stage1_clear_new_best"),
                         [](const testing::TestParamInfo<const char*>& p) { return p.param; });

}  // namespace
