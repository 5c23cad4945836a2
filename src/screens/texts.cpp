// The Japanese column holds the screens' texts exactly as they were first written; the English
// one is laid out to fit the same places (8 pixels an ASCII character, 16 a Japanese one).
#include "screens/texts.h"

#include "board/stage_layouts.h"

namespace {

// Pairs one Text with its string in each language. The strings are literals, which live as long as
// the program, so the pointers handed out by TextOf stay valid and nobody frees them.
struct Entry {
  Text text;
  const char* japanese;
  const char* english;
};

// The rows are found by their tag, not by position, and their order differs from the enum's:
// EditorKeysLeave, for one, stands after the verdicts here but before them in the enum. Indexing
// this table by the enum's value would therefore give wrong texts. Both columns of a printf format
// must take the same conversions in the same order, since a caller passes the same arguments
// whichever language is on: GeneratedBestFormat takes %s and then %d in both. A new enumerator
// needs a row here; without one the code still builds and the text comes out blank.
const Entry kTexts[] = {
    {Text::PressAnyKey, "Press Any Key", "Press Any Key"},
    {Text::HeaderStage, "STAGE %d \n", "STAGE %d \n"},
    {Text::HeaderSteps, "現在の歩数: %d 歩\n", "Steps: %d\n"},
    {Text::ClearNewBest, "ハイスコア更新！", "New best!"},
    {Text::ClearSteps, "かかった歩数： %d 歩\n", "Steps taken : %d\n"},
    {Text::ClearBest, "ハイスコア　： %d 歩\n", "Best        : %d\n"},
    {Text::TitleLanguageKey, "L: English / 日本語", "L: 日本語 / English"},
    {Text::ActionUndo, "もどす", "undo"},
    {Text::ActionHint, "ヒント", "hint"},
    {Text::ActionRestart, "やり直し", "restart"},
    {Text::ActionBack, "選択", "back"},
    {Text::ActionWatchBest, "最短手順を再生", "watch the best known"},
    {Text::ActionWatchOwn, "自分のベストを再生", "watch your best"},
    {Text::StuckNotice, "行きづまり！", "Stuck!"},
    {Text::BestKnown, "最短記録　　： %d 歩\n", "Best known  : %d\n"},
    {Text::BestKnownBeaten, "最短記録 %d 歩を更新！\n", "Beat the best known %d!\n"},
    {Text::FewestKnown, "最短手数　　： %d 歩\n", "Fewest      : %d\n"},
    {Text::FewestReached, "最短手数 %d 歩でクリア！\n", "A shortest way: %d!\n"},
    {Text::HintThinking, "ヒントを考え中", "Thinking"},
    {Text::HintNotFound, "ヒントは見つかりませんでした", "No hint found"},
    {Text::ReplayNeedsClear, "再生できるのはクリアしたステージだけです",
     "Only cleared stages can be watched"},
    {Text::ReplayNoBestKnown, "このステージの最短手順はありません",
     "No best known moves for this stage"},
    {Text::ReplayNoOwnBest, "このステージの自分の手順は記録されていません",
     "Your moves for this stage were not kept"},
    {Text::ReplayUnplayable, "この手順は再生できません", "These moves cannot be played"},
    {Text::ReplayOfBestKnown, "再生中：最短記録の手順", "Watching: the best known moves"},
    {Text::ReplayOfFewest, "再生中：最短手数の手順", "Watching: a shortest way"},
    {Text::ReplayOfOwnBest, "再生中：自分のベスト", "Watching: your best"},
    {Text::ReplayKeys, "Space:一時停止  ←→:速さ  Esc:やめる", "Space:pause  ←→:speed  Esc:stop"},
    {Text::ReplayPausedKeys, "一時停止中  Space:再開  ←→:速さ  Esc:やめる",
     "Paused  Space:resume  ←→:speed  Esc:stop"},
    {Text::ReplaySpeedQuarter, "速さ ×1/4", "Speed ×1/4"},
    {Text::ReplaySpeedHalf, "速さ ×1/2", "Speed ×1/2"},
    {Text::ReplaySpeedNormal, "速さ ×1", "Speed ×1"},
    {Text::ReplaySpeedDouble, "速さ ×2", "Speed ×2"},
    {Text::ReplaySpeedQuadruple, "速さ ×4", "Speed ×4"},
    {Text::ReplayCleared, "クリア！ ステージ選択にもどります", "Cleared! Back to the stage select"},
    {Text::SelectTabToPacks, "Tab:ステージパック", "Tab: stage packs"},
    {Text::SelectTabNext, "Tab:つぎへ", "Tab: next"},
    {Text::SelectEditKey, "E:エディタ", "E: edit"},
    {Text::EditorThemeFormat, "テーマ %d", "Theme %d"},
    {Text::EditorNoName, "(名前なし)", "(no name)"},
    {Text::EditorKeysHint, "H:キー一覧  Esc:もどる", "H:keys  Esc:back"},
    {Text::EditorKeysCursor, "←↑↓→:カーソル  Space を押したまま:ブラシでぬる",
     "Arrows:cursor  hold Space:paint with the brush"},
    {Text::EditorKeysSymbols, ". # R B G Y P U K @:そのマスに置く（パックの記号）",
     ". # R B G Y P U K @:set the cell (the pack symbols)"},
    {Text::EditorKeysBrush, "Tab / Shift+Tab:ブラシをえらぶ", "Tab / Shift+Tab:choose the brush"},
    {Text::EditorKeysUndo, "Z:もどす  Shift+Z / Ctrl+Y:やり直す", "Z:undo  Shift+Z / Ctrl+Y:redo"},
    {Text::EditorKeysTheme, "T:テーマを変える", "T:next theme"},
    {Text::EditorKeysPlay, "Enter:ためしにあそぶ（Esc でエディタにもどる）",
     "Enter:play it (Esc comes back to the editor)"},
    {Text::EditorCannotPlay, "まだあそべません：スタート、ブロック、色ごとに２つずつ",
     "Not playable yet: a start, blocks, each colour in pairs"},
    {Text::EditorClearedFormat, "クリア！ %d 歩\n", "Cleared in %d moves\n"},
    {Text::EditorSavedFormat, "保存しました：パックの %d 番\n", "Saved as stage %d of the pack\n"},
    {Text::EditorPackFull, "保存できません：パックは 20 ステージです",
     "Not saved: the pack holds 20 stages"},
    {Text::EditorPackUnreadable, "保存できません：パックのファイルが読めません",
     "Not saved: the pack's file is no pack the game reads"},
    {Text::EditorNotSaved, "保存できませんでした：書きこめません",
     "Not saved: it could not be written"},
    {Text::EditorKeysSave, "S:パックに保存", "S:save into the pack"},
    {Text::EditorKeysMouse, "マウス：左でブラシ、右で床をぬる（パレットでブラシをえらぶ）",
     "Mouse: left paints the brush, right lays floor"},
    {Text::EditorKeysName, "N:ステージの名前", "N:name the stage"},
    {Text::EditorKeysCode, "C:共有コードをコピー  V:コードをはりつける",
     "C:copy the share code  V:paste a code"},
    {Text::EditorNaming, "名前（Enter:決定 Esc:やめる）：", "Name (Enter:keep Esc:cancel): "},
    {Text::EditorCodeCopiedFormat, "共有コードをコピーしました（%d 文字）\n",
     "The share code is on the clipboard (%d characters)\n"},
    {Text::EditorNoClipboard, "クリップボードが使えません", "No clipboard to copy to"},
    {Text::EditorCodeOpened, "コードのステージを開きました（Z でもどす）",
     "Opened the code's stage (Z takes it back)"},
    {Text::EditorCodeNone, "クリップボードにコードがありません", "No code on the clipboard"},
    {Text::EditorCodeNewer, "新しい版のコードです：ゲームを新しくしてください",
     "A code of a newer version: update the game"},
    {Text::EditorCodeCut, "コードが途中で切れています", "The code is cut short"},
    {Text::EditorCodeMistyped, "コードがちがいます（打ちまちがい？）",
     "The code does not check out (mistyped?)"},
    {Text::VerdictThinking, "考え中", "Thinking"},
    {Text::VerdictClearableFormat, "%d 歩でクリアできます\n", "Clearable in %d moves\n"},
    {Text::VerdictClearableThinkingFormat, "%d 歩でクリアできます（もっと短く考え中）\n",
     "Clearable in %d moves (looking for fewer)\n"},
    {Text::VerdictFewestFormat, "クリアできます　最短 %d 歩\n", "Clearable: fewest %d moves\n"},
    {Text::VerdictDead, "クリアできません（×のブロック）", "Can never be cleared (see the ×)"},
    {Text::VerdictUnknown, "予算内ではわかりませんでした", "Unknown within the budget"},
    {Text::VerdictNoStart, "スタート（@）を床に置いてください",
     "Put the start (@) on a floor cell"},
    {Text::VerdictNoBlocks, "ブロックがありません", "No blocks to clear"},
    {Text::VerdictOddColour, "ペアにならない色があります", "A colour's blocks cannot all pair"},
    {Text::EditorCodeNotAStage, "ステージのコードではありません", "That is no stage's code"},
    {Text::EditorKeysLeave, "Esc:ステージ選択にもどる", "Esc:back to the stage select"},
    {Text::DailyTitleFormat, "今日のステージ %s", "Daily stage %s"},
    {Text::EndlessTitle, "エンドレス", "Endless"},
    {Text::GeneratedBestFormat, "%s  ハイスコア: %d 歩", "%s  Best: %d steps"},
    {Text::GeneratedNoBestFormat, "%s  ハイスコア: -- 歩", "%s  Best: -- steps"},
    {Text::EndlessRowFormat, "%s  クリア: %d", "%s  Cleared: %d"},
    {Text::GeneratedMakingFormat, "%s  ステージを作成中", "%s  Making a stage"},
    {Text::GeneratedFailedFormat, "%s  作れませんでした", "%s  Could not make one"},
    {Text::VerdictBandFormat, "むずかしさ: %s", "Difficulty: %s"},
    {Text::GeneratedNotReady, "ステージを作成中です", "The stage is still being made"},
};

// The formats name their stage number in the text itself; only the best count is formatted in.
const char* const kUnlockedRows[2][kStageCount] = {
    {
        "STAGE1  ハイスコア: %d 歩\n", "STAGE2  ハイスコア: %d 歩\n", "STAGE3  ハイスコア: %d 歩\n",
        "STAGE4  ハイスコア: %d 歩\n", "STAGE5  ハイスコア: %d 歩\n", "STAGE6  ハイスコア: %d 歩\n",
        "STAGE7  ハイスコア: %d 歩\n", "STAGE8  ハイスコア: %d 歩\n", "STAGE9  ハイスコア: %d 歩\n",
        "STAGE10 ハイスコア: %d 歩\n", "STAGE11 ハイスコア: %d 歩\n", "STAGE12 ハイスコア: %d 歩\n",
        "STAGE13 ハイスコア: %d 歩\n", "STAGE14 ハイスコア: %d 歩\n", "STAGE15 ハイスコア: %d 歩\n",
        "STAGE16 ハイスコア: %d 歩\n", "STAGE17 ハイスコア: %d 歩\n", "STAGE18 ハイスコア: %d 歩\n",
        "STAGE19 ハイスコア: %d 歩\n", "STAGE20 ハイスコア: %d 歩\n",
    },
    {
        "STAGE1  Best: %d steps\n", "STAGE2  Best: %d steps\n", "STAGE3  Best: %d steps\n",
        "STAGE4  Best: %d steps\n", "STAGE5  Best: %d steps\n", "STAGE6  Best: %d steps\n",
        "STAGE7  Best: %d steps\n", "STAGE8  Best: %d steps\n", "STAGE9  Best: %d steps\n",
        "STAGE10 Best: %d steps\n", "STAGE11 Best: %d steps\n", "STAGE12 Best: %d steps\n",
        "STAGE13 Best: %d steps\n", "STAGE14 Best: %d steps\n", "STAGE15 Best: %d steps\n",
        "STAGE16 Best: %d steps\n", "STAGE17 Best: %d steps\n", "STAGE18 Best: %d steps\n",
        "STAGE19 Best: %d steps\n", "STAGE20 Best: %d steps\n",
    },
};
// Laid out like kUnlockedRows, Japanese first and then English, each from stage 1 up, so one pair
// of indexes serves both tables. These rows have no conversion; printf ignores surplus arguments,
// so a caller may pass the best count for a locked row too. One-digit stages carry two spaces and
// two-digit ones a single space, which makes each prefix eight characters wide and lines the
// counts up. If kStageCount grew without new rows in both tables, the missing elements would be
// null pointers.
const char* const kLockedRows[2][kStageCount] = {
    {
        "STAGE1  ハイスコア: -- 歩\n", "STAGE2  ハイスコア: -- 歩\n", "STAGE3  ハイスコア: -- 歩\n",
        "STAGE4  ハイスコア: -- 歩\n", "STAGE5  ハイスコア: -- 歩\n", "STAGE6  ハイスコア: -- 歩\n",
        "STAGE7  ハイスコア: -- 歩\n", "STAGE8  ハイスコア: -- 歩\n", "STAGE9  ハイスコア: -- 歩\n",
        "STAGE10 ハイスコア: -- 歩\n", "STAGE11 ハイスコア: -- 歩\n", "STAGE12 ハイスコア: -- 歩\n",
        "STAGE13 ハイスコア: -- 歩\n", "STAGE14 ハイスコア: -- 歩\n", "STAGE15 ハイスコア: -- 歩\n",
        "STAGE16 ハイスコア: -- 歩\n", "STAGE17 ハイスコア: -- 歩\n", "STAGE18 ハイスコア: -- 歩\n",
        "STAGE19 ハイスコア: -- 歩\n", "STAGE20 ハイスコア: -- 歩\n",
    },
    {
        "STAGE1  Best: -- steps\n", "STAGE2  Best: -- steps\n", "STAGE3  Best: -- steps\n",
        "STAGE4  Best: -- steps\n", "STAGE5  Best: -- steps\n", "STAGE6  Best: -- steps\n",
        "STAGE7  Best: -- steps\n", "STAGE8  Best: -- steps\n", "STAGE9  Best: -- steps\n",
        "STAGE10 Best: -- steps\n", "STAGE11 Best: -- steps\n", "STAGE12 Best: -- steps\n",
        "STAGE13 Best: -- steps\n", "STAGE14 Best: -- steps\n", "STAGE15 Best: -- steps\n",
        "STAGE16 Best: -- steps\n", "STAGE17 Best: -- steps\n", "STAGE18 Best: -- steps\n",
        "STAGE19 Best: -- steps\n", "STAGE20 Best: -- steps\n",
    },
};

// The index must agree with the order of the two blocks in the row tables. Any language but
// English falls to column 0, the same fallback TextOf makes.
size_t ColumnOf(Language language) { return language == Language::English ? 1 : 0; }

}  // namespace

// Walks the table from the top and takes the first row whose tag matches, so a second row for the
// same Text would never be seen. The result is the raw format where the text is one: filling it in
// is the caller's part.
const char* TextOf(Language language, Text text) {
  for (const Entry& entry : kTexts) {
    if (entry.text == text) {
      return language == Language::English ? entry.english : entry.japanese;
    }
  }
  // Reached when no row has the tag. The pointer is still a real string, so TextWidth, which reads
  // its argument without a null check, can take the result as it is.
  return "";
}

// The caller decides whether the stage is open; nothing here looks at the progress. English, stage
// 3, unlocked reads kUnlockedRows[1][2], "STAGE3  Best: %d steps\n"; locked, it reads
// kLockedRows[1][2] with the dashes.
const char* StageRowFormat(Language language, int32_t stage, bool unlocked) {
  // This must come before the cast below: stage 0 would give -1, which as a size_t is a huge index
  // far outside the tables.
  if (stage < 1 || stage > kStageCount) {
    return "";
  }
  const auto index = static_cast<size_t>(stage - 1);
  return unlocked ? kUnlockedRows[ColumnOf(language)][index]
                  : kLockedRows[ColumnOf(language)][index];
}

// Adds the widths up from the UTF-8 bytes without decoding the characters. "Tab:つぎへ" is four ASCII
// characters and three others: 4 * 8 + 3 * 16 = 80. A format should be filled in before it is
// measured, as "%d" itself counts as two characters, 16 pixels. The text must not be null and must
// end with a zero byte.
int32_t TextWidth(const char* text) {
  int32_t width = 0;
  // Read as unsigned because plain char may be signed: the bytes of a Japanese character would
  // then be negative, pass the test for ASCII and count 8 each.
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
    if (*c < 0x80) {
      // Many formats end in a newline, which takes no room: "STAGE 7 \n" measures 64. It does not
      // start a new count either, so a text with a newline in its middle gives the sum of its
      // lines.
      width += *c == '\n' ? 0 : 8;
    } else if ((*c & 0xC0) == 0xC0) {
      width += 16;  // the first byte of a character beyond ASCII; its others add nothing
    }
  }
  return width;
}
