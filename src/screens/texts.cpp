// Japanese, as every screen of the game.
#include "screens/texts.h"

namespace {

struct Entry {
  Text text;
  const char* japanese;
};

const Entry kTexts[] = {
    {Text::PlayKeyHelp, "Z:もどす H:ヒント R:やり直し Esc:選択"},
    {Text::StuckNotice, "行きづまり！ Z:もどす R:やり直し"},
    {Text::BestKnown, "最短記録　　： %d 歩\n"},
    {Text::BestKnownBeaten, "最短記録 %d 歩を更新！\n"},
    {Text::HintThinking, "ヒントを考え中"},
    {Text::HintNotFound, "ヒントは見つかりませんでした"},
    {Text::SelectReplayKeys, "W:最短手順を再生  Shift+W:自分のベストを再生"},
    {Text::ReplayNeedsClear, "再生できるのはクリアしたステージだけです"},
    {Text::ReplayNoBestKnown, "このステージの最短手順はありません"},
    {Text::ReplayNoOwnBest, "このステージの自分の手順は記録されていません"},
    {Text::ReplayUnplayable, "この手順は再生できません"},
    {Text::ReplayOfBestKnown, "再生中：最短記録の手順"},
    {Text::ReplayOfOwnBest, "再生中：自分のベスト"},
    {Text::ReplayKeys, "Space:一時停止  ←→:速さ  Esc:やめる"},
    {Text::ReplayPausedKeys, "一時停止中  Space:再開  ←→:速さ  Esc:やめる"},
    {Text::ReplaySpeedQuarter, "速さ ×1/4"},
    {Text::ReplaySpeedHalf, "速さ ×1/2"},
    {Text::ReplaySpeedNormal, "速さ ×1"},
    {Text::ReplaySpeedDouble, "速さ ×2"},
    {Text::ReplaySpeedQuadruple, "速さ ×4"},
    {Text::ReplayCleared, "クリア！ ステージ選択にもどります"},
};

}  // namespace

const char* TextOf(Text text) {
  for (const Entry& entry : kTexts) {
    if (entry.text == text) {
      return entry.japanese;
    }
  }
  return "";
}
