// The settings file in a run of the game: a moved key acts, the window and sound settings reach
// the platform, the command line goes over the file, and without --settings the headless runner
// reads no file, even the developer's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "support/headless_session.h"

namespace fs = std::filesystem;

namespace {

// Compares the arguments in full, so a call with the same start but other values is not counted.
int Count(const SessionRun& run, const std::string& op, const std::string& args) {
  int count = 0;
  for (const TraceLine& line : run.Calls(op)) count += line.args == args ? 1 : 0;
  return count;
}

// Makes the parent folders first, since opening a stream creates none. The temporary stream closes
// at the end of the statement, so the text is complete before the game starts.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The stage's banner is drawn once per attempt: twice when the tap restarted it.
constexpr const char* kBanner = "160 210 Images\\stage1.png 1";

TEST(SettingsRun, AMovedRestartKeyRestartsAndTheOldOneNoLonger) {
  // A key list replaces the default, so R stops working with "A" but stays with "A R". Z is undo's
  // by default and free for restart only because the same file moves undo to U. The last row shows
  // that an empty section changes nothing.
  const struct {
    const char* keys;  // the [keys] lines
    const char* tapped;
    int banners;
  } cases[] = {
      {"restart = A\n", "A", 2},
      {"restart = A\n", "R", 1},
      {"restart = A R\n", "R", 2},
      {"undo = U\nrestart = Z\n", "Z", 2},
      {"", "R", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + "tapped " + c.tapped);
    HeadlessSession session;
    WriteFile(session.Dir() / "settings.ini", std::string("[keys]\n") + c.keys);
    std::vector<std::string> script = TitleThenEnter();
    for (const std::string& line : Tap(3000, c.tapped)) script.push_back(line);
    const SessionRun run = session.Run(script, "--settings settings.ini");
    EXPECT_EQ(run.exitStatus, 0);
    // A refused binding falls back to R, and the "A R" row would then still show two banners; the
    // empty stderr shows that the line was accepted.
    EXPECT_EQ(run.stderrText, "");
    EXPECT_EQ(Count(run, "BlitImage", kBanner), c.banners);
  }
}

// The key help names the keys the player has: moved actions by their new keys, the rest as ever.
TEST(SettingsRun, TheKeyHelpNamesTheMovedKeys) {
  HeadlessSession session(Assets::Real);
  WriteFile(session.Dir() / "settings.ini", "[keys]\nundo = U\nrestart = T\nwatch = Q\n");
  session.WriteSave(SaveWith(1, {{1, 90}}));
  std::vector<std::string> script = Tap(100, "Space");
  for (const std::string& line : Tap(800, "Enter")) script.push_back(line);
  // By 2500 the run has shown both the stage select and the play screen, so one trace holds the
  // help lines of both.
  script.push_back("2500 close");
  const SessionRun run = session.Run(script, "--settings settings.ini");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  // H and Esc were not moved and keep their names between the two moved keys.
  EXPECT_TRUE(run.Has("PrintText", "308 5 \"U:もどす H:ヒント T:やり直し Esc:選択\" 255,255,255"));
  bool selectLine = false;
  for (const TraceLine& line : run.Calls("PrintText")) {
    // Searched for as a part of the arguments, which leaves the line's position and colour free.
    // Both of its labels have to follow the one moved key.
    selectLine = selectLine || line.args.find("\"Q:最短手順を再生  Shift+Q:自分のベストを再生\"") !=
                                   std::string::npos;
  }
  EXPECT_TRUE(selectLine);
}

TEST(SettingsRun, OnlyWhatDiffersFromTheDefaultsReachesThePlatform) {
  const struct {
    const char* file;
    // UseWindowedMode is called even at the defaults, so it opens every list; a line that repeats
    // a default adds nothing. In the last row undo has two default keys and hint one, which gives
    // three BindKey calls, one of them with nothing after the equals sign.
    std::vector<std::string> calls;  // "op args" of every call the settings made
  } cases[] = {
      {"", {"UseWindowedMode 1"}},
      {"[window]\nscale = 1\nfullscreen = no\n[sound]\nmusic = 100\n", {"UseWindowedMode 1"}},
      {"[window]\nscale = 3\nfullscreen = yes\n", {"UseWindowedMode 0", "SetWindowScale 3"}},
      {"[sound]\nmusic = 40\n", {"UseWindowedMode 1", "SetVolumes 40 100"}},
      {"[keys]\nundo = U Delete\nhint = F1\n",
       {"UseWindowedMode 1", "BindKey 44 = 22 211", "BindKey 14 =", "BindKey 35 = 59"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    HeadlessSession session;
    WriteFile(session.Dir() / "settings.ini", c.file);
    const SessionRun run = session.Run({}, "--settings settings.ini --idle-ms 100");
    std::vector<std::string> calls;
    for (const TraceLine& line : run.trace) {
      // Keeps the calls in trace order, so the comparison covers their order as well. An op not
      // named here would go unnoticed.
      if (line.op == "UseWindowedMode" || line.op == "SetWindowScale" || line.op == "SetVolumes" ||
          line.op == "BindKey") {
        calls.push_back(line.op + " " + line.args);
      }
    }
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(SettingsRun, WithoutTheSettingsOptionTheRunnerReadsAndWritesNoFile) {
  HeadlessSession session;
  // The developer's own file, where the game would look for it, moves restart away from R.
  const fs::path config = session.Dir() / "config";
  WriteFile(config / "tessarind" / "settings.ini", "[keys]\nrestart = A\n[window]\nscale = 4\n");
  std::vector<std::string> script = TitleThenEnter();
  for (const std::string& line : Tap(3000, "R")) script.push_back(line);
  // XDG_CONFIG_HOME leads to the planted file and HOME to the session's folder, so the run can
  // neither pick up nor change the real user's settings.
  const SessionRun run = session.RunWrapped(script, "env XDG_CONFIG_HOME='" + config.string() +
                                                        "' HOME='" + session.Dir().string() + "'");
  EXPECT_EQ(Count(run, "BlitImage", kBanner), 2) << "R still restarts";
  EXPECT_TRUE(run.Calls("BindKey").empty());
  EXPECT_TRUE(run.Calls("SetWindowScale").empty());
  // With HOME set to the session's folder, this is where a settings file made on the fallback path
  // would appear.
  EXPECT_FALSE(fs::exists(session.Dir() / ".config"));
}

TEST(SettingsRun, AWrongLineIsToldOnStderrAndTheGameStillRuns) {
  HeadlessSession session;
  WriteFile(session.Dir() / "settings.ini", "[keys]\nrestart = Z\n[window]\nscale = 3\n");
  std::vector<std::string> script = TitleThenEnter();
  for (const std::string& line : Tap(3000, "R")) script.push_back(line);
  const SessionRun run = session.Run(script, "--settings settings.ini");
  EXPECT_EQ(run.exitStatus, 0);
  // Compared whole, so a second message would fail the test. Z clashes although the file never
  // mentions undo, because undo still holds it by default.
  EXPECT_EQ(run.stderrText,
            "tessarind: settings.ini:2: key Z is bound to undo already, on the play screen; using "
            "the default for restart: R\n");
  EXPECT_EQ(Count(run, "BlitImage", kBanner), 2) << "R restarts, as by default";
  EXPECT_TRUE(run.Has("SetWindowScale", "3")) << "the good lines still count";
}

// A settings file a crash left damaged, down to the three bytes "[", NUL, "]": the game starts,
// says which line it passed over, and plays. timeout ends a game that hangs in the reading.
TEST(SettingsRun, ADamagedFileNeitherHangsNorStopsTheGame) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL and what follows it; a string made from the plain literal would end
  // after "[".
  for (const std::string& text : {"[\0]"s, "[\0]\n"s, "[window]\n[\0]\nscale = 3\n"s}) {
    SCOPED_TRACE(testing::PrintToString(text));
    HeadlessSession session;
    WriteFile(session.Dir() / "settings.ini", text);
    std::vector<std::string> script = TitleThenEnter();
    for (const std::string& line : Tap(3000, "R")) script.push_back(line);
    const SessionRun run = session.RunWrapped(script, "timeout 60", "--settings settings.ini");
    ASSERT_EQ(run.exitStatus, 0) << "124 is a game still reading after 60 s";
    EXPECT_NE(run.stderrText.find("settings.ini:" + std::to_string(text[1] == 'w' ? 2 : 1) +
                                  ": holds a NUL byte or another control character; ignored"),
              std::string::npos)
        << run.stderrText;
    EXPECT_EQ(Count(run, "BlitImage", kBanner), 2) << "stage 1 played and restarted";
  }
}

TEST(SettingsRun, TheCommandLineGoesOverTheFileForOneRun) {
  HeadlessSession session;
  const fs::path file = session.Dir() / "settings.ini";
  const std::string text =
      "[game]\nlanguage = en\nadditions = classic\n[window]\nscale = 3\nfullscreen = yes\n";
  WriteFile(file, text);
  // The rows run from no option at all to options that contradict each other: with --windowed
  // followed by --fullscreen the later one wins.
  const struct {
    std::vector<std::string> args;
    Language language;
    int32_t scale;
    bool fullscreen;
  } cases[] = {
      {{}, Language::English, 3, true},
      {{"--lang", "ja"}, Language::Japanese, 3, true},
      {{"--scale=2", "--windowed"}, Language::English, 2, false},
      {{"--windowed", "--fullscreen", "--scale", "1"}, Language::English, 1, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {"tessarind", "--settings", file.string()};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The pointers are taken once words is complete, because a vector that grows moves its strings
    // and would leave them dangling.
    for (std::string& word : words) argv.push_back(word.data());
    const int argc = static_cast<int>(argv.size());
    ASSERT_EQ(SettingsOptionIn(argc, argv.data()), file.string());
    // The file's values have to be in place before the options are parsed, or they would overwrite
    // what the command line asked for.
    GameOptions options = OptionsFromSettingsFile(SettingsOptionIn(argc, argv.data()), false);
    for (int i = 1; i < argc; ++i) {
      const int used = ParseGameOption(argc, argv.data(), i, options);
      ASSERT_GT(used, 0) << words[i];
      // used is the number of words the option took. "--settings" at 1 takes two, so i becomes 2
      // and the loop goes on at 3; "--scale=2" takes one and leaves i alone.
      i += used - 1;
    }
    EXPECT_EQ(options.language, c.language);
    EXPECT_EQ(options.windowScale, c.scale);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    // No row sets this on the command line, so it shows that the options leave the file's other
    // values in place.
    EXPECT_TRUE(options.classic) << "from the file";
    EXPECT_EQ(options.settingsPath, file.string());
  }
  std::ifstream read(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}), text) << "the file is kept";
}

TEST(SettingsRun, ABadOptionValueIsRefusedWithItsReason) {
  const struct {
    std::vector<std::string> args;
    // The whole message is compared. For 2026-02-30 it names 28 days, as 2026 is no leap year.
    std::string reason;
  } cases[] = {
      {{"--scale", "5"}, "--scale takes a whole number from 1 to 4, not \"5\""},
      {{"--scale=x"}, "--scale takes a whole number from 1 to 4, not \"x\""},
      {{"--scale"}, "--scale needs a whole number from 1 to 4"},
      {{"--settings"}, "--settings needs a file"},
      {{"--settings="}, "--settings needs a file"},
      {{"--date", "2026-02-30"},
       "--date: the date \"2026-02-30\" does not exist: that month has 28 days"},
      {{"--date=18-12-2026"}, "--date: the date \"18-12-2026\" is not of the form YYYY-MM-DD"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {"tessarind"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // No null pointer closes this list, so only argc marks its end: with "--scale" alone argc is
    // 2, and index 1 is the last word.
    for (std::string& word : words) argv.push_back(word.data());
    GameOptions options;
    try {
      ParseGameOption(static_cast<int>(argv.size()), argv.data(), 1, options);
      // Reached only when the bad value was accepted without an exception.
      ADD_FAILURE() << c.reason;
    } catch (const std::invalid_argument& bad) {
      EXPECT_EQ(std::string(bad.what()), c.reason);
    }
  }
}

}  // namespace
