#include "screens/editor_verdict_line.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "generator/rating.h"
#include "platform/platform.h"
#include "screens/texts.h"

namespace {

// A stroke or a run of typed symbols is one change to judge, not one a cell: the search waits
// for the stage to stand still this many passes (a fifth of a second).
constexpr int32_t kStillPassesBeforeVerdict = 12;
constexpr int32_t kLineX = kCellPixels;
// Two 16-pixel lines fit the ring's row under the playfield: the verdict, and the solver's words.
constexpr int32_t kFirstLineY = 14 * kCellPixels + 1;
constexpr int32_t kSecondLineY = kFirstLineY + 16;
constexpr int32_t kMarkInset = 8;  // a 16-pixel glyph in the middle of a 32-pixel cell
constexpr int32_t kPassesPerDot = 15;

void Print(const GameState& state, int32_t y, const char* text, int32_t colour) {
  PrintText(kLineX + 1, y + 1, text, state.assets.colour.black);
  PrintText(kLineX, y, text, colour);
}

void PrintNumber(const GameState& state, Text format, int32_t value, int32_t colour) {
  const char* text = TextOf(state.run.language, format);
  PrintFormatted(kLineX + 1, kFirstLineY + 1, state.assets.colour.black, text, value);
  PrintFormatted(kLineX, kFirstLineY, colour, text, value);
}

// The loader's problem in the player's language: its own words in English, which name the
// colour, and a short line of the same meaning in Japanese.
void PrintProblem(const GameState& state, const Verdict& verdict) {
  if (state.run.language == Language::English) {
    Print(state, kFirstLineY, verdict.reason.c_str(), state.assets.colour.yellow);
    return;
  }
  const PackStage& stage = state.editor.stage;
  const std::vector<StageFault> faults =
      CheckStageRules(stage.board, stage.startCol, stage.startRow);
  Text text = Text::VerdictNoStart;
  if (!faults.empty() && faults.front().kind == StageFault::Kind::NoBlocks) {
    text = Text::VerdictNoBlocks;
  } else if (!faults.empty() && faults.front().kind == StageFault::Kind::OddColour) {
    text = Text::VerdictOddColour;
  }
  Print(state, kFirstLineY, TextOf(state.run.language, text), state.assets.colour.yellow);
}

// Under the count, how hard a player would find the stage: its band's name, once rated.
void PrintBand(const GameState& state, int32_t band) {
  if (band < 1 || band > generator::kBandCount) return;
  const generator::BandName& name = generator::NameOfBand(band);
  char line[96];
  std::snprintf(line, sizeof line, TextOf(state.run.language, Text::VerdictBandFormat),
                state.run.language == Language::English ? name.english : name.japanese);
  Print(state, kSecondLineY, line, state.assets.colour.white);
}

void PrintThinking(const GameState& state, int32_t passes) {
  // Dots that grow and start again: the search is alive.
  const std::string line = std::string(TextOf(state.run.language, Text::VerdictThinking)) +
                           std::string(static_cast<size_t>(passes / kPassesPerDot % 4), '.');
  Print(state, kFirstLineY, line.c_str(), state.assets.colour.white);
}

}  // namespace

void UpdateEditorVerdict(GameState& state) {
  EditorScreen& screen = state.editorScreen;
  if (!screen.verdict) return;
  const int32_t revision = state.editor.revision;
  if (revision != screen.seenRevision) {
    screen.seenRevision = revision;
    screen.stillPasses = 0;
  } else {
    screen.stillPasses += 1;
  }
  if (revision != screen.judgedRevision &&
      (screen.judgedRevision == -1 || screen.stillPasses >= kStillPassesBeforeVerdict)) {
    StartVerdict(*screen.verdict, state.editor.stage);
    screen.judgedRevision = revision;
  }
  if (screen.judgedRevision == revision) PollVerdict(*screen.verdict);
}

void DrawEditorVerdict(const GameState& state) {
  const EditorScreen& screen = state.editorScreen;
  if (!screen.verdict) return;
  const Palette& colour = state.assets.colour;
  if (screen.judgedRevision != state.editor.revision) {
    PrintThinking(state, screen.stillPasses);
    return;
  }
  const Verdict& verdict = screen.verdict->verdict;
  switch (verdict.kind) {
    case VerdictKind::Malformed:
      PrintProblem(state, verdict);
      break;
    case VerdictKind::Thinking:
      PrintThinking(state, verdict.passesWaiting);
      break;
    case VerdictKind::Clearable:
      if (verdict.proven) {
        PrintNumber(state, Text::VerdictFewestFormat, verdict.moves, colour.yellow);
      } else if (!verdict.settled) {
        PrintNumber(state, Text::VerdictClearableThinkingFormat, verdict.moves, colour.white);
      } else {
        PrintNumber(state, Text::VerdictClearableFormat, verdict.moves, colour.white);
      }
      PrintBand(state, verdict.band);
      break;
    case VerdictKind::Dead:
      Print(state, kFirstLineY, TextOf(state.run.language, Text::VerdictDead), colour.yellow);
      // The solver gives its reason in English; a Japanese line would be half in another
      // language, so there the marks speak alone.
      if (state.run.language == Language::English) {
        Print(state, kSecondLineY, verdict.reason.c_str(), colour.white);
      }
      for (const auto& [col, row] : verdict.blocks) {
        const int32_t x = col * kCellPixels + kMarkInset;
        const int32_t y = row * kCellPixels + kMarkInset;
        PrintText(x + 1, y + 1, "×", colour.black);
        PrintText(x, y, "×", colour.white);
      }
      break;
    case VerdictKind::Unknown:
      Print(state, kFirstLineY, TextOf(state.run.language, Text::VerdictUnknown), colour.white);
      break;
  }
}
