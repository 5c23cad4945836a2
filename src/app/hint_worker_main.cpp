// hint_worker.js: the page's hint search as a program of its own, run in a Web Worker. The game
// sends a question (hint_message.h) and gets the answer of the same search the desktop runs.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "game/hint_message.h"
#include "game/hint_search.h"

extern "C" EMSCRIPTEN_KEEPALIVE void TessarindFindHint(char* data, int size) {
  std::vector<uint8_t> reply;
  const auto question =
      DecodeHintQuestion(reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(size));
  if (question) {
    reply = EncodeHintAnswer(
        FindHint(question->board, question->playerCol, question->playerRow, question->budgetNodes));
  }
  // Nothing at all for a question of the wrong shape: the game takes that as no hint found.
  emscripten_worker_respond(reinterpret_cast<char*>(reply.data()), static_cast<int>(reply.size()));
}
