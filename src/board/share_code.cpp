// A code is one character of version, two of the code's length, the stage as bits, and seven of
// checksum, each character five bits in Crockford's base32: digits and capitals without I, L, O
// and U, so that nothing in it needs escaping in a URL, a chat never breaks or formats it, and a
// double click selects it whole. The length and the checksum come first in the reading, so that a
// code cut short or mistyped is told as such before its bits are read.
#include "board/share_code.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "board/crc32.h"

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kDigitBits = 5;
constexpr size_t kLengthDigits = 2;
constexpr size_t kHeadDigits = 1 + kLengthDigits;
constexpr size_t kChecksumDigits = 7;  // 35 bits, the checksum's 32 and three zero bits
constexpr size_t kShortestCode = kHeadDigits + kChecksumDigits;
// No number in a version 1 code has more than ten bits; a longer one is damage, not a number.
constexpr int kLongestGamma = 16;

// Crockford's reading: lower case as upper case, I and L as 1, O as 0. -1 for any other byte.
int32_t DigitOf(char c) {
  if (c >= 'a' && c <= 'z') {
    c = static_cast<char>(c - 'a' + 'A');
  }
  if (c == 'I' || c == 'L') {
    return 1;
  }
  if (c == 'O') {
    return 0;
  }
  const size_t at = c == 'U' ? std::string_view::npos : kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

class BitWriter {
 public:
  void Put(uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
      bits_.push_back(((value >> bit) & 1u) != 0);
    }
  }
  // Elias gamma: n >= 1 in 2 * floor(log2 n) + 1 bits, so small numbers cost little.
  void PutGamma(uint32_t n) {
    const int width = std::bit_width(n);
    Put(0, width - 1);
    Put(n, width);
  }
  // The bits as digits, the last one filled with zeros.
  std::string Digits() const {
    std::string digits;
    for (size_t at = 0; at < bits_.size(); at += kDigitBits) {
      uint32_t value = 0;
      for (size_t bit = at; bit < at + kDigitBits; ++bit) {
        value = (value << 1) | (bit < bits_.size() && bits_[bit] ? 1u : 0u);
      }
      digits += kAlphabet[value];
    }
    return digits;
  }

 private:
  std::vector<bool> bits_;
};

class BitReader {
 public:
  explicit BitReader(std::string_view digits) {
    for (const char c : digits) {
      const auto value = static_cast<uint32_t>(DigitOf(c));
      for (int bit = kDigitBits - 1; bit >= 0; --bit) {
        bits_.push_back(((value >> bit) & 1u) != 0);
      }
    }
  }
  // Reading past the end gives zeros and marks the reading overrun.
  uint32_t Get(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      overrun_ = overrun_ || at_ >= bits_.size();
      value = (value << 1) | (!overrun_ && bits_[at_++] ? 1u : 0u);
    }
    return value;
  }
  // 0 for a number longer than any the format writes.
  uint32_t GetGamma() {
    int zeros = 0;
    while (Get(1) == 0) {
      if (overrun_ || ++zeros > kLongestGamma) {
        return 0;
      }
    }
    return (1u << zeros) | Get(zeros);
  }
  bool Overrun() const { return overrun_; }
  // Whether only the zeros that fill the last digit are left.
  bool OnlyFillLeft() {
    if (bits_.size() - at_ >= static_cast<size_t>(kDigitBits)) {
      return false;
    }
    while (at_ < bits_.size()) {
      if (bits_[at_++]) {
        return false;
      }
    }
    return true;
  }

 private:
  std::vector<bool> bits_;
  size_t at_ = 0;
  bool overrun_ = false;
};

std::string NumberDigits(uint32_t value, size_t count) {
  std::string digits(count, '0');
  for (size_t i = count; i > 0; --i) {
    digits[i - 1] = kAlphabet[value & 31u];
    value >>= kDigitBits;
  }
  return digits;
}

uint32_t NumberOf(std::string_view digits) {
  uint32_t value = 0;
  for (const char c : digits) {
    value = (value << kDigitBits) | static_cast<uint32_t>(DigitOf(c));
  }
  return value;
}

std::string ChecksumDigits(std::string_view covered) {
  return NumberDigits(Crc32(covered), kChecksumDigits);
}

// What keeps a name from a code, "" for none: it must read back whole from a pack's "name:" line
// and show as text.
std::string NameProblem(std::string_view name) {
  if (name.size() > kMaxShareNameBytes) {
    return "the stage's name is longer than " + std::to_string(kMaxShareNameBytes) + " bytes";
  }
  const std::string notText = "the stage's name is not UTF-8 text";
  for (size_t at = 0; at < name.size();) {
    const auto lead = static_cast<unsigned char>(name[at]);
    const size_t length = lead < 0x80                    ? 1
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || at + length > name.size()) {
      return notText;
    }
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(name[at + i]);
      if ((next & 0xC0) != 0x80) {
        return notText;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return notText;
    }
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
      return "the stage's name holds a line break or another control character";
    }
    at += length;
  }
  if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) {
    return "the stage's name starts or ends with a blank";
  }
  return "";
}

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The stage's bits: theme, start, the top-left part of the playfield that holds every cell but
// walls (the rest is wall, as a pack's grid is), its cells, then the name. The cells go row by
// row as runs of floor, each run's length in Elias gamma and then the cell that ends it: 0 for a
// wall, or 1 and three bits of colour for a block.
std::string StageDigits(const PackStage& stage, std::string_view name) {
  int32_t width = 1;
  int32_t height = 1;
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      if (stage.board.cell[col][row] != Wall) {
        width = std::max(width, col - kFirstPlayCol + 1);
        height = std::max(height, row - kFirstPlayRow + 1);
      }
    }
  }
  BitWriter bits;
  bits.Put(static_cast<uint32_t>(stage.theme - 1), 2);
  bits.Put(static_cast<uint32_t>(stage.startCol - kFirstPlayCol), 5);
  bits.Put(static_cast<uint32_t>(stage.startRow - kFirstPlayRow), 4);
  bits.Put(static_cast<uint32_t>(width - 1), 5);
  bits.Put(static_cast<uint32_t>(height - 1), 4);
  uint32_t floors = 0;
  for (int32_t row = kFirstPlayRow; row < kFirstPlayRow + height; ++row) {
    for (int32_t col = kFirstPlayCol; col < kFirstPlayCol + width; ++col) {
      const int32_t cell = stage.board.cell[col][row];
      if (cell == Empty) {
        ++floors;
        continue;
      }
      bits.PutGamma(floors + 1);
      floors = 0;
      bits.Put(cell == Wall ? 0 : 1, 1);
      if (cell != Wall) {
        bits.Put(static_cast<uint32_t>(cell - Red), 3);
      }
    }
  }
  if (floors > 0) {
    bits.PutGamma(floors + 1);
  }
  bits.PutGamma(static_cast<uint32_t>(name.size()) + 1);
  for (const char byte : name) {
    bits.Put(static_cast<unsigned char>(byte), 8);
  }
  return bits.Digits();
}

ShareCodeReading Refused(ShareCodeProblem problem, std::string what) {
  ShareCodeReading reading;
  reading.problem = problem;
  reading.what = std::move(what);
  return reading;
}

ShareCodeReading Damaged(const std::string& how) {
  return Refused(ShareCodeProblem::Damaged, "the share code is damaged: " + how);
}

// The stage from its bits, the checksum already found right.
ShareCodeReading ReadStage(std::string_view digits) {
  BitReader bits(digits);
  ShareCodeReading reading;
  PackStage& read = reading.stage;
  for (auto& column : read.board.cell) {
    for (int32_t& cell : column) {
      cell = Wall;
    }
  }
  read.theme = static_cast<int32_t>(bits.Get(2)) + 1;
  read.startCol = static_cast<int32_t>(bits.Get(5)) + kFirstPlayCol;
  read.startRow = static_cast<int32_t>(bits.Get(4)) + kFirstPlayRow;
  const auto width = static_cast<int32_t>(bits.Get(5)) + 1;
  const auto height = static_cast<int32_t>(bits.Get(4)) + 1;
  if (read.startCol > kLastPlayCol || read.startRow > kLastPlayRow) {
    return Damaged("its start lies outside the playfield");
  }
  if (width > kLastPlayCol - kFirstPlayCol + 1 || height > kLastPlayRow - kFirstPlayRow + 1) {
    return Damaged("its playfield is larger than 18 x 13");
  }
  const int32_t cells = width * height;
  int32_t at = 0;
  while (at < cells) {
    const uint32_t run = bits.GetGamma();
    if (bits.Overrun()) {
      return Damaged("it ends inside the stage");
    }
    if (run == 0 || run - 1 > static_cast<uint32_t>(cells - at)) {
      return Damaged("its cells run past the playfield");
    }
    for (uint32_t floor = 1; floor < run; ++floor, ++at) {
      read.board.cell[kFirstPlayCol + at % width][kFirstPlayRow + at / width] = Empty;
    }
    if (at == cells) {
      break;
    }
    int32_t cell = Wall;
    if (bits.Get(1) == 1) {
      cell = Red + static_cast<int32_t>(bits.Get(3));
      if (!IsBlock(cell)) {
        return Damaged("it holds a block of no known colour");
      }
      ++read.blockTotal;
    }
    read.board.cell[kFirstPlayCol + at % width][kFirstPlayRow + at / width] = cell;
    ++at;
  }
  const uint32_t nameLength = bits.GetGamma();
  if (bits.Overrun()) {
    return Damaged("it ends inside the stage");
  }
  if (nameLength == 0 || nameLength - 1 > kMaxShareNameBytes) {
    return Refused(ShareCodeProblem::BadName, "the stage's name is longer than " +
                                                  std::to_string(kMaxShareNameBytes) + " bytes");
  }
  for (uint32_t i = 1; i < nameLength; ++i) {
    read.name += static_cast<char>(bits.Get(8));
  }
  if (bits.Overrun()) {
    return Damaged("it ends inside the stage");
  }
  if (!bits.OnlyFillLeft()) {
    return Damaged("something follows the stage");
  }
  if (const std::string problem = NameProblem(read.name); !problem.empty()) {
    return Refused(ShareCodeProblem::BadName, problem);
  }
  const std::vector<StageFault> faults = CheckStageRules(read.board, read.startCol, read.startRow);
  if (!faults.empty()) {
    return Refused(ShareCodeProblem::Unplayable,
                   "the stage cannot be played: " + faults.front().what);
  }
  return reading;
}

}  // namespace

ShareCodeReading ReadShareCode(std::string_view text) {
  const std::string_view code = TrimBlanks(text, " \t\r\n\v\f");
  if (code.empty()) {
    return Refused(ShareCodeProblem::Empty, "the share code is empty");
  }
  if (code.size() > kMaxShareCodeLength) {
    return Refused(ShareCodeProblem::TooLong,
                   "the share code is too long: " + std::to_string(code.size()) +
                       " characters, where a stage's code has at most " +
                       std::to_string(kMaxShareCodeLength));
  }
  std::string digits;  // the code as it is written, Crockford's other readings made plain
  for (size_t at = 0; at < code.size(); ++at) {
    const int32_t digit = DigitOf(code[at]);
    if (digit < 0) {
      const auto byte = static_cast<unsigned char>(code[at]);
      // Formatted whole: GCC's fortified -O3 build misreads a one-character string's
      // concatenation as an overlapping copy.
      char shown[16];
      if (byte > ' ' && byte < 0x7F) {
        std::snprintf(shown, sizeof shown, "'%c'", code[at]);
      } else {
        std::snprintf(shown, sizeof shown, "byte 0x%02X", byte);
      }
      return Refused(ShareCodeProblem::BadCharacter,
                     "the share code holds " + std::string(shown) + " at character " +
                         std::to_string(at + 1) +
                         ": a code has only digits and the letters A to Z but I, L, O and U");
    }
    digits += kAlphabet[static_cast<size_t>(digit)];
  }
  const auto version = static_cast<int32_t>(NumberOf(digits.substr(0, 1)));
  if (version != kShareCodeVersion) {
    return Refused(ShareCodeProblem::UnknownVersion,
                   "the share code is of version " + std::to_string(version) +
                       (version > kShareCodeVersion ? ", made by a newer Tessarind" : "") +
                       "; this one reads version " + std::to_string(kShareCodeVersion));
  }
  if (digits.size() < kHeadDigits) {
    return Refused(ShareCodeProblem::Truncated, "the share code is cut short after " +
                                                    std::to_string(digits.size()) + " characters");
  }
  const size_t length = NumberOf(digits.substr(1, kLengthDigits));
  const size_t covered = digits.size() - std::min(digits.size(), kChecksumDigits);
  const bool checksumHolds =
      digits.size() >= kShortestCode &&
      ChecksumDigits(std::string_view(digits).substr(0, covered)) == digits.substr(covered);
  if (length != digits.size() && !checksumHolds) {
    if (digits.size() < length) {
      return Refused(ShareCodeProblem::Truncated, "the share code is cut short: it has " +
                                                      std::to_string(digits.size()) + " of its " +
                                                      std::to_string(length) + " characters");
    }
    const size_t extra = digits.size() - length;
    return Refused(ShareCodeProblem::ExtraCharacters,
                   "the share code has " + std::to_string(extra) +
                       (extra == 1 ? " character" : " characters") + " more than its " +
                       std::to_string(length));
  }
  if (!checksumHolds) {
    return Refused(ShareCodeProblem::BadChecksum,
                   "the share code is mistyped: its checksum does not match");
  }
  if (length != digits.size()) {
    return Damaged("its length says " + std::to_string(length) + " characters");
  }
  return ReadStage(std::string_view(digits).substr(kHeadDigits, covered - kHeadDigits));
}

ShareCodeWriting WriteShareCode(const PackStage& stage) {
  ShareCodeWriting writing;
  const auto refuse = [&writing](ShareCodeProblem problem, std::string what) {
    writing.problem = problem;
    writing.what = std::move(what);
    return writing;
  };
  if (stage.theme < 1 || stage.theme > 4) {
    return refuse(ShareCodeProblem::Unplayable, "a theme is 1, 2, 3 or 4");
  }
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      const int32_t cell = stage.board.cell[col][row];
      if (cell < Empty || cell > Black) {
        return refuse(ShareCodeProblem::Unplayable, "the cell at column " + std::to_string(col) +
                                                        ", row " + std::to_string(row) +
                                                        " holds nothing a stage has");
      }
    }
  }
  const std::vector<StageFault> faults =
      CheckStageRules(stage.board, stage.startCol, stage.startRow);
  if (!faults.empty()) {
    return refuse(ShareCodeProblem::Unplayable,
                  "the stage cannot be played: " + faults.front().what);
  }
  const std::string_view name = TrimBlanks(stage.name, " \t");
  if (const std::string problem = NameProblem(name); !problem.empty()) {
    return refuse(ShareCodeProblem::BadName, problem);
  }
  const std::string body = StageDigits(stage, name);
  const size_t length = kHeadDigits + body.size() + kChecksumDigits;
  std::string code = NumberDigits(kShareCodeVersion, 1) +
                     NumberDigits(static_cast<uint32_t>(length), kLengthDigits) + body;
  code += ChecksumDigits(code);
  writing.code = std::move(code);
  return writing;
}
