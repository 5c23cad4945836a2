// tessarind in a browser page: the same options as the desktop program (the page passes them from
// its address), and where the program would end, the page is told so.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "board/share_code.h"
#include "game/key_bindings.h"
#include "platform/platform_web.h"

// clang-format off
EM_JS(void, web_action_keys, (int undo, int redo, int restart, int hint, int back), {
  Module.tessarind.setActionKeys({undo, redo, restart, hint, back});
});
// clang-format on

namespace {

// The page's buttons press the first key of their action, as the settings file bound it, so that
// a button does what its key does (0 for an action left with no key).
void TellPageActionKeys(const KeyBindings& keys) {
  const auto first = [&keys](Action action) {
    const std::vector<int32_t>& bound = keys[static_cast<size_t>(action)];
    return bound.empty() ? 0 : static_cast<int>(bound.front());
  };
  web_action_keys(first(Action::Undo), first(Action::Redo), first(Action::Restart),
                  first(Action::Hint), first(Action::Back));
}

// A stage code in the page's address is a link someone followed, not an option typed: one that
// cannot be read is told on the page and the game goes on with its own stages, where the desktop
// program would refuse to start.
std::vector<char*> WithoutUnreadableStage(int argc, char** argv) {
  std::vector<char*> kept(argv, argv + argc);
  for (size_t i = 1; i + 1 < kept.size(); ++i) {
    if (std::string(kept[i]) != "--stage") continue;
    const ShareCodeReading reading = ReadShareCode(kept[i + 1]);
    if (!reading.Read()) {
      ShowPageNote("The stage in this address cannot be played: " + reading.what);
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i),
                 kept.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    break;
  }
  return kept;
}

int32_t Run(int argc, char** argv) {
  // The settings file lives in the page's stored folder ($XDG_CONFIG_HOME, set by the page).
  std::vector<char*> args = WithoutUnreadableStage(argc, argv);
  args.push_back(nullptr);
  GameOptions options;
  if (const int32_t refused =
          ReadPlayerOptions(static_cast<int>(args.size()) - 1, args.data(), options);
      refused != 0) {
    return refused;
  }
  TellPageActionKeys(options.keys);
  return RunTessarind(options) & 0xFF;
}

}  // namespace

int main(int argc, char** argv) {
  // Emscripten's file system starts with a umask of 0777, which would leave every file the game
  // saves unreadable, the next start's included; a desktop's usual one instead.
  umask(022);
  const int32_t code = Run(argc, argv);
  ReportGameEnded(code);
  return code;
}
