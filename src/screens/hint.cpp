// The mark is text, as the stuck notice's crosses are: a yellow arrow outlined in black on the
// floor cell where the figure stands to push, pointing at the block and the way it goes. The
// floor is the one background every stage shares, where a block's own pattern cannot hide it.
#include "screens/hint.h"

#include <memory>
#include <optional>
#include <utility>

#include "board/push_rule.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/key_help.h"
#include "screens/stage_setup.h"
#include "screens/texts.h"

namespace {

constexpr int32_t kMarkInset = 8;  // a 16-pixel glyph in the middle of a 32-pixel cell
// The dots after "thinking" grow by one every this many passes, up to three.
constexpr int32_t kPassesPerDot = 10;
// The arrow is drawn in black one pixel off each way first, as its outline.
constexpr std::pair<int32_t, int32_t> kOutline[] = {{-1, 0},  {1, 0}, {0, -1}, {0, 1},
                                                    {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

// Thin arrows, the same size in every direction (the font's filled triangles are not), drawn
// twice a pixel apart across their line to make them bold.
const char* ArrowFor(int32_t facing) {
  switch (facing) {
    case Down:
      return "↓";
    case Left:
      return "←";
    case Right:
      return "→";
    default:
      return "↑";
  }
}

void SetNotice(GameState& state, HintNotice notice) {
  HintState& hint = state.play.hint;
  hint.notice = notice;
  hint.noticeAt = state.play.position;
}

bool NoticeStillFits(const GameState& state) {
  const HintState& hint = state.play.hint;
  return hint.noticeAt.col == state.play.position.col &&
         hint.noticeAt.row == state.play.position.row &&
         SameBoard(hint.noticeAt.board, state.play.position.board);
}

void TakeAnswer(GameState& state) {
  HintState& hint = state.play.hint;
  const HintAnswer answer = hint.search->TakeAnswer();
  hint.search.reset();
  switch (answer.verdict) {
    case HintVerdict::Found:
      hint.plan = answer.pushes;
      hint.shown = NextPushOf(hint.plan, state.play.position.board, state.play.position.col,
                              state.play.position.row);
      SetNotice(state, HintNotice::None);
      break;
    case HintVerdict::Stuck:
      SetNotice(state, HintNotice::Stuck);
      break;
    case HintVerdict::NotFound:
      SetNotice(state, HintNotice::NotFound);
      break;
  }
}

// The position on screen, and the stage's start with the moves of its known solutions: the best
// known (Data/solutions.txt, or a generated stage's), the player's own best clear, and a pack's
// solutions file.
HintQuestion QuestionFor(const GameState& state) {
  const StagePlay& play = state.play;
  HintQuestion question;
  question.from = play.position;
  question.start = StageStartOf(state, play.stage);
  const StageSetRecords& records = Records(state);
  if (play.stage >= 1 && play.stage < kBestStepSlots) {
    question.knownMoves = {records.bestKnownMoves[play.stage], records.ownBestMoves[play.stage],
                           records.packKnownMoves[play.stage]};
  }
  return question;
}

void AskForHint(GameState& state) {
  HintState& hint = state.play.hint;
  if (hint.search) {
    return;  // still looking
  }
  const int32_t next = NextPushOf(hint.plan, state.play.position.board, state.play.position.col,
                                  state.play.position.row);
  if (next >= 0) {
    hint.shown = next;
    SetNotice(state, HintNotice::None);
    return;
  }
  // On a known solution, its next push at once: no search, nothing to wait for.
  const HintQuestion question = QuestionFor(state);
  if (const std::optional<HintAnswer> known = KnownHint(question)) {
    hint.plan = known->pushes;
    hint.shown = NextPushOf(hint.plan, state.play.position.board, state.play.position.col,
                            state.play.position.row);
    SetNotice(state, HintNotice::None);
    return;
  }
  hint.shown = -1;
  if (state.play.stuckCheck.stuck) {
    SetNotice(state, HintNotice::Stuck);
    return;
  }
  hint.search = std::make_shared<HintSearch>(question);
  SetNotice(state, HintNotice::Thinking);
}

}  // namespace

void UpdateHint(GameState& state) {
  HintState& hint = state.play.hint;
  if (hint.search) {
    if (!hint.search->From(state.play.position)) {
      CancelHint(state);
    } else if (hint.search->Done()) {
      TakeAnswer(state);
    }
  }
  if (hint.shown >= 0 &&
      !SameBoard(hint.plan[static_cast<size_t>(hint.shown)].before, state.play.position.board)) {
    hint.shown = -1;  // pushed, or the position went elsewhere: the mark has done its work
  }
  if (hint.notice != HintNotice::Thinking && !NoticeStillFits(state)) {
    hint.notice = HintNotice::None;
  }

  if (state.input.Pressed(KeyH)) {  // once per press
    AskForHint(state);
  }
}

void CancelHint(GameState& state) {
  HintState& hint = state.play.hint;
  hint.search.reset();  // the search's end cancels the worker and waits for it
  hint.shown = -1;
  hint.notice = HintNotice::None;
}

void DrawHintMarks(const GameState& state) {
  const HintState& hint = state.play.hint;
  if (hint.shown < 0) {
    return;
  }
  const HintPush& push = hint.plan[static_cast<size_t>(hint.shown)];
  const CellStep step = StepFor(push.facing);
  const int32_t x = (push.col - step.dx) * kCellPixels + kMarkInset;
  const int32_t y = (push.row - step.dy) * kCellPixels + kMarkInset;
  const char* arrow = ArrowFor(push.facing);
  // Across the line: down a pixel for a level arrow, right a pixel for an upright one.
  const int32_t boldX = step.dy != 0 ? 1 : 0;
  const int32_t boldY = step.dx != 0 ? 1 : 0;
  for (const auto& [dx, dy] : kOutline) {
    PrintText(x + dx, y + dy, arrow, state.assets.colour.black);
    PrintText(x + boldX + dx, y + boldY + dy, arrow, state.assets.colour.black);
  }
  PrintText(x, y, arrow, state.assets.colour.yellow);
  PrintText(x + boldX, y + boldY, arrow, state.assets.colour.yellow);
}

bool HasHintNotice(const GameState& state) { return state.play.hint.notice != HintNotice::None; }

void DrawHintNotice(const GameState& state, int32_t x, int32_t y) {
  switch (state.play.hint.notice) {
    case HintNotice::None:
      break;
    case HintNotice::Thinking: {
      const char* thinking = TextOf(state.run.language, Text::HintThinking);
      PrintText(x, y, thinking, state.assets.colour.yellow);
      static const char* const kDots[] = {"", ".", "..", "..."};
      PrintText(x + TextWidth(thinking), y, kDots[(state.figure.walkPhase / kPassesPerDot) % 4],
                state.assets.colour.yellow);
      break;
    }
    case HintNotice::NotFound:
      PrintText(x, y, TextOf(state.run.language, Text::HintNotFound), state.assets.colour.yellow);
      break;
    case HintNotice::Stuck:
      PrintText(x, y, StuckNoticeText(state).c_str(), state.assets.colour.yellow);
      break;
  }
}
