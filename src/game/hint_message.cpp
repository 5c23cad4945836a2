/*
 * Packs a hint's question and answer into bytes and unpacks them again. Each message is a fixed
 * head followed by a part of varying length, letters for the question and pushes for the answer,
 * whose count stands in the head. The decoders compare that count with the bytes that really came
 * before they read the part, and return nothing when the two differ.
 */
#include "game/hint_message.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "game/message_bytes.h"

namespace {

// These types go into the messages as raw bytes, which is sound only while they are trivially
// copyable; a string or a vector added to one stops the build here.
static_assert(std::is_trivially_copyable_v<HintPush>);
static_assert(std::is_trivially_copyable_v<Position>);

// The question's records, then its letters: the known solutions' moves, a space between each.
// The position asked from goes as its board and the figure's cell: the hint never reads the way
// the figure faces, so that stays behind and the question reads back facing Down.
struct QuestionHead {
  Board board{};
  int32_t col = 0;
  int32_t row = 0;
  int64_t budgetNodes = 0;
  Position start{};
  int32_t letters = 0;
};

struct AnswerHead {
  int32_t verdict = 0;
  int32_t pushes = 0;
  uint64_t nodes = 0;
};

bool IsQuestionLetter(uint8_t letter) {
  return letter == ' ' || letter == 'U' || letter == 'D' || letter == 'L' || letter == 'R';
}

}  // namespace

std::vector<uint8_t> EncodeHintQuestion(const HintQuestion& question) {
  std::string letters;
  // Empty solutions are left out, so the list may come back shorter: "UD", "" and "L" are sent as
  // "UD L", with letters 4, and read back as "UD" and "L".
  for (const std::string& moves : question.knownMoves) {
    if (!moves.empty()) {
      letters += letters.empty() ? "" : " ";
      letters += moves;
    }
  }
  QuestionHead head;
  head.board = question.from.board;
  head.col = question.from.col;
  head.row = question.from.row;
  head.budgetNodes = question.budgetNodes;
  head.start = question.start;
  head.letters = static_cast<int32_t>(letters.size());
  std::vector<uint8_t> bytes;
  AppendRecord(bytes, head);
  AppendBytes(bytes, letters);
  return bytes;
}

std::optional<HintQuestion> DecodeHintQuestion(const uint8_t* data, size_t size) {
  if (data == nullptr || size < sizeof(QuestionHead)) {
    return std::nullopt;
  }
  const auto head = ReadRecord<QuestionHead>(data);
  const uint8_t* letters = data + sizeof(QuestionHead);
  const size_t letterBytes = size - sizeof(QuestionHead);
  // A space passes as a letter here, since it parts the solutions.
  if (!HoldsExactly(letterBytes, head.letters, size_t{1}) ||
      !std::all_of(letters, letters + letterBytes, IsQuestionLetter)) {
    return std::nullopt;
  }
  HintQuestion question;
  question.from = {head.board, head.col, head.row, Down};
  question.budgetNodes = head.budgetNodes;
  question.start = head.start;
  std::string moves;
  // The loop runs one step past the last letter, and that step ends the last solution as a space
  // would. The end is tested first, so that no byte beyond the letters is read.
  for (size_t k = 0; k <= letterBytes; ++k) {
    if (k == letterBytes || letters[k] == ' ') {
      if (!moves.empty()) {
        question.knownMoves.push_back(moves);
      }
      moves.clear();
    } else {
      moves.push_back(static_cast<char>(letters[k]));
    }
  }
  return question;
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
  // The number is compared with the known verdicts before it is cast, so that the answer cannot
  // hold a value the enum does not name.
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
  // The size check above has matched the count to the bytes, so the reads stay inside the message.
  // An answer without pushes is the head alone.
  for (int32_t i = 0; i < head.pushes; ++i, at += sizeof(HintPush)) {
    answer.pushes.push_back(ReadRecord<HintPush>(at));
  }
  return answer;
}
