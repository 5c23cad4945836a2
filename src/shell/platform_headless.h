// Setting up the headless platform: a virtual clock, scripted input, a trace of every platform
// call and screenshots, with no window and no sound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "shell/headless_script.h"

struct HeadlessOptions {
  std::vector<ScriptEvent> events;
  std::FILE* trace = nullptr;  // no trace when null
  int64_t idleMs = 5000;       // after the last event, then the window is closed
  bool failStart = false;      // StartPlatform returns -1
  // Called at the end of every PresentFrame, that is once per screen pass.
  std::function<void()> afterPresent;
};

// Called once before the entry routine runs.
void ConfigureHeadless(HeadlessOptions options);
// The trace's last line.
void TraceExit(int32_t code);
