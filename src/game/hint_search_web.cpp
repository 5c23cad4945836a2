// The hint's search in the page: a Web Worker running hint_worker.js, a second program that holds
// nothing but the search (src/app/hint_worker_main.cpp). A worker needs no memory shared with the
// page, so it runs on any static server; the question and the answer go as messages of bytes.
// The answer arrives as an event of the page's while the game sleeps between passes, so the
// passes go on drawing and reading keys meanwhile, as on the desktop.
//
// One worker serves the page's searches one after another and is kept between them. A search
// dropped before its answer (the figure moved, the stage was left) ends the worker at once, as
// nothing else can stop a search in progress; the next search starts a new one.
#include <emscripten.h>

#include <utility>
#include <vector>

#include "game/hint_message.h"
#include "game/hint_search.h"

namespace {

// The search waiting for its answer, and the number of its call: an answer to any other call
// is of a search already gone.
HintSearch* waiting = nullptr;
int32_t lastCallId = 0;
// Where the page puts an answer's bytes before it tells the game.
std::vector<uint8_t> answerBytes;

// clang-format off
// A worker that cannot start (its file missing) or that fails in the search answers with
// nothing, which the game takes as no hint found.
EM_JS(void, hint_worker_ask, (const uint8_t* data, int32_t size, int32_t callId), {
  const hint = Module.tessarindHint || (Module.tessarindHint = {});
  const answer = (id, bytes) => {
    if (bytes && !bytes.byteLength) {
      bytes = new Uint8Array(bytes);
    }
    const size = bytes ? bytes.length : 0;
    const at = _TessarindHintAnswerBuffer(size);
    if (size > 0) {
      HEAPU8.set(bytes, at);
    }
    _TessarindHintAnswered(id, size);
  };
  if (!hint.worker) {
    const worker = hint.worker = new Worker('hint_worker.js');
    worker.onmessage = (message) => answer(message.data['callbackId'], message.data['data']);
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      if (hint.worker === worker) {
        hint.worker = null;
      }
      answer(hint.callId, null);
    };
  }
  hint.callId = callId;
  const question = HEAPU8.slice(data, data + size);
  hint.worker.postMessage({'funcName': 'TessarindFindHint', 'callbackId': callId,
                           'data': question}, [question.buffer]);
});

EM_JS(void, hint_worker_stop, (), {
  const hint = Module.tessarindHint;
  if (hint && hint.worker) {
    hint.worker.terminate();
    hint.worker = null;
  }
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* TessarindHintAnswerBuffer(int32_t size) {
  answerBytes.assign(static_cast<size_t>(size > 0 ? size : 0), 0);
  return answerBytes.data();
}

EMSCRIPTEN_KEEPALIVE void TessarindHintAnswered(int32_t callId, int32_t size) {
  HintSearch::Answered(callId, answerBytes.data(), static_cast<size_t>(size > 0 ? size : 0));
}

}  // extern "C"

HintSearch::HintSearch(const Board& board, int32_t playerCol, int32_t playerRow,
                       int64_t budgetNodes)
    : board_(board), playerCol_(playerCol), playerRow_(playerRow) {
  if (waiting != nullptr) {
    // The game keeps one search at a time; a second one means the first was not wanted.
    waiting->done_.store(true, std::memory_order_release);
    hint_worker_stop();
  }
  HintQuestion question;
  question.board = board;
  question.playerCol = playerCol;
  question.playerRow = playerRow;
  question.budgetNodes = budgetNodes;
  const std::vector<uint8_t> bytes = EncodeHintQuestion(question);
  callId_ = ++lastCallId;
  waiting = this;
  hint_worker_ask(bytes.data(), static_cast<int32_t>(bytes.size()), callId_);
}

HintSearch::~HintSearch() {
  if (waiting == this) {
    waiting = nullptr;
    hint_worker_stop();
  }
}

void HintSearch::Answered(int32_t callId, const uint8_t* data, size_t size) {
  if (waiting == nullptr || callId != waiting->callId_) {
    return;
  }
  HintSearch* search = std::exchange(waiting, nullptr);
  search->answer_ = DecodeHintAnswer(data, size).value_or(HintAnswer{});
  search->done_.store(true, std::memory_order_release);
}

HintAnswer HintSearch::TakeAnswer() { return std::move(answer_); }
