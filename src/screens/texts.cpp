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
