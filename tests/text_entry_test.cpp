// Typed text and the clipboard as the game reads them on the headless runner: the script's texts
// read back through ReadTypedText only while entry is on, the clipboard's through ReadClipboard,
// each traced, and every read held to kTextReadLimit bytes of whole characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/typed_text.h"
#include "support/trace_capture.h"

namespace {

void PauseUntil(int32_t& nowMs, int32_t atMs) {
  Pause(atMs - nowMs);
  nowMs = atMs;
}

enum class Call { Start, Stop, Read };

struct Step {
  int32_t atMs;
  Call call;
  const char* read;  // Read: the text it gives
  const char* traced;
};

TEST(HeadlessTypedText, IsReadOnlyWhileEntryIsOnAndOnlyOnce) {
  TraceCapture capture({"10 type dropped", "30 type ab", "40 type ステ", "60 type unread",
                        "80 type late", "100 close", "110 type closed"});
  const Step steps[] = {
      {0, Call::Read, "", "ReadTypedText = \"\""},
      {20, Call::Start, nullptr, "StartTextEntry"},  // what came at 10 was typed with entry off
      {20, Call::Read, "", "ReadTypedText = \"\""},
      {50, Call::Read, "abステ", "ReadTypedText = \"abステ\""},  // both texts since the last read
      {50, Call::Read, "", "ReadTypedText = \"\""},
      {70, Call::Stop, nullptr, "StopTextEntry"},  // drops what came at 60, never read
      {90, Call::Start, nullptr, "StartTextEntry"},
      {90, Call::Read, "", "ReadTypedText = \"\""},   // what came at 80 was typed with entry off
      {120, Call::Read, "", "ReadTypedText = \"\""},  // a closed window has no keyboard
  };
  int32_t now = 0;
  for (const Step& step : steps) {
    PauseUntil(now, step.atMs);
    std::string text = "stale";
    switch (step.call) {
      case Call::Start:
        EXPECT_EQ(StartTextEntry(), 0);
        break;
      case Call::Stop:
        EXPECT_EQ(StopTextEntry(), 0);
        break;
      case Call::Read:
        ASSERT_EQ(ReadTypedText(&text), 0);
        EXPECT_EQ(text, step.read) << step.atMs;
        break;
    }
    EXPECT_EQ(capture.Calls().back(), step.traced) << step.atMs;
  }
  EXPECT_EQ(ReadTypedText(nullptr), -1);
  EXPECT_EQ(capture.Calls().back(), "ReadTypedText = -1");
}

TEST(HeadlessClipboard, ACopyReadsBackUntilTheScriptPutsAnotherText) {
  TraceCapture capture({"10 clipboard from elsewhere", "30 clipboard later"});
  int32_t now = 0;
  std::string text = "stale";
  EXPECT_EQ(ReadClipboard(&text), -1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(capture.Calls().back(), "ReadClipboard = -1");
  PauseUntil(now, 10);
  ASSERT_EQ(ReadClipboard(&text), 0);
  EXPECT_EQ(text, "from elsewhere");
  const std::string code = "Tessarind 1 #@$.+* ステージ";
  ASSERT_EQ(CopyToClipboard(code.c_str()), 0);
  EXPECT_EQ(capture.Calls().back(), "CopyToClipboard \"" + code + "\"");
  ASSERT_EQ(ReadClipboard(&text), 0);
  EXPECT_EQ(text, code);
  EXPECT_EQ(capture.Calls().back(), "ReadClipboard = \"" + code + "\"");
  PauseUntil(now, 30);
  ASSERT_EQ(ReadClipboard(&text), 0);
  EXPECT_EQ(text, "later");
  EXPECT_EQ(CopyToClipboard(nullptr), -1);
  EXPECT_EQ(ReadClipboard(nullptr), -1);
}

TEST(TextReadLimit, EveryReadIsCutBetweenCharacters) {
  struct Cut {
    std::string text;
    size_t limit;
    std::string kept;
  };
  const std::string full(kTextReadLimit - 1, 'a');
  const Cut cuts[] = {
      {"aステ", 4, "aス"},
      {"aステ", 6, "aス"},
      {"aステ", 7, "aステ"},
      {"aステ", 0, ""},
      {"\xFF\xFFZ", 1, "\xFF"},  // bytes that are no UTF-8 count one a character
      {full + "ス", kTextReadLimit, full},
  };
  for (const Cut& cut : cuts) {
    EXPECT_EQ(WholeCharactersWithin(cut.text, cut.limit), cut.kept) << cut.text.substr(0, 20);
  }
  // Both reads hold to it: a huge clipboard and a long text typed before a read.
  TraceCapture capture({"10 type " + full + "ス", "10 clipboard " + full + "ス"});
  StartTextEntry();
  Pause(10);
  std::string text;
  ASSERT_EQ(ReadTypedText(&text), 0);
  EXPECT_EQ(text, full);
  ASSERT_EQ(ReadClipboard(&text), 0);
  EXPECT_EQ(text, full);
}

}  // namespace
