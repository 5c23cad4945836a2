// The headless runner's script format: what it accepts and how it reports a mistake.
#include "platform/headless_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Gives script text to ParseScript and checks the events or the error that comes back. A good
// script has an empty error; a mistake gives one message with its line number and no events at
// all. Which field of an event is filled depends on its action: input for presses and releases,
// file for a shot, x and y for the pointer, text for typing and the clipboard. InputNamed, tested
// by itself, turns a key's name into its number.
TEST(HeadlessScript, ReadsEventsSkippingBlankLinesAndComments) {
  const ScriptParse parse = ParseScript(
      "# title\n\n100 press Enter\n130 release Enter\n  200 shot a.png\n300 blur\n400 focus\n"
      "500 press Mouse\n500 press Pad\n900 close\n");
  ASSERT_EQ(parse.error, "");
  // The size is asserted before any event is indexed, since a short list would be read past its
  // end. The title and the blank line give no event, the indented line does, and two events may
  // share the time 500.
  ASSERT_EQ(parse.events.size(), 8u);
  EXPECT_EQ(parse.events[0].ms, 100);
  EXPECT_EQ(parse.events[0].action, ScriptAction::Press);
  EXPECT_EQ(parse.events[0].input, 28);
  EXPECT_EQ(parse.events[2].action, ScriptAction::Shot);
  EXPECT_EQ(parse.events[2].file, "a.png");
  EXPECT_EQ(parse.events[5].input, kMouseInput);
  EXPECT_EQ(parse.events[6].input, kPadInput);
  EXPECT_EQ(parse.events[7].action, ScriptAction::Close);
}

TEST(HeadlessScript, ReadsThePointersPlaceAndButtons) {
  const ScriptParse parse = ParseScript(
      "0 pointer 0 0\n10 pointer 639 479\n20 pointer none\n30 press MouseLeft\n"
      "40 release MouseRight\n");
  ASSERT_EQ(parse.error, "");
  ASSERT_EQ(parse.events.size(), 5u);
  // "none" is stored as -1, -1, which no place in the picture can equal. 639 479 is the last place
  // accepted; 640 and 480 are refused in the mistakes test.
  const std::pair<int32_t, int32_t> places[] = {{0, 0}, {639, 479}, {-1, -1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(parse.events[i].action, ScriptAction::Pointer);
    EXPECT_EQ(parse.events[i].x, places[i].first) << i;
    EXPECT_EQ(parse.events[i].y, places[i].second) << i;
  }
  EXPECT_EQ(parse.events[3].action, ScriptAction::Press);
  EXPECT_EQ(parse.events[3].input, kMouseLeftInput);
  EXPECT_EQ(parse.events[4].action, ScriptAction::Release);
  EXPECT_EQ(parse.events[4].input, kMouseRightInput);
}

TEST(HeadlessScript, TypedTextAndTheClipboardTakeTheRestOfTheLine) {
  const std::pair<const char*, ScriptAction> events[] = {{"type", ScriptAction::Type},
                                                         {"clipboard", ScriptAction::Clipboard}};
  // After the event's name and one space, every byte to the line's end, a Windows one too.
  const std::pair<const char*, const char*> texts[] = {
      {"abc", "abc"},
      {"  two spaces, # and a hash  ", "  two spaces, # and a hash  "},
      {"#@$.+*", "#@$.+*"},
      {"ステージ 1\r", "ステージ 1"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},  // U+FFFD, typed as itself
  };
  for (const auto& [name, action] : events) {
    for (const auto& [written, read] : texts) {
      // The space added here is the separator. The text with two leading spaces therefore follows
      // three, and just the first is taken off.
      const ScriptParse parse = ParseScript("5 " + std::string(name) + " " + written + "\n");
      ASSERT_EQ(parse.error, "") << name << " " << written;
      ASSERT_EQ(parse.events.size(), 1u);
      EXPECT_EQ(parse.events[0].action, action);
      EXPECT_EQ(parse.events[0].text, read) << name;
    }
  }
}

TEST(HeadlessScript, KeyNamesAreDirectInputNumbers) {
  // The numbers follow the keys' places on the keyboard, not the alphabet: Y is 21 and Z is 44. An
  // arrow key is its keypad twin plus 128, as Up is 72 + 128 = 200, and KeypadEnter is Enter plus
  // 128, 28 + 128 = 156.
  const std::pair<const char*, int32_t> keys[] = {
      {"Escape", 1},
      {"R", 19},
      {"Enter", 28},
      {"Up", 200},
      {"Left", 203},
      {"Right", 205},
      {"Down", 208},
      {"Space", 57},
      {"A", 30},
      {"CapsLock", 58},
      {"KeypadEnter", 156},
      {"KeypadUp", 72},
      {"KeypadDown", 80},
      {"KeypadLeft", 75},
      {"KeypadRight", 77},
      {"Z", 44},
      {"Y", 21},
      {"Backspace", 14},
      {"H", 35},
      {"W", 17},
      {"Shift", 42},
      {"RightShift", 54},
      {"M", 50},
  };
  for (const auto& [name, number] : keys) {
    EXPECT_EQ(InputNamed(name), number) << name;
  }
  EXPECT_EQ(InputNamed("enter"), std::nullopt) << "names are case-sensitive";
}

TEST(HeadlessScript, RejectsMistakesWithTheirLineNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"100 press\n", "line 1: \"press\" takes one argument"},
      {"100 press Enter\n50 release Enter\n", "line 2: events must come in time order"},
      {"soon press Enter\n", "line 1: expected a time in milliseconds, got \"soon\""},
      {"-5 close\n", "line 1: expected a time in milliseconds, got \"-5\""},
      {"\n100 tap Enter\n", "line 2: unknown event \"tap\""},
      {"100 press Return\n", "line 1: unknown key \"Return\""},
      {"100 close now\n", "line 1: \"close\" takes no argument"},
      {"100 press Enter Up\n", "line 1: \"press\" takes one argument"},
      {"100 type\n", "line 1: \"type\" takes a text after one space"},
      {"100 type \n", "line 1: \"type\" takes a text after one space"},
      {"100 clipboard\r\n", "line 1: \"clipboard\" takes a text after one space"},
      {"100 type caf\xE9\n", "line 1: \"type\" takes UTF-8 text"},
      {"100 clipboard \xE6\xAD\n", "line 1: \"clipboard\" takes UTF-8 text"},
  };
  const std::string pointer = ": \"pointer\" takes X Y in the 640 x 480 picture, from 0 0, or none";
  // These messages are joined at run time, so the pairs own them as strings; a const char* would
  // point into a temporary already gone. The last case has too many digits for a 64-bit number and
  // must be refused, not wrapped into range.
  const std::pair<const char*, std::string> pointerCases[] = {
      {"100 pointer\n", "line 1" + pointer},
      {"100 pointer 5\n", "line 1" + pointer},
      {"100 pointer 640 0\n", "line 1" + pointer},
      {"100 pointer 0 480\n", "line 1" + pointer},
      {"100 pointer -1 5\n", "line 1" + pointer},
      {"100 pointer 1 2 3\n", "line 1" + pointer},
      {"100 pointer none 3\n", "line 1" + pointer},
      {"100 pointer 0x1 2\n", "line 1" + pointer},
      {"100 pointer 99999999999999999999 2\n", "line 1" + pointer},
  };
  for (const auto& [script, error] : pointerCases) {
    const ScriptParse parse = ParseScript(script);
    EXPECT_EQ(parse.error, error) << script;
    EXPECT_TRUE(parse.events.empty());
  }
  for (const auto& [script, error] : cases) {
    const ScriptParse parse = ParseScript(script);
    EXPECT_EQ(parse.error, error) << script;
    // Events read before the mistake are dropped too: the second script starts with a valid press,
    // yet the list is empty.
    EXPECT_TRUE(parse.events.empty());
  }
}
