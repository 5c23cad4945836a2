// Title once per run; then the stage select screen is the hub that every return goes back to.
#include "screens/screen_flow.h"

#include "game/game_state.h"
#include "game/own_pack.h"
#include "game/settings.h"
#include "platform/platform.h"
#include "screens/editor_screen.h"
#include "screens/play_screen.h"
#include "screens/stage_select.h"
#include "screens/texts.h"

namespace {

constexpr int32_t kSelectCooldownAfterTitle = 10;
constexpr int32_t kTitleConfirmMs = 100;
// Under "Press Any Key", left of the centre, where the title picture leaves the path clear.
constexpr int32_t kLanguageKeyX = 248;
constexpr int32_t kLanguageKeyY = 390;

}  // namespace

void SwitchLanguage(GameState& state) {
  state.run.language =
      state.run.language == Language::Japanese ? Language::English : Language::Japanese;
  // The choice is the player's from now on: the settings file keeps it, comments and all.
  if (!state.run.settingsPath.empty()) {
    RememberLanguage(state.run.settingsPath, state.run.language);
  }
}

void DrawTitle(const GameState& state) {
  BlitImage(0, 0, state.assets.image[ImgBackground], 1);
  BlitImage(100, 20, state.assets.image[ImgTitle], 1);
  PrintText(260, 360, TextOf(state.run.language, Text::PressAnyKey), state.assets.colour.black);
  if (state.run.additions) {
    PrintText(kLanguageKeyX, kLanguageKeyY, TextOf(state.run.language, Text::TitleLanguageKey),
              state.assets.colour.black);
  }
}

void RunTitleScreen(GameState& state) {
  // A failing frame call skips the picture and the wait; the stage select screen follows at once.
  if (CycleFrame()) {
    DrawTitle(state);
    WaitForAnyKey();
    // L switches the language and the title waits on, drawn anew over itself.
    while (state.run.additions && state.input.Held(KeyL)) {
      SwitchLanguage(state);
      DrawTitle(state);
      if (WaitForAnyKey() != 0) {
        break;
      }
    }
    PlaySoundOnce(state.assets.confirmSound);
    Pause(kTitleConfirmMs);
  }
  // The key that dismissed the title may still be held: the cooldown keeps it from acting.
  state.select.cooldownPasses = kSelectCooldownAfterTitle;
}

int32_t RunScreenFlow(GameState& state) {
  // --edit goes straight to the editor, and from it to the stage select.
  if (state.run.edit.on) {
    if (RunStartingEditor(state) == EditorResult::EndProgram) {
      return 0;
    }
  } else {
    RunTitleScreen(state);
  }
  for (;;) {
    const SelectResult chosen = RunStageSelect(state);
    if (chosen == SelectResult::Quit) {
      return 0;
    }
    if (chosen == SelectResult::Edit) {
      const int32_t stage = state.play.stage;
      // A stage of the player's own pack is saved over itself; any other is added to it.
      const int32_t packStage = Records(state).savePath == kOwnPackSavePath ? stage : 0;
      if (RunEditor(state, StageToEdit(state, stage), KnownMovesToEdit(state, stage), kOwnPackPath,
                    packStage) == EditorResult::EndProgram) {
        return 0;
      }
      continue;
    }
    if (EnterPlay(state) == PlayResult::EndProgram) {
      return 0;
    }
  }
}
