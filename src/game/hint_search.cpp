#include "game/hint_search.h"

#include <vector>

#include "game/hint_message.h"
#include "platform/platform.h"

HintSearch::HintSearch(const HintQuestion& question)
    : from_{question.board, question.playerCol, question.playerRow} {
  const std::vector<uint8_t> bytes = EncodeHintQuestion(question);
  job_ =
      StartBackgroundJob("hint_worker", HintWork, bytes.data(), static_cast<int32_t>(bytes.size()));
}

HintSearch::HintSearch(const Board& board, int32_t playerCol, int32_t playerRow,
                       int64_t budgetNodes)
    : HintSearch(HintQuestion{
          board, playerCol, playerRow, budgetNodes, {board, playerCol, playerRow, Down}, {}}) {}

HintSearch::~HintSearch() {
  if (job_ > 0) {
    DropBackgroundJob(job_);
  }
}

bool HintSearch::From(const Board& board, int32_t playerCol, int32_t playerRow) const {
  return playerCol == from_.col && playerRow == from_.row && SameBoard(board, from_.board);
}

bool HintSearch::Done() const { return job_ <= 0 || IsBackgroundJobDone(job_) != 0; }

HintAnswer HintSearch::TakeAnswer() {
  std::vector<uint8_t> bytes;
  if (job_ > 0) {
    TakeBackgroundAnswer(job_, &bytes);
    job_ = -1;
  }
  return DecodeHintAnswer(bytes.data(), bytes.size()).value_or(HintAnswer{});
}
