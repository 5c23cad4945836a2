// Setting up the headless platform: a virtual clock, scripted input, a trace of every platform
// call and screenshots, with no window and no sound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/headless_script.h"

struct HeadlessOptions {
  std::vector<ScriptEvent> events;
  std::FILE* trace = nullptr;  // no trace when null
  int64_t idleMs = 5000;       // after the last event, then the window is closed
  bool failStart = false;      // StartPlatform returns -1
  // A game still calling the platform this long after its window closed, in virtual time or in
  // calls (a loop that never reaches a wait moves no time), is a runaway: the next call throws.
  int64_t endCapMs = 60000;
  int64_t endCapCalls = 100000;
  // Called at the end of every PresentFrame, that is once per screen pass.
  std::function<void()> afterPresent;
};

// Thrown from a platform call once the game has outlived endCapMs or endCapCalls after the close.
class HeadlessRunaway : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Called once before the entry routine runs.
void ConfigureHeadless(HeadlessOptions options);
// The trace's last line.
void TraceExit(int32_t code);
