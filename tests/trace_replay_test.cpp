// Stored sessions replayed through the headless runner: each script's trace in the classic game
// must equal, line for line, the one stored beside it, so a change that moves, drops or alters a
// platform call shows at once; with the additions on, the same script may only gain drawing calls
// and reads of the new keys, and draw the clear panel's prompt lower. On a mismatch the actual
// trace is written beside the stored one as NAME.actual.trace; after a change meant to alter the
// calls, tests/traces/regenerate.sh writes them anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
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

// The stored script NAME run from its stored save file, if it has one; its trace is in the
// session's folder as trace.txt.
SessionRun ReplayStored(const HeadlessSession& session, const std::string& name,
                        const std::string& extraArgs) {
  if (fs::exists(kTraceDir / (name + ".save"))) {
    const std::string save = ReadFile(kTraceDir / (name + ".save"));
    session.WriteSaveBytes({save.begin(), save.end()});
  }
  return session.Run(Lines(ReadFile(kTraceDir / (name + ".script"))), extraArgs);
}

class StoredTrace : public testing::TestWithParam<const char*> {};

TEST_P(StoredTrace, IsWhatTheScriptGivesToday) {
  const std::string name = GetParam();
  HeadlessSession session(Assets::Real);
  const SessionRun run = ReplayStored(session, name, "--classic");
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

// What the additions may add to a run in which no new key is pressed. The stored scripts never
// move the pointer, so a screen of the additions that looks at it finds it away and released.
bool IsAddedDrawingOrNewKeyRead(const std::string& line) {
  const std::string call = line.substr(line.find(' ') + 1);
  for (const char* allowed :
       {"BlitImage ", "PrintText ", "PrintFormatted ", "IsKeyDown 44 = 0", "IsKeyDown 14 = 0",
        "IsKeyDown 21 = 0", "IsKeyDown 35 = 0", "IsKeyDown 17 = 0", "IsKeyDown 38 = 0",
        "IsKeyDown 15 = 0", "IsKeyDown 18 = 0", "ReadPointer = none 0 0"}) {
    if (call.rfind(allowed, 0) == 0) return true;
  }
  return false;
}

// The one call of the classic run that the additions draw elsewhere: the clear panel's prompt,
// which goes under their lines there. The same text at the same time and column, on another row.
bool IsPromptMovedUnderTheAdditions(const std::string& added, const std::string& classic) {
  static const std::regex prompt(R"(^(\S+ PrintText 260) \d+ ("Press Any Key" .*)$)");
  if (classic.find("\"Press Any Key\"") == std::string::npos) {
    return false;  // most lines: no need to read them closer
  }
  std::smatch a;
  std::smatch c;
  return std::regex_match(added, a, prompt) && std::regex_match(classic, c, prompt) &&
         a[1] == c[1] && a[2] == c[2];
}

// With the additions on and no new key pressed, every call of the classic run is made as it was,
// at its time and in its order (the clear panel's prompt perhaps on a lower row), and every other
// call only draws or reads a new key.
TEST_P(StoredTrace, WithTheAdditionsOnlyGainsDrawingAndNewKeyReads) {
  const std::string name = GetParam();
  HeadlessSession session(Assets::Real);
  const SessionRun run = ReplayStored(session, name, "");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<std::string> classic = Lines(Gunzipped(kTraceDir / (name + ".trace.gz")));
  const std::vector<std::string> added = Lines(ReadFile(session.Dir() / "trace.txt"));
  ASSERT_FALSE(classic.empty());
  size_t next = 0;
  size_t extra = 0;
  for (size_t i = 0; i < added.size(); ++i) {
    if (next < classic.size() &&
        (added[i] == classic[next] || IsPromptMovedUnderTheAdditions(added[i], classic[next]))) {
      ++next;
    } else {
      ASSERT_TRUE(IsAddedDrawingOrNewKeyRead(added[i]))
          << name << " line " << i + 1 << " is neither the classic run's next call ("
          << (next < classic.size() ? classic[next] : "(end)") << ") nor an added drawing call "
          << "or read of a new key: " << added[i];
      ++extra;
    }
  }
  EXPECT_EQ(next, classic.size()) << "the classic run's calls from line " << next + 1
                                  << " on are missing";
  // R is read on the play screen alone, where the additions draw at least their key help.
  const bool played = std::any_of(classic.begin(), classic.end(), [](const std::string& line) {
    return line.find(" IsKeyDown 19 = ") != std::string::npos;
  });
  if (played) {
    EXPECT_GT(extra, 0U);
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, StoredTrace,
                         testing::Values("title_select_quit", "play_push_vanish_restart",
                                         "held_keys_at_close", "stage1_clear_new_best"),
                         [](const testing::TestParamInfo<const char*>& p) { return p.param; });

}  // namespace
