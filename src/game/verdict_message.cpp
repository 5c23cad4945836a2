/*
 * Packs the verdict search's question and answer into flat bytes and unpacks them again. The
 * question is one raw record, checked here by size alone; SearchVerdict tests its values. The
 * answer is a fixed head, then its block cells, then the reason's text, and the head carries both
 * lengths. One value out of range refuses the whole answer.
 */
#include "game/verdict_message.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "game/message_bytes.h"
#include "generator/rating.h"

namespace {

// The question travels as its raw bytes, so a member that owns memory, such as a string, must stop
// the build.
static_assert(std::is_trivially_copyable_v<VerdictQuestion>);

struct AnswerHead {
  int32_t finding = 0;
  int32_t moves = -1;
  int32_t blocks = 0;       // cells that follow the head
  int32_t reasonBytes = 0;  // the reason's UTF-8 bytes, after the cells
  int32_t band = 0;
  uint64_t nodes = 0;
};

struct BlockCell {
  int32_t col = 0;
  int32_t row = 0;
};

// Relies on the findings being numbered without gaps from Unknown to Dead; one added after Dead
// needs the upper bound moved.
bool KnownFinding(int32_t finding) {
  return finding >= static_cast<int32_t>(VerdictFinding::Unknown) &&
         finding <= static_cast<int32_t>(VerdictFinding::Dead);
}

bool FindsMoves(int32_t finding) {
  return finding == static_cast<int32_t>(VerdictFinding::Clearable) ||
         finding == static_cast<int32_t>(VerdictFinding::Fewest);
}

}  // namespace

std::vector<uint8_t> EncodeVerdictQuestion(const VerdictQuestion& question) {
  std::vector<uint8_t> bytes;
  AppendRecord(bytes, question);
  return bytes;
}

std::optional<VerdictQuestion> DecodeVerdictQuestion(const uint8_t* data, size_t size) {
  if (data == nullptr || size != sizeof(VerdictQuestion)) {
    return std::nullopt;
  }
  return ReadRecord<VerdictQuestion>(data);
}

std::vector<uint8_t> EncodeVerdictAnswer(const VerdictAnswer& answer) {
  std::vector<uint8_t> bytes;
  AnswerHead head;
  head.finding = static_cast<int32_t>(answer.finding);
  head.moves = answer.moves;
  head.blocks = static_cast<int32_t>(answer.blocks.size());
  // A reason of 450 bytes goes as its first 400, because the decoder refuses an answer that claims
  // more.
  const size_t reasonBytes = std::min(answer.reason.size(), static_cast<size_t>(kMostReasonBytes));
  head.reasonBytes = static_cast<int32_t>(reasonBytes);
  head.nodes = answer.nodes;
  head.band = answer.band;
  AppendRecord(bytes, head);
  for (const auto& [col, row] : answer.blocks) {
    AppendRecord(bytes, BlockCell{col, row});
  }
  bytes.insert(bytes.end(), answer.reason.begin(),
               answer.reason.begin() + static_cast<std::ptrdiff_t>(reasonBytes));
  return bytes;
}

std::optional<VerdictAnswer> DecodeVerdictAnswer(const uint8_t* data, size_t size) {
  if (data == nullptr || size < sizeof(AnswerHead)) {
    return std::nullopt;
  }
  const auto head = ReadRecord<AnswerHead>(data);
  // Moves are above 0 exactly when a way was found, and -1 otherwise: Dead with 0 moves passes the
  // second test and fails the third. A band other than 0 also needs a way found.
  if (!KnownFinding(head.finding) || FindsMoves(head.finding) != (head.moves > 0) ||
      (!FindsMoves(head.finding) && head.moves != -1) || head.reasonBytes < 0 ||
      head.reasonBytes > kMostReasonBytes || head.band < 0 || head.band > generator::kBandCount ||
      (head.band != 0 && !FindsMoves(head.finding))) {
    return std::nullopt;
  }
  const size_t body = size - sizeof(AnswerHead);
  const auto reasonBytes = static_cast<size_t>(head.reasonBytes);
  // The reason is compared first, since the unsigned subtraction would wrap if it were longer than
  // the body. Two cells and a 10-byte reason need a body of 26 bytes.
  if (body < reasonBytes || !HoldsExactly(body - reasonBytes, head.blocks, sizeof(BlockCell))) {
    return std::nullopt;
  }
  VerdictAnswer answer;
  answer.finding = static_cast<VerdictFinding>(head.finding);
  answer.moves = head.moves;
  answer.nodes = head.nodes;
  answer.band = head.band;
  const uint8_t* at = data + sizeof(AnswerHead);
  for (int32_t i = 0; i < head.blocks; ++i, at += sizeof(BlockCell)) {
    const auto cell = ReadRecord<BlockCell>(at);
    if (cell.col < kFirstPlayCol || cell.col > kLastPlayCol || cell.row < kFirstPlayRow ||
        cell.row > kLastPlayRow) {
      return std::nullopt;
    }
    answer.blocks.emplace_back(cell.col, cell.row);
  }
  // The loop has left the pointer just past the last cell, where the reason starts.
  answer.reason.assign(reinterpret_cast<const char*>(at), reasonBytes);
  return answer;
}
