/*
 * Carries a stage request to the generator and its result back, both as bytes. The asking side
 * encodes the question and decodes the answer; GeneratedWork does the reverse, with
 * MakeGeneratedStage in between. A malformed question, a cancel, a generator that gives up and a
 * stage without a share code all end as an empty answer, which decodes to no stage.
 */
#include "game/generated_work.h"

#include <exception>

#include "board/share_code.h"
#include "game/message_bytes.h"
#include "generator/generator.h"

namespace {

// The share code and then the moves follow this head with nothing between them, so the two lengths
// are what tells them apart.
struct AnswerHead {
  int32_t band = 0;
  int32_t fewest = 0;
  int32_t codeBytes = 0;
  int32_t moveBytes = 0;
};

bool AllMoves(const std::string& moves) {
  return !moves.empty() && moves.find_first_not_of("UDLR") == std::string::npos;
}

}  // namespace

std::optional<GeneratedStage> MakeGeneratedStage(const GeneratedQuestion& question,
                                                 const std::atomic<bool>* cancel) {
  generator::Choices choices;
  choices.seed = question.seed;
  choices.band = question.band;
  choices.cancel = cancel;
  // Checked before the generator runs, since a decoded question can hold any number as its band.
  if (question.band < 1 || question.band > generator::kBandCount) {
    return std::nullopt;
  }
  try {
    const generator::Made made = generator::MakeStage(choices);
    // A stage finished just as the cancel came is dropped too. A null cancel means the work cannot
    // be cancelled.
    if (!made.made || (cancel != nullptr && cancel->load())) {
      return std::nullopt;
    }
    GeneratedStage stage;
    stage.stage = made.stage;
    stage.moves = made.moves;
    stage.band = made.rating.band;
    stage.fewest = made.verdict == solver::Verdict::Optimal;
    return stage;
  } catch (const std::exception&) {
    return std::nullopt;  // out of memory: no stage, and the game goes on
  }
}

std::vector<uint8_t> EncodeGeneratedQuestion(const GeneratedQuestion& question) {
  std::vector<uint8_t> bytes;
  // Written field by field, 8 bytes and then 4, so that no padding of the struct gets in; the
  // decoder takes exactly these 12 bytes.
  AppendRecord(bytes, question.seed);
  AppendRecord(bytes, question.band);
  return bytes;
}

std::optional<GeneratedQuestion> DecodeGeneratedQuestion(const uint8_t* data, size_t size) {
  if (data == nullptr || size != sizeof(uint64_t) + sizeof(int32_t)) {
    return std::nullopt;
  }
  GeneratedQuestion question;
  question.seed = ReadRecord<uint64_t>(data);
  question.band = ReadRecord<int32_t>(data + sizeof(uint64_t));
  return question;
}

std::vector<uint8_t> EncodeGeneratedAnswer(const std::optional<GeneratedStage>& made) {
  if (!made) {
    return {};
  }
  const ShareCodeWriting code = WriteShareCode(made->stage);
  if (code.problem != ShareCodeProblem::None) {
    return {};
  }
  AnswerHead head;
  head.band = made->band;
  head.fewest = made->fewest ? 1 : 0;
  head.codeBytes = static_cast<int32_t>(code.code.size());
  head.moveBytes = static_cast<int32_t>(made->moves.size());
  std::vector<uint8_t> bytes;
  AppendRecord(bytes, head);
  AppendBytes(bytes, code.code);
  AppendBytes(bytes, made->moves);
  return bytes;
}

std::optional<GeneratedStage> DecodeGeneratedAnswer(const uint8_t* data, size_t size) {
  if (data == nullptr || size < sizeof(AnswerHead)) {
    return std::nullopt;
  }
  const auto head = ReadRecord<AnswerHead>(data);
  const size_t rest = size - sizeof(AnswerHead);
  // The lengths must be positive before they are cast to size_t, and the code must fit before it
  // is subtracted, or the difference would wrap round. With 65 bytes after the head and a code of
  // 40, moveBytes has to be 25.
  if (head.codeBytes <= 0 || head.moveBytes <= 0 ||
      static_cast<size_t>(head.codeBytes) > rest ||
      rest - static_cast<size_t>(head.codeBytes) != static_cast<size_t>(head.moveBytes) ||
      head.band < 1 || head.band > generator::kBandCount) {
    return std::nullopt;
  }
  const char* text = reinterpret_cast<const char*>(data + sizeof(AnswerHead));
  const ShareCodeReading reading =
      ReadShareCode(std::string_view(text, static_cast<size_t>(head.codeBytes)));
  GeneratedStage made;
  made.moves.assign(text + head.codeBytes, static_cast<size_t>(head.moveBytes));
  // The moves are checked for their letters only; they are not played on the stage here.
  if (reading.problem != ShareCodeProblem::None || !AllMoves(made.moves)) {
    return std::nullopt;
  }
  made.stage = reading.stage;
  made.band = head.band;
  made.fewest = head.fewest != 0;
  return made;
}

std::vector<uint8_t> GeneratedWork(const std::vector<uint8_t>& question,
                                   const std::atomic<bool>& cancel) {
  const auto asked = DecodeGeneratedQuestion(question.data(), question.size());
  if (!asked) {
    return {};
  }
  return EncodeGeneratedAnswer(MakeGeneratedStage(*asked, &cancel));
}
