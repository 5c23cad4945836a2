// The headless runner's script format: what it accepts and how it reports a mistake.
#include "platform/headless_script.h"

#include <gtest/gtest.h>

TEST(HeadlessScript, ReadsEventsSkippingBlankLinesAndComments) {
  const ScriptParse parse = ParseScript(
      "# title\n\n100 press Enter\n130 release Enter\n  200 shot a.png\n300 blur\n400 focus\n"
      "500 press Mouse\n500 press Pad\n900 close\n");
  ASSERT_EQ(parse.error, "");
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

TEST(HeadlessScript, KeyNamesAreDirectInputNumbers) {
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
  };
  for (const auto& [script, error] : cases) {
    const ScriptParse parse = ParseScript(script);
    EXPECT_EQ(parse.error, error) << script;
    EXPECT_TRUE(parse.events.empty());
  }
}
