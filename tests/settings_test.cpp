// The settings file: what each wrong line is told and what it falls back to, the file made on
// the first start, and the language kept in it with the player's own lines.
#include "game/settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest makes a new object for each test, so each one starts with an empty folder of its own
// and no settings file. Put, Get and Read all go through path_, and a test that sets path_ to
// another place moves all three with it.
class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("tessarind-settings");
    path_ = (dir_ / "settings.ini").string();
  }
  void TearDown() override {
    // Some tests change the folder's mode. The owner's rights are put back first, because removing
    // the files needs them.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // Binary mode keeps line ends, byte order marks and control bytes exactly as given. Each call
  // replaces the whole file, which is closed when the statement ends.
  void Put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
  // Returns the raw bytes, carriage returns included. A file that cannot be opened gives an empty
  // string, so a comparison with expected text fails.
  std::string Get() const {
    std::ifstream file(path_, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // create is off unless a test asks for it, so a missing file is normally left missing.
  Settings Read(std::vector<std::string>& warnings, bool create = false) const {
    return ReadSettings(path_, create, warnings);
  }

  fs::path dir_;
  std::string path_;
};

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The bindings are stored by the action's numeric value, one list of key codes for each.
std::vector<int32_t> KeysOf(const Settings& settings, Action action) {
  return settings.keys[static_cast<size_t>(action)];
}

TEST_F(SettingsFile, EachWrongLineIsToldOnceWithItsLineAndTheDefaultTaken) {
  const struct {
    std::string text;
    std::string message;  // the warning after "tessarind: <file>:"
  } cases[] = {
      {"[game]\ncolour = red\n", "2: unknown setting \"colour\" in [game]; the line is ignored"},
      {"[video]\nscale = 2\n", "2: unknown setting \"scale\" in [video]; the line is ignored"},
      {"\xEF\xBB\xBF"
       "colour = red\n",
       "1: unknown setting \"colour\" in []; the line is ignored"},
      {"[keys]\njump = Space\n", "2: unknown setting \"jump\" in [keys]; the line is ignored"},
      {"[game]\nlanguage = fr\n", "2: unknown language \"fr\" (ja or en); using ja"},
      {"; mine\n[game]\nadditions = some\n",
       "3: additions must be on or classic, not \"some\"; using on"},
      {"[window]\nscale = 5\n", "2: scale must be a whole number from 1 to 4, not \"5\"; using 1"},
      {"[window]\nscale = 2x\n",
       "2: scale must be a whole number from 1 to 4, not \"2x\"; using 1"},
      {"[window]\nfullscreen = maybe\n",
       "2: fullscreen must be yes or no, not \"maybe\"; using no"},
      {"[sound]\nmusic = -1\n",
       "2: music volume must be a whole number from 0 to 100, not \"-1\"; using 100"},
      {"[sound]\n\neffects = loud\n",
       "3: effects volume must be a whole number from 0 to 100, not \"loud\"; using 100"},
      {"[keys]\nundo = Q Plus\n",
       "2: unknown key \"Plus\" for undo; using its default Z Backspace"},
      {"[keys]\nhint =\n", "2: no key given for hint; using its default H"},
      {"[keys]\nhint = M\n",
       "2: key M is the window's mute key, not free for hint; using its default H"},
      {"[game]\nlanguage en\n",
       "2: not a setting (name = value), a [section] or a comment; ignored"},
      {"[game\n", "1: not a setting (name = value), a [section] or a comment; ignored"},
      {"[game]\nlanguage = en\n  additions = classic\n",
       "3: a line that starts with a space continues the setting above it; ignored (remove the "
       "space)"},
      {"[keys]\nhint =" + Repeated(" H", 100) + "\n; " + Repeated("x", 300) + "\n",
       "2: longer than 198 characters; only its start is read"},
      {"[game]\nlanguage = en\nlanguage = ja\n",
       "3: \"language\" is set already on line 2; using that line's"},
      {"[keys]\nrestart = Z\n",
       "2: key Z is bound to undo already, on the play screen; using the default for restart: R"},
      {"[keys]\nwatch = Enter\n",
       "2: key Enter is bound to confirm already, on the stage select screen; using the default "
       "for watch: W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Put(c.text);
    std::vector<std::string> warnings;
    const Settings settings = Read(warnings);
    // Has to hold before warnings[0] is read, and also catches a fault that is told twice.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "tessarind: " + path_ + ":" + c.message);
    // Every wrong line leaves its setting at the default, and the rest of the file is read.
    EXPECT_EQ(settings.scale, 1);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_FALSE(settings.classic);
    EXPECT_EQ(settings.musicVolume, 100);
    EXPECT_EQ(settings.effectsVolume, 100);
    // One bad name refuses the whole list: "Q Plus" does not leave undo on Q. The language is not
    // among these checks, since some rows set it to en on a good line.
    EXPECT_EQ(settings.keys, DefaultKeyBindings());
  }
}

TEST_F(SettingsFile, GoodLinesAroundWrongOnesAreRead) {
  // The lines that matter by number are 3 (bogus), 6 (scale = 9) and 7 (scale = 3). The file also
  // mixes in a comma between keys, a key name in lower case and a comment after a value, none of
  // which may draw a warning.
  Put("[game]\nlanguage = en\nbogus\nadditions = classic\n[window]\nscale = 9\nscale = 3\n"
      "fullscreen = yes\n[keys]\nrestart = A\nundo = U, delete\nwatch = R\n[sound]\n"
      "music = 40 ; quieter\neffects = 0\n");
  std::vector<std::string> warnings;
  const Settings settings = Read(warnings);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find(":3: not a setting"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find(":6: scale must be"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find(":7: \"scale\" is set already on line 6"), std::string::npos)
      << warnings[2];
  EXPECT_EQ(settings.language, Language::English);
  EXPECT_TRUE(settings.classic);
  EXPECT_EQ(settings.scale, 1);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_EQ(KeysOf(settings, Action::Restart), (std::vector<int32_t>{*KeyNamed("A")}));
  // The keys stay in the order in which the file names them.
  EXPECT_EQ(KeysOf(settings, Action::Undo),
            (std::vector<int32_t>{*KeyNamed("U"), *KeyNamed("Delete")}));
  // R restarts in play and watches on the stage select: two screens, no clash.
  EXPECT_EQ(KeysOf(settings, Action::Watch), (std::vector<int32_t>{*KeyNamed("R")}));
  EXPECT_EQ(settings.musicVolume, 40);
  EXPECT_EQ(settings.effectsVolume, 0);
}

TEST_F(SettingsFile, OfTwoBindingsThatClashTheLaterLineIsRefused) {
  // Z is free for restart once undo has moved; the later line of the two that want H gives way.
  Put("[keys]\nundo = U\nrestart = Z\nhint = F1\nredo = F1\n");
  std::vector<std::string> warnings;
  const Settings settings = Read(warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "tessarind: " + path_ +
                             ":5: key F1 is bound to hint already, on the play screen; using the "
                             "default for redo: Y");
  EXPECT_EQ(KeysOf(settings, Action::Restart), (std::vector<int32_t>{*KeyNamed("Z")}));
  EXPECT_EQ(KeysOf(settings, Action::Hint), (std::vector<int32_t>{*KeyNamed("F1")}));
  EXPECT_EQ(KeysOf(settings, Action::Redo),
            DefaultKeyBindings()[static_cast<size_t>(Action::Redo)]);
}

TEST_F(SettingsFile, ARefusalThatBringsBackAClashRefusesTheLineItClashesWith) {
  // Redo gives way to hint on Y; back on Y, redo clashes with hint again, which gives way in
  // turn; hint back on H clashes with restart, which goes back to R.
  Put("[keys]\nrestart = H\nhint = Y\nredo = Y\n");
  std::vector<std::string> warnings;
  const Settings settings = Read(warnings);
  ASSERT_EQ(warnings.size(), 3u);
  const char* const expected[] = {
      ":2: key H is bound to hint already, on the play screen; using the default for restart: R",
      ":3: key Y is bound to redo already, on the play screen; using the default for hint: H",
      ":4: key Y is bound to hint already, on the play screen; using the default for redo: Y",
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(warnings[i], "tessarind: " + path_ + expected[i]);
  }
  // Every line was refused in the end, so nothing of the file is left in the bindings.
  EXPECT_EQ(settings.keys, DefaultKeyBindings());
}

// A crash or a bad disk leaves bytes no editor writes. A line with a NUL byte or another control
// character costs that line alone (a NUL inside a section header once made the reading loop
// forever), and the lines around it are read as ever.
TEST_F(SettingsFile, ALineWithAControlCharacterCostsThatLineAlone) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::vector<int> toldLines;
    int32_t scale;  // what the rest of the file still sets
  } cases[] = {
      {"[\0]"s, {1}, 1},
      {"[\0]\n"s, {1}, 1},
      {"[window]\n[\0]\nscale = 3\n"s, {2}, 3},
      {"[win\0dow]\nscale = 2\n[window]\nscale = 3\n"s, {1, 2}, 3},
      {"[window]\nscale = 2\x01\nfullscreen = no\n"s, {2}, 1},
      {"[window]\n\x1b[1mscale = 2\nscale = 4\x7f\nscale = 3\n"s, {2, 3}, 3},
      {"[window]\r\nscale\t= 2\r\n"s, {}, 2},  // a tab and a CRLF are no control characters here
  };
  for (const auto& c : cases) {
    // PrintToString writes control characters as escapes, so the failing row can be told apart in
    // the log.
    SCOPED_TRACE(testing::PrintToString(c.text));
    Put(c.text);
    std::vector<std::string> warnings;
    const Settings settings = Read(warnings);
    ASSERT_EQ(warnings.size(), c.toldLines.size());
    for (size_t i = 0; i < warnings.size(); ++i) {
      const std::string where = path_ + ":" + std::to_string(c.toldLines[i]) + ": ";
      EXPECT_NE(warnings[i].find(where), std::string::npos) << warnings[i];
    }
    EXPECT_EQ(settings.scale, c.scale);
  }
  // The wording is checked once, on a text whose damaged line is its only fault.
  Put("[window]\n[\0]\nscale = 3\n"s);
  std::vector<std::string> warnings;
  Read(warnings);
  EXPECT_EQ(warnings, std::vector<std::string>{"tessarind: " + path_ +
                                               ":2: holds a NUL byte or another control "
                                               "character; ignored"});
}

// A file that is no settings file at all: twenty of its wrong lines are told, then their count.
TEST_F(SettingsFile, AfterTwentyWrongLinesTheRestAreCounted) {
  Put("[window]\nscale = 2\n" + Repeated("not a setting\n", 25) + "fullscreen = yes\n");
  std::vector<std::string> warnings;
  const Settings settings = Read(warnings);
  ASSERT_EQ(warnings.size(), 21u);
  EXPECT_NE(warnings[0].find(":3: not a setting"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[19].find(":22: not a setting"), std::string::npos) << warnings[19];
  EXPECT_EQ(warnings[20], "tessarind: " + path_ + ": 5 more wrong lines not shown");
  EXPECT_EQ(settings.scale, 2);
  // This line comes after the bad ones, so reading has to go on once the warnings have stopped.
  EXPECT_TRUE(settings.fullscreen);
}

// A device or a FIFO named as the settings file would never end: more than a mebibyte is refused.
TEST_F(SettingsFile, AFileTooLargeToBeSettingsIsRefusedWhole) {
  std::vector<std::string> warnings;
  const Settings settings = ReadSettings("/dev/zero", true, warnings);
  // The reason in brackets is the system's text for EFBIG. It is the only warning: none of the
  // content is judged line by line.
  EXPECT_EQ(warnings, std::vector<std::string>{"tessarind: /dev/zero: cannot read the settings "
                                               "(File too large); using the defaults"});
  EXPECT_EQ(settings.scale, 1);
}

// What ReadSettings gives an unprivileged user (root reads and writes through file modes): the
// scale it read, then each warning, a line each.
std::string ReadAsNobody(const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  // A process that gives up root this way cannot take it back, so only a child does it and the
  // tests after this one keep their rights.
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    std::vector<std::string> warnings;
    const Settings settings = ReadSettings(path, true, warnings);
    std::string report = std::to_string(settings.scale) + "\n";
    for (const std::string& warning : warnings) report += warning + "\n";
    const ssize_t written = write(fds[1], report.data(), report.size());
    // Leaves without running the test program's exit handlers a second time. A report that was
    // only partly written gives 4, so it cannot pass for a complete one.
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 4);
  }
  // read reports the end only when no process holds the write end any more. With this copy left
  // open the loop below would wait forever.
  close(fds[1]);
  std::string report;
  char buffer[512];
  // The pipe is emptied before waitpid, because a child with more to write than the pipe can hold
  // would block while the parent waited for it.
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not drop privileges";
  return report;
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsToldOnceAndEveryDefaultTaken) {
  Put("[window]\nscale = 3\n");
  // Only the file's own mode keeps nobody out: its folder is open to every user.
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  // The leading 1 is the default scale, where the file says 3. Creation is switched on in this
  // helper, so the check below also shows that a file which exists but cannot be read does not
  // count as missing.
  EXPECT_EQ(ReadAsNobody(path_),
            "1\ntessarind: " + path_ +
                ": cannot read the settings (Permission denied); using the defaults\n");
  EXPECT_EQ(Get(), "[window]\nscale = 3\n") << "an unreadable file is not written over";
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeIsToldOnceAndTheGameGoesOn) {
  // dir_ is open to nobody to enter and read, not to write in.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const std::string path = (dir_ / "tessarind" / "settings.ini").string();
  // There is a single warning, about the folder; the missing file inside it is not told
  // separately.
  EXPECT_EQ(ReadAsNobody(path), "1\ntessarind: " + path +
                                    ": cannot make its folder (Permission denied); using the "
                                    "defaults\n");
  EXPECT_FALSE(fs::exists(dir_ / "tessarind"));
}

TEST_F(SettingsFile, AMissingFileAndFolderAreMadeWithTheCommentedDefaults) {
  // Two levels of folders are missing here, so making only the last one would not be enough.
  path_ = (dir_ / "config" / "tessarind" / "settings.ini").string();
  std::vector<std::string> warnings;
  const Settings settings = Read(warnings, true);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(Get(), DefaultSettingsText());
  EXPECT_EQ(settings.keys, DefaultKeyBindings());
  // Without create (the headless runner) a missing file is told and left missing.
  path_ = (dir_ / "elsewhere" / "settings.ini").string();
  // Emptied so that the count below belongs to the second reading alone.
  warnings.clear();
  Read(warnings, false);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "tessarind: " + path_ +
                             ": cannot read the settings (No such file or directory); using the "
                             "defaults");
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
}

TEST_F(SettingsFile, TheDefaultsFileReadsBackAsTheDefaultsWithNoWarning) {
  Put(DefaultSettingsText());
  std::vector<std::string> warnings;
  const Settings settings = Read(warnings);
  // The message is evaluated only when the check fails, and then there is a first warning to show.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(settings.language, Language::Japanese);
  EXPECT_FALSE(settings.classic);
  EXPECT_EQ(settings.scale, 1);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_EQ(settings.keys, DefaultKeyBindings());
  EXPECT_EQ(settings.musicVolume, 100);
  EXPECT_EQ(settings.effectsVolume, 100);
  // Every action has its line in the file.
  for (size_t i = 0; i < kActionCount; ++i) {
    const std::string line = std::string(ActionName(static_cast<Action>(i))) + " = " +
                             KeyListText(DefaultKeyBindings()[i]) + "\n";
    EXPECT_NE(DefaultSettingsText().find(line), std::string::npos) << line;
  }
}

TEST_F(SettingsFile, RememberLanguageChangesOnlyTheLanguageLine) {
  const struct {
    std::string before;
    // What has to survive is comments, line ends, the byte order mark and a remark after the
    // value; only the spacing round the equals sign is made regular. A language line under
    // [window] does not count, so a [game] section is added at the end, after a blank line, and a
    // last line without a line end gets one first.
    std::string after;
  } cases[] = {
      {"; my notes\n[game]\n; which\nlanguage = ja\nadditions = classic\n",
       "; my notes\n[game]\n; which\nlanguage = en\nadditions = classic\n"},
      {"\xEF\xBB\xBF[game]\r\nlanguage = ja\r\n[window]\r\nscale = 2\r\n",
       "\xEF\xBB\xBF[game]\r\nlanguage = en\r\n[window]\r\nscale = 2\r\n"},
      {"[game]\nlanguage=ja ; set by hand\n", "[game]\nlanguage = en ; set by hand\n"},
      {"[window]\n; a language line elsewhere is another setting\nlanguage = ja\n",
       "[window]\n; a language line elsewhere is another setting\nlanguage = ja\n\n[game]\n"
       "language = en\n"},
      {"[window]\nscale = 2", "[window]\nscale = 2\n\n[game]\nlanguage = en\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Put(c.before);
    ASSERT_TRUE(RememberLanguage(path_, Language::English));
    EXPECT_EQ(Get(), c.after);
    std::vector<std::string> warnings;
    // The warnings are not checked, since the row with a language line under [window] can draw one
    // and still be right.
    EXPECT_EQ(Read(warnings).language, Language::English);
  }
}

TEST_F(SettingsFile, RememberLanguageWithNoFileWritesTheDefaultsWithIt) {
  path_ = (dir_ / "new" / "settings.ini").string();
  ASSERT_TRUE(RememberLanguage(path_, Language::English));
  std::string expected = DefaultSettingsText();
  // The text to replace has 13 characters: 8 for the name, 3 for " = " and 2 for the value. If the
  // defaults lacked it, replace would throw and the test would fail.
  expected.replace(expected.find("language = ja"), 13, "language = en");
  EXPECT_EQ(Get(), expected);
  EXPECT_FALSE(RememberLanguage("", Language::English)) << "no settings file: nothing kept";
}

TEST(SettingsPath, FollowsXdgConfigHomeElseHome) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv and unsetenv may invalidate what getenv returned. After the loop the two
  // pointers only tell whether the variable was set at all.
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const std::string savedHome = oldHome ? oldHome : "";
  const struct {
    // A relative value is passed over as if it were unset, and HOME is used. With neither variable
    // there is no path, and the result is empty.
    const char* config;  // null: unset
    const char* home;
    std::string path;
  } cases[] = {
      {"/cfg", "/home/p", "/cfg/tessarind/settings.ini"},
      {nullptr, "/home/p", "/home/p/.config/tessarind/settings.ini"},
      {"relative", "/home/p", "/home/p/.config/tessarind/settings.ini"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(DefaultSettingsPath(), c.path);
  }
  // Puts the environment back for the tests that follow in this process. EXPECT_EQ does not leave
  // the function, so this is reached even when a row fails.
  oldConfig ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
