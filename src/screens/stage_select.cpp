// The hub: reads the progress record in every pass and never writes it.
#include "screens/stage_select.h"

#include <algorithm>
#include <string>

#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "game/generated_sets.h"
#include "screens/generated_select.h"
#include "platform/platform.h"
#include "screens/replay_start.h"
#include "screens/stage_sets.h"
#include "screens/stage_setup.h"
#include "screens/texts.h"

namespace {

constexpr int32_t kRowsPerColumn = 10;
// The par mark stands right of the longest row, "STAGE10 ハイスコア: 9999 歩", inside the cursor.
constexpr int32_t kParMarkOffsetX = 220;
constexpr int32_t kCooldownAfterArrow = 4;
constexpr int32_t kCooldownPassMs = 30;
constexpr int32_t kPackTitleY = 16;
// Long enough that a tap of Tab moves on by one set.
constexpr int32_t kCooldownAfterTab = 10;
constexpr int32_t kKeyE = 18;
constexpr int32_t kEditKeyX = 8;

struct RowPosition {
  int32_t textX;
  int32_t textY;
  int32_t cursorX;
  int32_t cursorY;
};

// Two columns of ten rows, 24 pixels apart, with one empty row between the fifth and the sixth.
// A stage cleared in no more moves than the best known.
bool AtPar(const GameState& state, int32_t stage) {
  const int32_t best = Records(state).save.bestSteps[stage];
  return best > 0 && Records(state).bestKnown[stage] > 0 && best <= Records(state).bestKnown[stage];
}

RowPosition RowOf(int32_t stage) {
  const int32_t row = (stage - 1) % kRowsPerColumn;
  const int32_t textY = 130 + 24 * row + (row >= 5 ? 24 : 0);
  const bool right = stage > kRowsPerColumn;
  return {right ? 335 : 75, textY, right ? 325 : 70, textY - 4};
}

// The cursor image's size: a tap anywhere on a row's cursor area takes that row.
constexpr int32_t kRowWidth = 250;
constexpr int32_t kRowHeight = 24;
// The pack line's and the editor's names at the top are small: a tap a little off them counts.
constexpr int32_t kTapSlack = 8;

bool Within(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}

// Tab's label: to the packs from the built-in stages when there are any, else on to the next set.
Text TabText(const GameState& state) {
  const bool toPacks = !Records(state).pack && !state.sets.packChoices.empty();
  return toPacks ? Text::SelectTabToPacks : Text::SelectTabNext;
}

// Enter or E on the stage under the cursor (or a tap that acts as either): a generated stage still
// being made is not there to play or edit yet, and says so instead. The player's start of an
// endless stage sets its band's next one in the making.
SelectPassResult ChooseStage(GameState& state, SelectPassResult chosen) {
  if (!GeneratedStageReady(state, state.play.stage)) {
    PlaySoundOnce(state.assets.cursorSound);
    NoteOnSelect(state, Text::GeneratedNotReady);
    state.select.cooldownPasses = kCooldownAfterTab;
    return SelectPassResult::NextPass;
  }
  PlaySoundOnce(state.assets.confirmSound);
  if (chosen == SelectPassResult::Play && ShowsGeneratedSet(state) &&
      state.sets.shown == kEndlessSet) {
    BeginEndlessStage(state, state.play.stage);
  }
  return chosen;
}

// A tap on an open row puts the cursor there, and a tap on the row under the cursor plays it; one
// on the line of replays watches, one on the pack line shows the next set, one on the editor's
// name opens it: each as its key does.
SelectPassResult TakeSelectTap(GameState& state, int32_t x, int32_t y) {
  for (int32_t stage = 1; stage <= StageCountOf(state); ++stage) {
    const RowPosition row = RowOf(stage);
    if (!Within(x, y, row.cursorX, row.cursorY, kRowWidth, kRowHeight) ||
        !IsUnlocked(stage, Records(state).save.clearedStage)) {
      continue;
    }
    if (stage == state.play.stage) {
      return ChooseStage(state, SelectPassResult::Play);
    }
    PlaySoundOnce(state.assets.cursorSound);
    state.play.stage = stage;
    return SelectPassResult::NextPass;
  }
  if (OnReplayLine(x, y)) {
    return SelectPassResult::Replay;
  }
  const int32_t top = kPackTitleY - kTapSlack;
  const int32_t height = kRowHeight + 2 * kTapSlack;
  {
    const int32_t width = TextWidth(TextOf(state.run.language, TabText(state))) + kTapSlack;
    if (Within(x, y, kPictureWidth - width - kTapSlack, top, width + kTapSlack, height)) {
      PlaySoundOnce(state.assets.cursorSound);
      NextStageSet(state);
      state.select.cooldownPasses = kCooldownAfterTab;
      return SelectPassResult::NextPass;
    }
  }
  const int32_t editWidth = TextWidth(TextOf(state.run.language, Text::SelectEditKey));
  if (Within(x, y, 0, top, kEditKeyX + editWidth + kTapSlack, height)) {
    return ChooseStage(state, SelectPassResult::Edit);
  }
  return SelectPassResult::NextPass;
}

}  // namespace

bool IsUnlocked(int32_t stage, int32_t clearedStage) {
  return stage == 1 || std::max(clearedStage, 0) >= stage - 1;
}

int32_t MoveCursor(int32_t stage, int32_t key, int32_t clearedStage) {
  const int32_t cleared = std::max(clearedStage, 0);
  switch (key) {
    case KeyDown:
      if (cleared < stage || stage == 10 || stage == 20) {
        return stage <= 10 ? 1 : 11;
      }
      return stage + 1;
    case KeyUp:
      if (stage == 1) {
        return cleared < 9 ? cleared + 1 : 10;
      }
      if (stage == 11) {
        return cleared < 19 ? cleared + 1 : 20;
      }
      return stage - 1;
    case KeyLeft:
    case KeyRight:
      if (stage >= 11) {
        return stage - 10;
      }
      return cleared >= stage + 9 ? stage + 10 : stage;
    default:
      return stage;
  }
}

void DrawStageSelect(const GameState& state) {
  BlitImage(0, 0, state.assets.image[ImgBackground], 1);
  BlitImage(60, 40, state.assets.image[ImgStageSelectPanel], 1);
  const RowPosition cursor = RowOf(state.play.stage);
  BlitImage(cursor.cursorX, cursor.cursorY, state.assets.image[ImgSelectCursor], 1);
  if (ShowsGeneratedSet(state)) {
    DrawGeneratedTitle(state, kPackTitleY);
  } else if (Records(state).pack) {
    // Above the panel, on the sky of the background.
    const std::string& title = Records(state).pack->title;
    PrintText((kPictureWidth - TextWidth(title.c_str())) / 2, kPackTitleY, title.c_str(),
              state.assets.colour.black);
  }
  if (state.run.additions) {
    const char* tab = TextOf(state.run.language, TabText(state));
    PrintText(kPictureWidth - 8 - TextWidth(tab), kPackTitleY, tab, state.assets.colour.black);
  }
  if (state.run.additions) {
    PrintText(kEditKeyX, kPackTitleY, TextOf(state.run.language, Text::SelectEditKey),
              state.assets.colour.black);
  }
  for (int32_t stage = 1; stage <= StageCountOf(state); ++stage) {
    const RowPosition row = RowOf(stage);
    if (ShowsGeneratedSet(state)) {
      DrawGeneratedRow(state, stage, row.textX, row.textY);
      if (AtPar(state, stage)) {
        PrintText(row.textX + kParMarkOffsetX, row.textY, "★", state.assets.colour.yellow);
      }
    } else if (IsUnlocked(stage, Records(state).save.clearedStage)) {
      PrintFormatted(row.textX, row.textY, state.assets.colour.white,
                     StageRowFormat(state.run.language, stage, true),
                     Records(state).save.bestSteps[stage]);
      if (state.run.additions && AtPar(state, stage)) {
        PrintText(row.textX + kParMarkOffsetX, row.textY, "★", state.assets.colour.yellow);
      }
    } else {
      PrintFormatted(row.textX, row.textY, state.assets.colour.grey,
                     StageRowFormat(state.run.language, stage, false), 0);
    }
  }
}

SelectResult RunStageSelect(GameState& state) {
  // The endless set comes back to the band last played.
  state.play.stage = state.sets.shown == kEndlessSet ? state.sets.generated.endlessBand : 1;
  state.input.RestartPointer();  // the tap that left the screen before is no tap here
  for (;;) {
    switch (StageSelectPass(state)) {
      case SelectPassResult::NextPass:
        break;
      case SelectPassResult::Play:
        return SelectResult::Play;
      case SelectPassResult::Replay:
        if (ReplayUnderCursor(state) == ReplayStartEnd::EndProgram) {
          return SelectResult::Quit;
        }
        state.input.RestartPointer();
        break;
      case SelectPassResult::Edit:
        return SelectResult::Edit;
      case SelectPassResult::Quit:
        return SelectResult::Quit;
    }
  }
}

SelectPassResult StageSelectPass(GameState& state) {
  int32_t& inputCooldown = state.select.cooldownPasses;
  // A failing frame call falls through to play, whose own check then ends the program.
  if (!CycleFrame()) {
    return SelectPassResult::Play;
  }
  if (state.run.additions) {
    PollGeneratedSets(state);
  }
  DrawStageSelect(state);
  if (state.run.additions) {
    DrawReplayLine(state);
    // Taps are looked at in every pass, so that one is never half seen; the cooldown is for keys
    // still held from the screen before, which a tap never is.
    const Gesture gesture = state.input.LookForGesture();
    if (gesture.kind == GestureKind::Tap) {
      const SelectPassResult tapped = TakeSelectTap(state, gesture.x, gesture.y);
      if (tapped != SelectPassResult::NextPass) {
        return tapped;
      }
    }
  }

  if (inputCooldown != 0) {
    inputCooldown -= 1;
    Pause(kCooldownPassMs);
    if (inputCooldown != 0) {
      return SelectPassResult::NextPass;
    }
  }

  // Each arrow is tested on its own and acts on the cursor as the earlier ones left it; the sound
  // and the cooldown belong to the press, even when the cursor cannot move.
  KeyReader& keys = state.input;
  bool arrowDown = false;
  for (const int32_t key : {KeyDown, KeyUp, KeyRight, KeyLeft}) {
    if (keys.Held(key)) {
      PlaySoundOnce(state.assets.cursorSound);
      // A pack of fewer stages moves the cursor as a progress that stops short of its last
      // stage would: never onto a row the pack does not have.
      const int32_t cleared = std::min(Records(state).save.clearedStage, StageCountOf(state) - 1);
      state.play.stage = MoveCursor(state.play.stage, key, cleared);
      inputCooldown = kCooldownAfterArrow;
      arrowDown = true;
    }
  }
  if (arrowDown) {
    return SelectPassResult::NextPass;
  }
  if (keys.Held(KeyEnter)) {
    if (!state.run.additions) {
      PlaySoundOnce(state.assets.confirmSound);
      return SelectPassResult::Play;
    }
    return ChooseStage(state, SelectPassResult::Play);
  }
  if (keys.Held(KeyEscape)) {
    ShutdownPlatform();
    return SelectPassResult::Quit;
  }
  if (state.run.additions && keys.Held(KeyW)) {
    return SelectPassResult::Replay;
  }
  if (state.run.additions && keys.Held(KeyTab)) {
    PlaySoundOnce(state.assets.cursorSound);
    NextStageSet(state);
    inputCooldown = kCooldownAfterTab;
    return SelectPassResult::NextPass;
  }
  if (state.run.additions && keys.Held(kKeyE)) {
    return ChooseStage(state, SelectPassResult::Edit);
  }
  return SelectPassResult::NextPass;
}
