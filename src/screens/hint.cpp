// The mark is text, as the stuck notice's crosses are: a yellow arrow outlined in black on the
// floor cell where the figure stands to push, pointing at the block and the way it goes. The
// floor is the one background every stage shares, where a block's own pattern cannot hide it.
#include "screens/hint.h"

#include <memory>
#include <utility>

#include "board/push_rule.h"
#include "game/game_state.h"
#include "game/state_position.h"
#include "platform/platform.h"
#include "screens/key_help.h"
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
  HintState& hint = state.hint;
  hint.notice = notice;
  hint.noticeAt = PositionOf(state);
}

bool NoticeStillFits(const GameState& state) {
  const HintState& hint = state.hint;
  return hint.noticeAt.col == state.playerCol && hint.noticeAt.row == state.playerRow &&
         SameBoard(hint.noticeAt.board, state.board);
}

void TakeAnswer(GameState& state) {
  HintState& hint = state.hint;
  const HintAnswer answer = hint.search->TakeAnswer();
  hint.search.reset();
  switch (answer.verdict) {
    case HintVerdict::Found:
      hint.plan = answer.pushes;
      hint.shown = NextPushOf(hint.plan, state.board, state.playerCol, state.playerRow);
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

void AskForHint(GameState& state) {
  HintState& hint = state.hint;
  if (hint.search) {
    return;  // still looking
  }
  const int32_t next = NextPushOf(hint.plan, state.board, state.playerCol, state.playerRow);
  if (next >= 0) {
    hint.shown = next;
    SetNotice(state, HintNotice::None);
    return;
  }
  hint.shown = -1;
  if (state.stuckCheck.stuck) {
    SetNotice(state, HintNotice::Stuck);
    return;
  }
  hint.search = std::make_shared<HintSearch>(state.board, state.playerCol, state.playerRow);
  SetNotice(state, HintNotice::Thinking);
}

}  // namespace

void UpdateHint(GameState& state) {
  HintState& hint = state.hint;
  if (hint.search) {
    if (!hint.search->From(state.board, state.playerCol, state.playerRow)) {
      CancelHint(state);
    } else if (hint.search->Done()) {
      TakeAnswer(state);
    }
  }
  if (hint.shown >= 0 &&
      !SameBoard(hint.plan[static_cast<size_t>(hint.shown)].before, state.board)) {
    hint.shown = -1;  // pushed, or the position went elsewhere: the mark has done its work
  }
  if (hint.notice != HintNotice::Thinking && !NoticeStillFits(state)) {
    hint.notice = HintNotice::None;
  }

  const bool down = IsKeyDown(KeyH) == 1;
  const bool pressed = down && !hint.keyHeld;
  hint.keyHeld = down;
  if (pressed) {
    AskForHint(state);
  }
}

void CancelHint(GameState& state) {
  HintState& hint = state.hint;
  hint.search.reset();  // the search's end cancels the worker and waits for it
  hint.shown = -1;
  hint.notice = HintNotice::None;
}

void DrawHintMarks(const GameState& state) {
  const HintState& hint = state.hint;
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
    PrintText(x + dx, y + dy, arrow, state.colBlack);
    PrintText(x + boldX + dx, y + boldY + dy, arrow, state.colBlack);
  }
  PrintText(x, y, arrow, state.colYellow);
  PrintText(x + boldX, y + boldY, arrow, state.colYellow);
}

bool HasHintNotice(const GameState& state) { return state.hint.notice != HintNotice::None; }

void DrawHintNotice(const GameState& state, int32_t x, int32_t y) {
  switch (state.hint.notice) {
    case HintNotice::None:
      break;
    case HintNotice::Thinking: {
      const char* thinking = TextOf(state.language, Text::HintThinking);
      PrintText(x, y, thinking, state.colYellow);
      static const char* const kDots[] = {"", ".", "..", "..."};
      PrintText(x + TextWidth(thinking), y, kDots[(state.walkPhase / kPassesPerDot) % 4],
                state.colYellow);
      break;
    }
    case HintNotice::NotFound:
      PrintText(x, y, TextOf(state.language, Text::HintNotFound), state.colYellow);
      break;
    case HintNotice::Stuck:
      PrintText(x, y, StuckNoticeText(state).c_str(), state.colYellow);
      break;
  }
}
