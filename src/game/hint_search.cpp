/*
 * Sends the question to a background job as bytes and decodes the bytes that come back. A job
 * number of zero or less means no job is held, so Done is true at once.
 */
#include "game/hint_search.h"

#include <vector>

#include "game/hint_message.h"
#include "platform/platform.h"

HintSearch::HintSearch(const HintQuestion& question) : from_{question.from} {
  const std::vector<uint8_t> bytes = EncodeHintQuestion(question);
  job_ =
      StartBackgroundJob("hint_worker", HintWork, bytes.data(), static_cast<int32_t>(bytes.size()));
}

HintSearch::HintSearch(const Position& from, int64_t budgetNodes)
    : HintSearch(HintQuestion{from, budgetNodes, from, {}}) {}

HintSearch::~HintSearch() {
  if (job_ > 0) {
    DropBackgroundJob(job_);
  }
}

bool HintSearch::From(const Position& at) const { return SamePosition(at, from_); }

bool HintSearch::Done() const { return job_ <= 0 || IsBackgroundJobDone(job_) != 0; }

HintAnswer HintSearch::TakeAnswer() {
  std::vector<uint8_t> bytes;
  if (job_ > 0) {
    TakeBackgroundAnswer(job_, &bytes);
    job_ = -1;
  }
  // With no job the bytes stay empty, which decodes to nothing and so gives the default answer,
  // NotFound.
  return DecodeHintAnswer(bytes.data(), bytes.size()).value_or(HintAnswer{});
}
