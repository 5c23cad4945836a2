#include "game/hint_message.h"

#include <cstring>
#include <type_traits>

#include "game/message_bytes.h"

namespace {

static_assert(std::is_trivially_copyable_v<HintQuestion>);
static_assert(std::is_trivially_copyable_v<HintPush>);

struct AnswerHead {
  int32_t verdict = 0;
  int32_t pushes = 0;
  uint64_t nodes = 0;
};

}  // namespace

std::vector<uint8_t> EncodeHintQuestion(const HintQuestion& question) {
  std::vector<uint8_t> bytes;
  AppendRecord(bytes, question);
  return bytes;
}

std::optional<HintQuestion> DecodeHintQuestion(const uint8_t* data, size_t size) {
  if (data == nullptr || size != sizeof(HintQuestion)) {
    return std::nullopt;
  }
  return ReadRecord<HintQuestion>(data);
}

std::vector<uint8_t> EncodeHintAnswer(const HintAnswer& answer) {
  std::vector<uint8_t> bytes;
  AnswerHead head;
  head.verdict = static_cast<int32_t>(answer.verdict);
  head.pushes = static_cast<int32_t>(answer.pushes.size());
  head.nodes = answer.nodes;
  AppendRecord(bytes, head);
  for (const HintPush& push : answer.pushes) {
    AppendRecord(bytes, push);
  }
  return bytes;
}

std::optional<HintAnswer> DecodeHintAnswer(const uint8_t* data, size_t size) {
  if (data == nullptr || size < sizeof(AnswerHead)) {
    return std::nullopt;
  }
  const auto head = ReadRecord<AnswerHead>(data);
  const bool knownVerdict = head.verdict == static_cast<int32_t>(HintVerdict::Found) ||
                            head.verdict == static_cast<int32_t>(HintVerdict::Stuck) ||
                            head.verdict == static_cast<int32_t>(HintVerdict::NotFound);
  if (!knownVerdict || !HoldsExactly(size - sizeof(AnswerHead), head.pushes, sizeof(HintPush))) {
    return std::nullopt;
  }
  HintAnswer answer;
  answer.verdict = static_cast<HintVerdict>(head.verdict);
  answer.nodes = head.nodes;
  const uint8_t* at = data + sizeof(AnswerHead);
  for (int32_t i = 0; i < head.pushes; ++i, at += sizeof(HintPush)) {
    answer.pushes.push_back(ReadRecord<HintPush>(at));
  }
  return answer;
}
