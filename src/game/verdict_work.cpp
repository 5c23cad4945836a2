#include "game/verdict_work.h"

#include <exception>
#include <string>

#include "board/stage_layouts.h"
#include "board/stage_pack.h"
#include "game/verdict_message.h"
#include "generator/rating.h"
#include "solver/locked_region.h"
#include "solver/puzzle.h"
#include "solver/reroute.h"
#include "solver/solver.h"

namespace {

// Each colour alone, when the whole stage was proven dead without a culprit named: a small
// stage, searched out.
constexpr int64_t kColourAloneNodes = 2000;
// The searches' tables, as the hint's: room enough for the budgets above, and within the page's
// memory.
constexpr int64_t kVerdictBudgetMb = 512;

solver::SolveOptions OptionsFor(VerdictSearch search, int64_t budgetNodes) {
  // One worker and no clock, so that the budget alone decides.
  solver::SolveOptions options;
  options.budgetSeconds = 0;
  options.budgetNodes = budgetNodes;
  options.budgetMb = kVerdictBudgetMb;
  options.workers = 1;
  // The solver's second pass is left out: on some large stages it takes ten times as long a
  // position as the proof, over a minute on stage 4. The polish comes after instead, in a second
  // or so; it finds less (stage 1: 115 moves, where the second pass comes to 91).
  options.improve = false;
  options.prove = search == VerdictSearch::Fewest;
  return options;
}

// The way found made shorter: another order of its pushes, or a cheaper way between two of its
// boards. Its changes tried and positions are cheap beside the proof's, so it has the whole
// budget's worth: a second or so on the largest built-in stages.
std::string Polish(const VerdictQuestion& question, const std::string& moves, int64_t budgetNodes,
                   const std::atomic<bool>* cancel) {
  solver::ShortenOptions shorten;
  shorten.budgetNodes = budgetNodes;
  shorten.cancel = cancel;
  return solver::Shorten(question.board, question.startCol, question.startRow, moves, shorten);
}

std::vector<std::pair<int32_t, int32_t>> BlocksOf(const Board& board, int32_t code) {
  std::vector<std::pair<int32_t, int32_t>> cells;
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      const int32_t here = board.cell[col][row];
      if (code == 0 ? IsBlock(here) : here == code) {
        cells.emplace_back(col, row);
      }
    }
  }
  return cells;
}

// Names the blocks of a stage the solver proved dead. Its quick tests were asked first and named
// none, so: the block whose neighbourhood can never be emptied, where that was the proof; else a
// colour whose blocks alone can never be cleared (the other colours only stand in the way, so
// that colour dooms the stage: see solver/colour_subsets.h); else every block, together.
void Explain(const solver::Puzzle& puzzle, const VerdictQuestion& question,
             const solver::SolveReport& report, const std::atomic<bool>* cancel,
             VerdictAnswer& answer) {
  answer.finding = VerdictFinding::Dead;
  if (!report.reason.empty()) {
    answer.reason = report.reason;
    const solver::LockedBlock locked =
        solver::FindLockedBlock(puzzle, question.board, question.startCol, question.startRow);
    if (locked.found) {
      answer.blocks.emplace_back(locked.col, locked.row);
    }
    return;
  }
  for (int32_t code = Red; code <= Black; ++code) {
    const auto cells = BlocksOf(question.board, code);
    if (cells.empty() || cells.size() == BlocksOf(question.board, 0).size()) {
      continue;  // no such blocks, or no other colour to take away
    }
    Board alone = question.board;
    for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
      for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
        if (IsBlock(alone.cell[col][row]) && alone.cell[col][row] != code) {
          alone.cell[col][row] = Empty;
        }
      }
    }
    const solver::SolveReport single =
        solver::Solve(alone, question.startCol, question.startRow,
                      OptionsFor(VerdictSearch::FirstWay, kColourAloneNodes), {}, cancel);
    answer.nodes += single.nodes;
    if (single.verdict == solver::Verdict::Unsolvable) {
      answer.reason = std::string("the \"") + kCellSymbols[code] +
                      "\" blocks alone can never all vanish, whatever the others do";
      answer.blocks = cells;
      return;
    }
  }
  answer.reason = report.nodes == 0 ? "the blocks can never all vanish, by the solver's bound"
                                    : "every position the stage can reach was searched, and none "
                                      "is clear";
  answer.blocks = BlocksOf(question.board, 0);
}

// The band a player would find the stage in, as the generator rates its own: from the way found
// and the positions a first search needs to find any way, searched again here (a few thousand
// at most, beside the proof's tens of thousands).
int32_t RateBand(const VerdictQuestion& question, const std::string& moves,
                 const std::atomic<bool>* cancel) {
  const solver::SolveReport first =
      solver::Solve(question.board, question.startCol, question.startRow,
                    OptionsFor(VerdictSearch::FirstWay, kVerdictFirstNodes), {}, cancel);
  return generator::RateSolution(question.board, question.startCol, question.startRow, moves,
                                 static_cast<int64_t>(first.nodes))
      .band;
}

}  // namespace

VerdictAnswer SearchVerdict(const VerdictQuestion& question, const std::atomic<bool>* cancel) {
  const bool knownSearch = question.search == static_cast<int32_t>(VerdictSearch::FirstWay) ||
                           question.search == static_cast<int32_t>(VerdictSearch::Fewest);
  if (!knownSearch || question.budgetNodes <= 0 ||
      !CheckStageRules(question.board, question.startCol, question.startRow).empty()) {
    return {};
  }
  VerdictAnswer answer;
  try {
    const solver::Puzzle puzzle(question.board);
    // The stuck notice's own test first, so that a stage is marked as play would mark it.
    const solver::DeadBlocks dead =
        solver::FindDeadBlocks(puzzle, question.board, question.startCol, question.startRow);
    if (dead.dead) {
      answer.finding = VerdictFinding::Dead;
      answer.reason = dead.reason;
      answer.blocks = dead.blocks;
      return answer;
    }
    const auto search = static_cast<VerdictSearch>(question.search);
    const solver::SolveReport report =
        solver::Solve(question.board, question.startCol, question.startRow,
                      OptionsFor(search, question.budgetNodes), {}, cancel);
    answer.nodes = report.nodes;
    switch (report.verdict) {
      case solver::Verdict::Optimal:
        answer.finding = VerdictFinding::Fewest;
        answer.moves = report.steps;
        answer.band = RateBand(question, report.moves, cancel);
        break;
      case solver::Verdict::Found:
        answer.finding = VerdictFinding::Clearable;
        answer.moves = report.steps;
        if (search == VerdictSearch::Fewest) {
          const std::string polished = Polish(question, report.moves, question.budgetNodes, cancel);
          answer.moves = static_cast<int32_t>(polished.size());
          answer.band = RateBand(question, polished, cancel);
        }
        break;
      case solver::Verdict::Unsolvable:
        Explain(puzzle, question, report, cancel, answer);
        break;
      case solver::Verdict::NotFound:
        break;
    }
  } catch (const std::exception&) {
    // Out of memory, or a fault in the solver: no verdict, and the editor goes on.
    answer = {};
  }
  return answer;
}

std::vector<uint8_t> VerdictWork(const std::vector<uint8_t>& question,
                                 const std::atomic<bool>& cancel) {
  const auto asked = DecodeVerdictQuestion(question.data(), question.size());
  if (!asked) {
    return {};  // bytes of the wrong shape: answered with nothing, taken as unknown
  }
  return EncodeVerdictAnswer(SearchVerdict(*asked, &cancel));
}
