// The stage editor's live verdict: after every edit, what can be said of the stage as it stands.
// The loader's own problems at once; otherwise a search in the background (verdict_work.h) that
// first looks for any way to clear the stage, then for a shorter one and the proof of the
// fewest. A new edit drops the search under way and starts one for the new stage; the editor
// asks once a pass and never waits.
//
// The verdict is kinds and numbers; the screens choose the words, except the loader's problem
// and the solver's reason for a dead stage, which are English sentences from those layers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/cell.h"
#include "board/stage_pack.h"
#include "game/verdict_work.h"

enum class VerdictKind {
  Malformed,  // the loader refuses the stage: reason holds its words
  Thinking,   // a search runs and has found nothing yet
  Clearable,  // a way of `moves` moves clears it; `proven`: no way is shorter
  Dead,       // it can never be cleared: reason says why, blocks marks the blocks that make it so
  Unknown,    // the searches' budgets ran out with no way and no proof
};

// Which search is running: the progress a screen can show beside "thinking".
enum class VerdictPhase {
  Idle,      // none: the verdict is settled
  FirstWay,  // looking for any way
  Fewest,    // looking for a shorter way and the proof
};

struct Verdict {
  VerdictKind kind = VerdictKind::Unknown;
  int32_t moves = -1;   // Clearable: the fewest moves found so far
  bool proven = false;  // Clearable: moves is the fewest there can be
  int32_t band = 0;     // Clearable: the difficulty band, once the longer search has rated it
  bool settled = true;  // nothing more will come for this stage: no search runs
  std::string reason;   // Malformed: the loader's first problem; Dead: the solver's reason
  std::vector<std::pair<int32_t, int32_t>> blocks;  // Dead: (col, row) of each block to mark
  VerdictPhase phase = VerdictPhase::Idle;
  int32_t passesWaiting = 0;  // polls since this stage's search started, for a spinner
  uint64_t nodes = 0;         // positions the finished searches expanded
};

struct VerdictBudget {
  int64_t firstNodes = kVerdictFirstNodes;
  int64_t fullNodes = kVerdictFullNodes;
};

// One stage's verdict and the search behind it. It owns its background job: destroying it, or
// starting a verdict for another stage, drops the search under way.
struct VerdictState {
  VerdictState() = default;
  explicit VerdictState(VerdictBudget searchBudget) : budget(searchBudget) {}
  ~VerdictState();
  VerdictState(const VerdictState&) = delete;
  VerdictState& operator=(const VerdictState&) = delete;

  VerdictBudget budget;
  Verdict verdict;
  // The stage asked about, for the next search.
  Board board{};
  int32_t startCol = 1;
  int32_t startRow = 1;
  int32_t job = -1;  // the background job running, -1 for none
};

// Starts the verdict of the stage with the figure on (startCol, startRow), dropping any search
// still running. A stage the loader refuses is Malformed at once and starts no search.
void StartVerdict(VerdictState& state, const Board& board, int32_t startCol, int32_t startRow);
void StartVerdict(VerdictState& state, const PackStage& stage);
// Once a pass: takes a finished search's answer, and starts the next search when there is one.
// Never waits.
const Verdict& PollVerdict(VerdictState& state);
// Drops the search under way; the verdict keeps what it had, settled.
void CancelVerdict(VerdictState& state);
