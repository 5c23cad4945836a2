/*
 * Builds the help lines from the key bindings and language as they are at the call, so a changed
 * binding shows the next time a line is made. KeyOf picks the key's name, Line joins it to the
 * action's text, and the public functions choose the actions and their order.
 */
#include "screens/key_help.h"

#include <initializer_list>
#include <utility>

#include "game/game_state.h"
#include "screens/texts.h"

namespace {

// An action's first key, as short as the strip allows: "Esc" for Escape, "BS" for Backspace.
std::string KeyOf(const GameState& state, Action action) {
  const auto index = static_cast<size_t>(action);
  // An action with no keys of its own falls back to its default ones; the "?" below is for when
  // those are empty too.
  const std::vector<int32_t>& keys =
      state.run.keys[index].empty() ? DefaultKeyBindings()[index] : state.run.keys[index];
  if (keys.empty()) {
    return "?";
  }
  const std::string name = KeyName(keys.front());
  if (name == "Escape") {
    return "Esc";
  }
  if (name == "Backspace") {
    return "BS";
  }
  return name;
}

std::string Line(const GameState& state, std::initializer_list<std::pair<Action, Text>> items,
                 const char* gap) {
  std::string line;
  for (const auto& [action, text] : items) {
    // Testing for an empty line puts the gap between items only, not before the first or after the
    // last.
    if (!line.empty()) {
      line += gap;
    }
    line += KeyOf(state, action);
    line += ':';
    line += TextOf(state.run.language, text);
  }
  return line;
}

}  // namespace

std::string PlayKeyHelp(const GameState& state) {
  return Line(state,
              {{Action::Undo, Text::ActionUndo},
               {Action::Hint, Text::ActionHint},
               {Action::Restart, Text::ActionRestart},
               {Action::Back, Text::ActionBack}},
              " ");
}

std::string StuckNoticeText(const GameState& state) {
  return std::string(TextOf(state.run.language, Text::StuckNotice)) + " " +
         Line(state, {{Action::Undo, Text::ActionUndo}, {Action::Restart, Text::ActionRestart}},
              " ");
}

std::string SelectReplayKeys(const GameState& state) {
  const std::string watch = KeyOf(state, Action::Watch);
  return watch + ":" + TextOf(state.run.language, Text::ActionWatchBest) + "  Shift+" + watch +
         ":" + TextOf(state.run.language, Text::ActionWatchOwn);
}
