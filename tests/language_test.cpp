// English beside Japanese: every text exists in both, --lang en plays a whole stage without a
// Japanese word on screen (but the name of the language L switches to), L on the title switches
// the language and waits on, and L never ends the title's or the results' wait.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/stage_layouts.h"
#include "screens/texts.h"
#include "support/headless_session.h"

namespace {

// Kana, kanji and the full-width forms.
bool HasJapanese(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Only three-byte UTF-8 sequences (lead byte E0 to EF) are decoded. ASCII, continuation bytes
    // and a sequence cut off by the end of the string are skipped, so the two reads ahead stay
    // inside the text. For example, 日 is E6 97 A5, which gives 0x6000 + 0x5C0 + 0x25 = 0x65E5, in
    // the kanji range.
    if (byte < 0xE0 || byte >= 0xF0 || i + 2 >= text.size()) continue;
    const uint32_t code = ((byte & 0x0Fu) << 12) |
                          ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
        (code >= 0xFF00 && code <= 0xFFEF)) {
      return true;
    }
  }
  return false;
}

// The one English text allowed to hold Japanese. The tests below match it inside recorded draw
// calls, so it has to equal the drawn text exactly.
const char* const kLanguageKeyEnglish = "L: 日本語 / English";

TEST(Texts, EveryTextHasAnEnglishFormOfItsOwn) {
  // SelectTabNext is the upper bound, so a text numbered above it would not be checked here.
  for (int i = 0; i <= static_cast<int>(Text::SelectTabNext); ++i) {
    const auto text = static_cast<Text>(i);
    const std::string english = TextOf(Language::English, text);
    EXPECT_FALSE(english.empty()) << i;
    if (text != Text::TitleLanguageKey) {
      EXPECT_FALSE(HasJapanese(english)) << i << ": " << english;
    }
  }
  for (int32_t stage = 1; stage <= kStageCount; ++stage) {
    for (const bool unlocked : {true, false}) {
      const std::string row = StageRowFormat(Language::English, stage, unlocked);
      EXPECT_FALSE(HasJapanese(row)) << row;
      // The trailing space keeps STAGE1 from being satisfied by a row for STAGE10.
      EXPECT_NE(row.find("STAGE" + std::to_string(stage) + " "), std::string::npos) << row;
      // An unlocked row must carry a %d to be filled in, and a locked row must have none.
      EXPECT_EQ(row.find("%d") != std::string::npos, unlocked) << row;
    }
  }
}

// The result is grouped by call, with the PrintText lines before the PrintFormatted ones, so it
// suits checks on content but not on drawing order.
std::vector<std::string> DrawnTexts(const SessionRun& run) {
  std::vector<std::string> texts;
  for (const char* op : {"PrintText", "PrintFormatted"}) {
    for (const TraceLine& line : run.Calls(op)) texts.push_back(line.args);
  }
  return texts;
}

TEST(English, AWholeStageShowsNoJapaneseBeyondTheLanguageKey) {
  const SessionRun run = HeadlessSession(Assets::Real).Run(ClearStage1(), "--lang en");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<std::string> texts = DrawnTexts(run);
  ASSERT_FALSE(texts.empty());
  bool cleared = false;
  for (const std::string& args : texts) {
    if (args.find(kLanguageKeyEnglish) != std::string::npos) continue;
    EXPECT_FALSE(HasJapanese(args)) << args;
    // Without this flag the test would also pass on a run that stopped before the clear panel,
    // since the loop only looks for Japanese that is absent.
    cleared = cleared || args.find("Steps taken") != std::string::npos;
  }
  EXPECT_TRUE(cleared) << "the clear panel was drawn in English";
}

TEST(English, LOnTheTitleSwitchesTheLanguageAndTheTitleWaitsOn) {
  std::vector<std::string> script = Tap(300, "L", 40);
  for (const std::string& line : Tap(900, "Space")) script.push_back(line);
  script.push_back("1500 close");
  const SessionRun run = HeadlessSession(Assets::Real).Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const size_t redrawn =
      run.IndexOf("PrintText", std::string("248 390 \"") + kLanguageKeyEnglish + "\" 0,0,0");
  ASSERT_LT(redrawn, run.trace.size()) << "the title, drawn anew in English";
  EXPECT_EQ(run.trace[redrawn].ms, 300.0);
  // The confirm sound marks the end of the title's wait. Had L ended it, the sound would come at
  // 300 instead of 900.
  const size_t confirmed = run.IndexOf("PlaySoundOnce", "Sounds\\onepoint30.mp3");
  ASSERT_LT(confirmed, run.trace.size());
  EXPECT_EQ(run.trace[confirmed].ms, 900.0) << "L did not end the wait; Space did";
  // The recorded arguments hold both the format and the finished text, so this shows the stage row
  // was English before and after its number was filled in.
  EXPECT_TRUE(run.Has("PrintFormatted",
                      "75 130 255,255,255 \"STAGE1  Best: %d steps\\n\" 0 \"STAGE1  Best: 0 "
                      "steps\\n\""));
}

TEST(English, TheClassicGameTakesLAsAnyKey) {
  std::vector<std::string> script = Tap(300, "L", 40);
  script.push_back("1500 close");
  const SessionRun run = HeadlessSession(Assets::Real).Run(script, "--classic");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const size_t confirmed = run.IndexOf("PlaySoundOnce", "Sounds\\onepoint30.mp3");
  ASSERT_LT(confirmed, run.trace.size());
  // The same tap of L that only switches the language in the test above ends the wait here, at the
  // moment it is pressed.
  EXPECT_EQ(run.trace[confirmed].ms, 300.0);
  for (const std::string& args : DrawnTexts(run)) {
    EXPECT_EQ(args.find("English"), std::string::npos) << args;
  }
}

TEST(English, LDoesNotEndTheResultsWait) {
  std::vector<std::string> script = TitleThenEnter();
  const int64_t cleared = AppendMoves(script, kFirstMoveMs, kStage1Moves);
  // L comes a full second before Space, so the time of the next screen activity tells which key
  // ended the wait.
  for (const std::string& line : Tap(cleared + 1500, "L")) script.push_back(line);
  for (const std::string& line : Tap(cleared + 2500, "Space")) script.push_back(line);
  const SessionRun run = HeadlessSession(Assets::Real).Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  // The clear panel's prompt: its row depends on the lines above it (stage_clear.cpp).
  size_t prompt = run.IndexOf("BlitImage", "160 160 Images\\stageclear.png 1");
  // Starting from the clear panel's image keeps the search from stopping at an earlier prompt with
  // the same words. If either is absent, prompt reaches the end of the trace and the assertion
  // fails.
  while (prompt < run.trace.size() &&
         (run.trace[prompt].op != "PrintText" ||
          run.trace[prompt].args.find("\"Press Any Key\"") == std::string::npos)) {
    ++prompt;
  }
  ASSERT_LT(prompt, run.trace.size());
  size_t after = prompt + 1;
  // The first pause, music start or image after the prompt is taken as the sign that the wait is
  // over; other calls are stepped over.
  while (after < run.trace.size() && run.trace[after].op != "Pause" &&
         run.trace[after].op != "StartMusicLoop" && run.trace[after].op != "BlitImage") {
    ++after;
  }
  ASSERT_LT(after, run.trace.size());
  EXPECT_GE(run.trace[after].ms, static_cast<double>(cleared + 2500)) << "only Space ended it";
}

TEST(English, LOnTheTitleIsRememberedInTheSettingsFileWithItsComments) {
  HeadlessSession session(Assets::Real);
  const std::string settings = (session.Dir() / "settings.ini").string();
  {
    std::ofstream file(settings);
    file << "; my own note\n[game]\nlanguage = ja ; as it came\n";
  }
  std::vector<std::string> script = Tap(300, "L", 40);
  script.push_back("1000 close");
  const SessionRun run = session.Run(script, "--settings " + settings);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::string text = ReadText(settings);
  EXPECT_NE(text.find("; my own note\n[game]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("language = en"), std::string::npos) << text;
  // Together with the check above, this shows the old value was replaced, not left beside a second
  // language line.
  EXPECT_EQ(text.find("language = ja"), std::string::npos) << text;
}

}  // namespace
