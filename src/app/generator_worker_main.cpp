// generator_worker.js: the stage generator as a program of its own, run in a Web Worker
// (src/platform/background_web.cpp) apart from the hint's and the verdict's. The game sends a
// seed and a band and gets back the stage the desktop's thread would have made.
#include <emscripten.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "game/generated_work.h"

extern "C" EMSCRIPTEN_KEEPALIVE void TessarindBackgroundWork(char* data, int size) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data);
  const std::atomic<bool> never{false};  // a stage no longer wanted ends with its worker
  std::vector<uint8_t> reply = GeneratedWork(std::vector<uint8_t>(bytes, bytes + size), never);
  emscripten_worker_respond(reinterpret_cast<char*>(reply.data()), static_cast<int>(reply.size()));
}
