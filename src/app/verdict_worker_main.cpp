// verdict_worker.js: the stage editor's verdict search as a program of its own, run in a Web
// Worker (src/platform/background_web.cpp) apart from the hint's, so that an edit that drops a
// verdict search never ends a hint's. The game sends a question and gets back the answer of the
// same work the desktop runs on a thread.
#include <emscripten.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "game/verdict_work.h"

extern "C" EMSCRIPTEN_KEEPALIVE void TessarindBackgroundWork(char* data, int size) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  const std::atomic<bool> never{false};  // a search no longer wanted ends with its worker
  std::vector<uint8_t> reply = VerdictWork(std::vector<uint8_t>(bytes, bytes + size), never);
  emscripten_worker_respond(reinterpret_cast<char*>(reply.data()), static_cast<int>(reply.size()));
}
