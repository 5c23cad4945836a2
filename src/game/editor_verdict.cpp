/*
 * Carries one stage's verdict through up to two background searches, with VerdictState holding the
 * only job and everything the next search needs. StartVerdict checks the rules and starts the
 * first search; PollVerdict, called again and again, collects a finished answer and hands it to
 * TakeAnswer, which settles the verdict or starts the second search. What the first search found
 * stays readable while the second runs.
 */
#include "game/editor_verdict.h"

#include <algorithm>

#include "board/stage_pack.h"
#include "game/verdict_message.h"
#include "platform/platform.h"

namespace {

// The page runs the verdict in a worker of its own, apart from the hint's, so that dropping one
// never ends the other's search.
constexpr const char* kVerdictWorker = "verdict_worker";

// Resetting the job to -1 makes a second call harmless, so callers need not know whether a search
// runs.
void DropJob(VerdictState& state) {
  if (state.job > 0) {
    DropBackgroundJob(state.job);
  }
  state.job = -1;
}

void Settle(Verdict& verdict) {
  verdict.settled = true;
  verdict.phase = VerdictPhase::Idle;
}

// Starts the search of that phase; a job that cannot start settles what the verdict has.
void StartSearch(VerdictState& state, VerdictPhase phase) {
  VerdictQuestion question;
  // The question is built from the state's own copy of the stage, so both searches judge the same
  // board whatever the caller has since done to its own.
  question.board = state.board;
  question.startCol = state.startCol;
  question.startRow = state.startRow;
  const bool first = phase == VerdictPhase::FirstWay;
  question.search = static_cast<int32_t>(first ? VerdictSearch::FirstWay : VerdictSearch::Fewest);
  question.budgetNodes = first ? state.budget.firstNodes : state.budget.fullNodes;
  const std::vector<uint8_t> bytes = EncodeVerdictQuestion(question);
  state.verdict.phase = phase;
  state.verdict.settled = false;
  state.job = StartBackgroundJob(kVerdictWorker, VerdictWork, bytes.data(),
                                 static_cast<int32_t>(bytes.size()));
  if (state.job <= 0) {
    state.job = -1;
    // Only Thinking turns into Unknown: when the second search cannot start, a way found by the
    // first is kept.
    if (state.verdict.kind == VerdictKind::Thinking) {
      state.verdict.kind = VerdictKind::Unknown;
    }
    Settle(state.verdict);
  }
}

void TakeAnswer(VerdictState& state, const VerdictAnswer& answer) {
  Verdict& verdict = state.verdict;
  const bool first = verdict.phase == VerdictPhase::FirstWay;
  verdict.nodes += answer.nodes;
  switch (answer.finding) {
    case VerdictFinding::Dead:
      verdict.kind = VerdictKind::Dead;
      verdict.moves = -1;
      verdict.reason = answer.reason;
      verdict.blocks = answer.blocks;
      Settle(verdict);
      return;
    case VerdictFinding::Fewest:
      verdict.kind = VerdictKind::Clearable;
      verdict.moves = answer.moves;
      verdict.proven = true;
      verdict.band = answer.band;
      Settle(verdict);
      return;
    case VerdictFinding::Clearable:
      // The longer search starts over and may keep a longer way than the first one found.
      verdict.moves = verdict.kind == VerdictKind::Clearable ? std::min(verdict.moves, answer.moves)
                                                             : answer.moves;
      // Set only after moves, whose choice reads the old kind: 40 moves and then 46 stay 40, while
      // 40 and then 38 become 38.
      verdict.kind = VerdictKind::Clearable;
      verdict.band = answer.band != 0 ? answer.band : verdict.band;
      break;
    case VerdictFinding::Unknown:
      break;
  }
  // Reached with a way or with nothing found; either way the longer search follows, and if it
  // cannot start, StartSearch settles the verdict.
  if (first) {
    StartSearch(state, VerdictPhase::Fewest);
    return;
  }
  if (verdict.kind == VerdictKind::Thinking) {
    verdict.kind = VerdictKind::Unknown;
  }
  Settle(verdict);
}

}  // namespace

VerdictState::~VerdictState() { DropJob(*this); }

void StartVerdict(VerdictState& state, const Board& board, int32_t startCol, int32_t startRow) {
  // The old job goes first, or its answer would later be taken for the new stage.
  DropJob(state);
  state.verdict = Verdict{};
  state.board = board;
  state.startCol = startCol;
  state.startRow = startRow;
  const std::vector<StageFault> problems = CheckStageRules(board, startCol, startRow);
  if (!problems.empty()) {
    state.verdict.kind = VerdictKind::Malformed;
    state.verdict.reason = problems.front().what;
    return;
  }
  // Must be set before StartSearch, which looks at it when the job fails to start.
  state.verdict.kind = VerdictKind::Thinking;
  StartSearch(state, VerdictPhase::FirstWay);
}

void StartVerdict(VerdictState& state, const PackStage& stage) {
  StartVerdict(state, stage.board, stage.startCol, stage.startRow);
}

const Verdict& PollVerdict(VerdictState& state) {
  if (state.job <= 0) {
    return state.verdict;
  }
  ++state.verdict.passesWaiting;
  if (IsBackgroundJobDone(state.job) == 0) {
    return state.verdict;
  }
  std::vector<uint8_t> bytes;
  TakeBackgroundAnswer(state.job, &bytes);  // -1 for a job lost: no bytes, taken as unknown
  // Cleared before TakeAnswer, which may store the next search's job here; clearing it afterwards
  // would lose that job.
  state.job = -1;
  TakeAnswer(state, DecodeVerdictAnswer(bytes.data(), bytes.size()).value_or(VerdictAnswer{}));
  return state.verdict;
}

void CancelVerdict(VerdictState& state) {
  DropJob(state);
  if (state.verdict.kind == VerdictKind::Thinking) {
    state.verdict.kind = VerdictKind::Unknown;
  }
  Settle(state.verdict);
}
