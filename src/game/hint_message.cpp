#include "game/hint_message.h"

#include <cstring>
#include <type_traits>

#include "game/message_size.h"

namespace {

static_assert(std::is_trivially_copyable_v<HintQuestion>);
static_assert(std::is_trivially_copyable_v<HintPush>);

struct AnswerHead {
  int32_t verdict = 0;
  int32_t pushes = 0;
  uint64_t nodes = 0;
};

template <typename T>
void Append(std::vector<uint8_t>& bytes, const T& value) {
  const size_t at = bytes.size();
  bytes.resize(at + sizeof(T));
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

template <typename T>
T Read(const uint8_t* data) {
  T value;
  std::memcpy(&value, data, sizeof(T));
  return value;
}

}  // namespace

std::vector<uint8_t> EncodeHintQuestion(const HintQuestion& question) {
  std::vector<uint8_t> bytes;
  Append(bytes, question);
  return bytes;
}

std::optional<HintQuestion> DecodeHintQuestion(const uint8_t* data, size_t size) {
  if (data == nullptr || size != sizeof(HintQuestion)) {
    return std::nullopt;
  }
  return Read<HintQuestion>(data);
}

std::vector<uint8_t> EncodeHintAnswer(const HintAnswer& answer) {
  std::vector<uint8_t> bytes;
  AnswerHead head;
  head.verdict = static_cast<int32_t>(answer.verdict);
  head.pushes = static_cast<int32_t>(answer.pushes.size());
  head.nodes = answer.nodes;
  Append(bytes, head);
  for (const HintPush& push : answer.pushes) {
    Append(bytes, push);
  }
  return bytes;
}

std::optional<HintAnswer> DecodeHintAnswer(const uint8_t* data, size_t size) {
  if (data == nullptr || size < sizeof(AnswerHead)) {
    return std::nullopt;
  }
  const auto head = Read<AnswerHead>(data);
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
    answer.pushes.push_back(Read<HintPush>(at));
  }
  return answer;
}
