// Points the headless platform, linked into a test, at a fresh script and an in-memory trace.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless_script.h"

class TraceCapture {
 public:
  // script: lines as the runner reads them. The clock starts at 0; StartPlatform is not called.
  explicit TraceCapture(const std::vector<std::string>& script = {}, int64_t idleMs = 5000);
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Trace lines written so far, without their times.
  std::vector<std::string> Calls();
  // The virtual time written on the last trace line, in milliseconds.
  double LastMs();

 private:
  std::vector<std::string> RawLines();
  std::FILE* stream_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
};
