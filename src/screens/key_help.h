// The key help lines, each key named as the player has it: the settings file may have moved an
// action to other keys, and letters are named by the letter they type on the player's layout.
#pragma once

#include <string>

struct GameState;

// In play: "Z:もどす H:ヒント R:やり直し Esc:選択".
std::string PlayKeyHelp(const GameState& state);
// While stuck: "行きづまり！ Z:もどす R:やり直し".
std::string StuckNoticeText(const GameState& state);
// On the stage select screen: "W:最短手順を再生  Shift+W:自分のベストを再生".
std::string SelectReplayKeys(const GameState& state);
