// The daily stage and the endless set, reached with Tab on the stage select screen and played
// through the real game loop: each stage made as background work (at once, in the headless
// runner), its clear kept in Generated.txt beside the save file, which stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/generated_sets.h"
#include "game/generated_work.h"
#include "generator/daily.h"
#include "support/headless_session.h"

namespace fs = std::filesystem;

namespace {

// The stage the game makes for that question, made here the same way.
GeneratedStage Made(uint64_t seed, int32_t band) {
  const std::optional<GeneratedStage> made = MakeGeneratedStage({seed, band});
  EXPECT_TRUE(made.has_value());
  return made.value_or(GeneratedStage{});
}

GeneratedStage DailyOf(const char* text) {
  generator::Date date;
  EXPECT_EQ(generator::ReadDate(text, date), "");
  const generator::Choices choices = generator::DailyChoices(date);
  return Made(choices.seed, choices.band);
}

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Whether some text drawn holds the words.
bool Drew(const SessionRun& run, const std::string& words) {
  for (const TraceLine& line : run.trace) {
    const bool text = line.op == "PrintText" || line.op == "PrintFormatted";
    if (text && line.args.find(words) != std::string::npos) return true;
  }
  return false;
}

void Append(std::vector<std::string>& script, const std::vector<std::string>& lines) {
  script.insert(script.end(), lines.begin(), lines.end());
}

// The title, then Tab `tabs` times: with no pack beside the game, the daily stage is the first
// set after the built-in stages, the endless set the second.
std::vector<std::string> ToSet(int32_t tabs) {
  std::vector<std::string> script = Tap(100, "Space");
  for (int32_t tab = 0; tab < tabs; ++tab) Append(script, Tap(800 + 500 * tab, "Tab"));
  return script;
}

constexpr const char* kDate = "2026-12-16";  // a Wednesday: band 3

// The daily stage of kDate played by its moves to its clear, and the results passed.
SessionRun PlayDaily(const HeadlessSession& session, const GeneratedStage& daily) {
  std::vector<std::string> script = ToSet(1);
  Append(script, Tap(1500, "Enter"));
  const int64_t cleared = AppendMoves(script, kFirstMoveMs + 500, daily.moves);
  Append(script, Tap(cleared + 1500, "Space"));
  script.push_back(std::to_string(cleared + 3000) + " close");
  return session.Run(script, std::string("--date ") + kDate);
}

TEST(GeneratedSets, TheDailyStageIsPlayedAndItsBestKeptBesideTheSave) {
  const GeneratedStage daily = DailyOf(kDate);
  HeadlessSession session(Assets::Real);
  session.WriteSave(SaveWith(3, {{1, 81}}));
  const std::vector<unsigned char> saveBefore = session.ReadSaveBytes();

  const SessionRun run = PlayDaily(session, daily);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  EXPECT_TRUE(Drew(run, "今日のステージ 2026-12-16"));
  EXPECT_TRUE(Drew(run, "ふつう  ハイスコア: -- 歩"));
  const std::string count = std::to_string(daily.moves.size());
  EXPECT_NE(FileText(session.Dir() / "Generated.txt").find("daily 2026-12-16 " + count + "\n"),
            std::string::npos)
      << FileText(session.Dir() / "Generated.txt");
  EXPECT_EQ(session.ReadSaveBytes(), saveBefore) << "the save file is not the daily stage's";
  // The generator proved this day's stage: a clear in as few moves is a shortest way.
  ASSERT_TRUE(daily.fewest);
  EXPECT_TRUE(Drew(run, "最短手数 " + count + " 歩でクリア！"));

  // The next start shows the day's best on its row; another day has none yet.
  const SessionRun again = session.Run(ToSet(1), std::string("--date ") + kDate);
  EXPECT_TRUE(Drew(again, "ふつう  ハイスコア: " + count + " 歩")) << "the best read back";
  const SessionRun nextDay = session.Run(ToSet(1), "--date 2026-12-17");
  EXPECT_TRUE(Drew(nextDay, "今日のステージ 2026-12-17"));
  EXPECT_TRUE(Drew(nextDay, "ハイスコア: -- 歩"));
}

// Two endless stages of the first band in a row: the second is made while the first is played
// and follows its clear at once; back on the stage select screen the band counts both.
TEST(GeneratedSets, EndlessStagesFollowEachOtherAndCountPerBand) {
  const GeneratedStage first = Made(EndlessSeed(1, 0), 1);
  const GeneratedStage second = Made(EndlessSeed(1, 1), 1);
  ASSERT_NE(first.moves, second.moves) << "each stage of the band its own";
  HeadlessSession session(Assets::Real);

  std::vector<std::string> script = ToSet(2);
  Append(script, Tap(2000, "Enter"));
  int64_t ms = AppendMoves(script, 3000, first.moves);
  Append(script, Tap(ms + 1500, "Space"));
  ms = AppendMoves(script, ms + 5000, second.moves);
  Append(script, Tap(ms + 1500, "Space"));
  Append(script, Tap(ms + 5000, "Escape"));
  script.push_back(std::to_string(ms + 6500) + " close");
  const SessionRun run = session.Run(script, std::string("--date ") + kDate);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  EXPECT_TRUE(Drew(run, "エンドレス"));
  EXPECT_TRUE(Drew(run, "やさしい 1")) << "the first stage's banner";
  EXPECT_TRUE(Drew(run, "やさしい 2")) << "the second follows at once";
  EXPECT_TRUE(Drew(run, "やさしい  クリア: 2"));
  EXPECT_NE(FileText(session.Dir() / "Generated.txt").find("endless 1 2\n"), std::string::npos)
      << FileText(session.Dir() / "Generated.txt");
  EXPECT_FALSE(fs::exists(session.SavePath())) << "no save file made for generated stages";
}

// A progress file that cannot be written costs that record only: the clear is shown, the run
// goes on, and stderr says why.
TEST(GeneratedSets, AProgressFileThatCannotBeWrittenLeavesPlayGoingOn) {
  const GeneratedStage daily = DailyOf(kDate);
  HeadlessSession session(Assets::Real);
  fs::create_directory(session.Dir() / "Generated.txt");

  const SessionRun run = PlayDaily(session, daily);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.stderrText.find("Generated.txt"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(Drew(run, "ふつう  ハイスコア: " + std::to_string(daily.moves.size()) + " 歩"))
      << "the clear counts for the run";
  EXPECT_TRUE(fs::is_directory(session.Dir() / "Generated.txt"));
}

TEST(GeneratedWorkMessage, AStageGoesThroughItsBytesWholeAndDamagedBytesAreRefused) {
  const GeneratedStage made = Made(EndlessSeed(2, 0), 2);
  const std::vector<uint8_t> bytes = EncodeGeneratedAnswer(made);
  const std::optional<GeneratedStage> back = DecodeGeneratedAnswer(bytes.data(), bytes.size());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->moves, made.moves);
  EXPECT_EQ(back->band, made.band);
  EXPECT_EQ(back->fewest, made.fewest);
  EXPECT_EQ(back->stage.startCol, made.stage.startCol);
  EXPECT_EQ(back->stage.blockTotal, made.stage.blockTotal);
  EXPECT_EQ(std::memcmp(&back->stage.board, &made.stage.board, sizeof(Board)), 0);

  std::vector<uint8_t> badMove = bytes;
  badMove.back() = 'X';
  std::vector<uint8_t> badCode = bytes;
  badCode[sizeof(int32_t) * 4] ^= 0x01;
  const std::vector<std::vector<uint8_t>> damaged = {
      {}, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
      [&] { auto longer = bytes; longer.push_back('U'); return longer; }(), badMove, badCode};
  for (const std::vector<uint8_t>& wrong : damaged) {
    EXPECT_FALSE(DecodeGeneratedAnswer(wrong.data(), wrong.size()).has_value());
  }
  EXPECT_TRUE(EncodeGeneratedAnswer(std::nullopt).empty());
  const std::vector<uint8_t> question = EncodeGeneratedQuestion({42, 3});
  const auto asked = DecodeGeneratedQuestion(question.data(), question.size());
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->seed, 42u);
  EXPECT_EQ(asked->band, 3);
  EXPECT_FALSE(DecodeGeneratedQuestion(question.data(), question.size() - 1).has_value());
}

}  // namespace
