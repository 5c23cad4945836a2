// tessarind-generate: the generator's stages as a pack, with their share codes and solutions.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "board/pack_writer.h"
#include "board/share_code.h"
#include "command_line.h"
#include "generator/solutions_text.h"

// Turns a read command into stages and puts them out as one pack. After help and calibration have
// branched off, main makes the stages one by one, adding each to the pack, its solution line to
// one string and its share code with moves to another. Nothing is written until the last stage has
// succeeded, so a failure halfway leaves no partial output. The pack then goes either to stdout
// or, through WriteWhole, to a file with a second file of solutions beside it.
int RunCalibration(const GenerateCommand& command);

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "tessarind-generate: %s\n", why.c_str());
  return 1;
}

// Writes `text` over `path` whole: a temporary file beside it, renamed over it once written, so
// a reader never sees half a pack.
std::string WriteWhole(const std::string& path, const std::string& text) {
  // The process id keeps two runs writing the same path from sharing one temporary file.
  const std::string temporary = path + ".tmp-" + std::to_string(getpid());
  {
    // The inner block closes the stream before the rename below, so the finished file is what gets
    // moved.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered bytes may fail only when they reach the disk, so the flush has to come before the
    // stream is tested.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return "cannot write " + path;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return "cannot write " + path;
  }
  return "";
}

std::string DateText(const generator::Date& date) {
  // Year 2025, month 1, day 7 gives "2025-01-07", ten characters and the terminator; snprintf cuts
  // anything longer than the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                static_cast<int>(date.month), static_cast<int>(date.day));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  const GenerateCommand command =
      ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), why);
  if (!why.empty()) {
    return Fail(why);
  }
  if (command.action == GenerateAction::Help) {
    PrintUsage(stdout);
    return 0;
  }
  if (command.action == GenerateAction::Calibrate) {
    return RunCalibration(command);
  }
  const bool daily = command.action == GenerateAction::Daily;
  StagePack pack;
  pack.title = daily ? "Daily " + DateText(command.date) : "Generated stages";
  pack.author = "tessarind-generate";
  pack.description = daily ? "The daily stage of " + DateText(command.date)
                           : "Seed " + std::to_string(command.choices.seed) + ", band " +
                                 std::to_string(command.choices.band) + " (" +
                                 generator::NameOfBand(command.choices.band).english + ")";
  std::string solutions;
  std::string codes;
  for (int32_t index = 0; index < command.count; ++index) {
    generator::Choices choices = command.choices;
    // One stage alone keeps the seed asked; a run of several derives one for each.
    if (command.count > 1) {
      choices.seed = generator::StageSeed(command.choices.seed, index);
    }
    const generator::Made made = generator::MakeStage(choices);
    if (!made.made) {
      return Fail("stage " + std::to_string(index + 1) + ": " + made.why);
    }
    // A copy, since the stage gets its name here, before both the share code and the pack take it.
    PackStage stage = made.stage;
    stage.name = daily ? "Daily " + DateText(command.date)
                       : std::string(generator::NameOfBand(made.rating.band).english) + " " +
                             std::to_string(index + 1);
    const ShareCodeWriting code = WriteShareCode(stage);
    if (code.problem != ShareCodeProblem::None) {
      return Fail("stage " + std::to_string(index + 1) + ": " + code.what);
    }
    pack.stages.push_back(stage);
    // Only a verdict of Optimal earns the "(fewest)" mark; other solutions are still listed,
    // without that claim.
    const bool optimal = made.verdict == solver::Verdict::Optimal;
    solutions += generator::SolutionLine(index + 1, made.moves, optimal);
    char line[160];
    std::snprintf(line, sizeof line, "stage %d: %s, score %.1f, %d moves%s, %d tried\n",
                  static_cast<int>(index + 1), generator::NameOfBand(made.rating.band).english,
                  made.rating.score, static_cast<int>(made.moves.size()),
                  optimal ? " (fewest)" : "", static_cast<int>(made.tries));
    if (command.progress) {
      std::fputs(line, stderr);
    }
    codes += "stage " + std::to_string(index + 1) + " code " + code.code + "\nstage " +
             std::to_string(index + 1) + " moves " + made.moves + "\n";
  }
  const std::string text = WriteStagePack(pack);
  if (command.outPath.empty()) {
    std::fputs(text.c_str(), stdout);
    // The codes and solutions after the pack, where a pack reader never looks: on stderr.
    std::fputs(codes.c_str(), stderr);
    return 0;
  }
  // The pack goes first and the solutions only if it succeeded. Should the second write fail, the
  // new pack is already in place although the run reports an error.
  why = WriteWhole(command.outPath, text);
  if (why.empty()) {
    why = WriteWhole(generator::SolutionsPathFor(command.outPath), solutions);
  }
  if (!why.empty()) {
    return Fail(why);
  }
  // With the pack in a file, stdout is free for the codes.
  std::fputs(codes.c_str(), stdout);
  return 0;
}
