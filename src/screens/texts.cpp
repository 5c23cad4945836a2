// Japanese, as every screen of the game.
#include "screens/texts.h"

namespace {

struct Entry {
  Text text;
  const char* japanese;
};

const Entry kTexts[] = {
    {Text::PlayKeyHelp, "Z:もどす R:さいしょから Esc:ステージ選択"},
    {Text::StuckNotice, "行きづまり！ Z:もどす R:さいしょから"},
    {Text::BestKnown, "最短記録　　： %d 歩\n"},
    {Text::BestKnownBeaten, "最短記録 %d 歩を更新！\n"},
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
