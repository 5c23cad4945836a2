// Share codes: every stage the game knows reads back from its code as the same stage, a code of
// today still reads in later versions, and every kind of bad code is refused with its own words.
#include "board/share_code.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <string>
#include <string_view>

#include "board/crc32.h"
#include "board/stage_layouts.h"
#include "support/known_stages.h"

namespace {

// Share codes are tested from both ends: whole stages go through the writer and back through the
// reader, while codes spelled out bit by bit reach refusals that the writer's own codes never
// trigger. The alphabet, the digit helper and the bit packer restate the format here independently
// of the library, so a mistake shared by its writer and reader still shows. Refusals are judged by
// their problem value and by a fragment of their text. Each test builds its own stages and
// strings, so the order of the tests does not matter.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Built-in stage 1, as docs/stage-format.md shows it: codes shared today must read ever after.
constexpr std::string_view kStage1Code = "11E008W5P12GW1YPTJ2AGB8T13427074G8N0HJW1FJFGS9";

// Fills from the last digit back, five bits at a time, so the most significant digit comes first
// and short values keep leading zeros: 46 in two digits gives 14, 'E', then 1, hence "1E", as in
// the stage 1 code above. Bits that do not fit in `count` digits are dropped.
std::string Digits(uint32_t value, size_t count) {
  std::string digits(count, '0');
  for (size_t i = count; i > 0; --i, value >>= 5) digits[i - 1] = kAlphabet[value & 31u];
  return digits;
}

// A version 1 code around the stage's bits, written out by hand as the format describes them,
// with its right length and checksum: what only a faulty or hostile writer would make.
std::string Forge(std::string bits) {
  while (bits.size() % 5 != 0) bits += '0';
  std::string body;
  for (size_t at = 0; at < bits.size(); at += 5) {
    // The padding above makes each slice exactly five bits, so the index stays within 0 to 31.
    body += kAlphabet[std::stoul(bits.substr(at, 5), nullptr, 2)];
  }
  // The length counts the whole code: one version digit, two length digits, the body and seven
  // checksum digits, hence the 10. A stage of 33 bits is padded to 35, which gives 7 body digits,
  // a length of 17 and the digits "0H".
  std::string code = "1" + Digits(static_cast<uint32_t>(body.size() + 10), 2) + body;
  // The checksum covers the version and length digits as well as the body. Seven digits hold 35
  // bits, so all 32 bits of it fit.
  return code + Digits(Crc32(code), 7);
}

// Theme 1, the start at (1, 1) and a playfield three cells wide and one high: the figure, a red
// block (a floor run of 1 in Elias gamma, 010, then 1 for a block and 000 for red), and `rest`.
std::string ThreeCells(const std::string& rest) {
  // In order: theme, start column, start row, width and height, each stored less one, so 00010 is
  // a width of 3. Gamma cannot express zero, so a run is stored plus one: 010 is one floor cell
  // and a lone 1 is none. These 27 bits settle the first two cells; `rest` supplies the third and
  // then the name's length, also plus one.
  return "00"
         "00000"
         "0000"
         "00010"
         "0000"
         "010"
         "1000" +
         rest;
}

TEST(ShareCode, EveryKnownStageReadsBackFromItsCode) {
  for (const KnownStage& known : KnownStages()) {
    const ShareCodeWriting writing = WriteShareCode(known.stage);
    ASSERT_EQ(writing.problem, ShareCodeProblem::None) << known.label << ": " << writing.what;
    EXPECT_LE(writing.code.size(), kMaxShareCodeLength) << known.label;
    EXPECT_EQ(writing.code.find_first_not_of(kAlphabet), std::string::npos) << known.label;
    const ShareCodeReading reading = ReadShareCode(writing.code);
    ASSERT_TRUE(reading.Read()) << known.label << ": " << reading.what;
    EXPECT_TRUE(SameStage(known.stage, reading.stage)) << known.label;
  }
}

// Only the reader runs here, against a fixed string. The round trip above would still pass if
// writer and reader changed format together; this test would not.
TEST(ShareCode, ACodeOfTodayReadsAsItsStage) {
  const ShareCodeReading reading = ReadShareCode(kStage1Code);
  ASSERT_TRUE(reading.Read()) << reading.what;
  EXPECT_TRUE(SameStage(BuiltInStage(1), reading.stage));
}

// As Crockford's base32 reads: lower case, O for 0, I and L for 1; and blanks around a pasted code.
TEST(ShareCode, ACodeTypedLooselyReadsTheSame) {
  std::string loose;
  for (const char c : kStage1Code) {
    loose += c == '0'   ? 'o'
             : c == '1' ? (loose.size() % 2 ? 'I' : 'l')
                        : static_cast<char>(tolower(c));
  }
  const ShareCodeReading reading = ReadShareCode(" \t" + loose + "\r\n");
  ASSERT_TRUE(reading.Read()) << reading.what;
  EXPECT_TRUE(SameStage(BuiltInStage(1), reading.stage));
}

TEST(ShareCode, EveryBadCodeIsRefusedInItsOwnWords) {
  const std::string good(kStage1Code);
  struct Case {
    const char* name;
    std::string code;
    ShareCodeProblem problem;
    const char* says;
  };
  // Several rows break more than one rule and so pin which check speaks first. Changing the
  // version digit also spoils the checksum, yet the version must be reported; a cut or lengthened
  // code must be reported by its length. The forged rows carry a right length and checksum, so
  // only their stage bits can be at fault: in "a run past the playfield", 00101 is 5, a run of 4
  // where one cell is left.
  const Case cases[] = {
      {"nothing", "", ShareCodeProblem::Empty, "the share code is empty"},
      {"blanks alone", " \n\t ", ShareCodeProblem::Empty, "the share code is empty"},
      {"oversize", std::string(kMaxShareCodeLength + 1, '1'), ShareCodeProblem::TooLong,
       "too long: 401 characters"},
      {"a sign", good.substr(0, 5) + "+" + good.substr(5), ShareCodeProblem::BadCharacter,
       "'+' at character 6"},
      {"a blank inside", good.substr(0, 9) + " " + good.substr(9), ShareCodeProblem::BadCharacter,
       "byte 0x20 at character 10"},
      {"a letter beyond ASCII", "1é", ShareCodeProblem::BadCharacter, "byte 0xC3 at character 2"},
      {"U, which the alphabet leaves out", good + "U", ShareCodeProblem::BadCharacter, "'U'"},
      {"a newer version", "2" + good.substr(1), ShareCodeProblem::UnknownVersion,
       "version 2, made by a newer Tessarind; this one reads version 1"},
      {"no version", "0" + good.substr(1), ShareCodeProblem::UnknownVersion, "version 0;"},
      {"cut short", good.substr(0, good.size() - 5), ShareCodeProblem::Truncated,
       "it has 41 of its 46 characters"},
      {"cut short in its length", "11", ShareCodeProblem::Truncated, "after 2 characters"},
      {"more after it", good + "00", ShareCodeProblem::ExtraCharacters,
       "2 characters more than its 46"},
      {"a mistyped character", good.substr(0, 20) + (good[20] == 'A' ? "B" : "A") + good.substr(21),
       ShareCodeProblem::BadChecksum, "mistyped: its checksum does not match"},
      {"two characters swapped", good.substr(0, 10) + good[11] + good[10] + good.substr(12),
       ShareCodeProblem::BadChecksum, "checksum"},
      {"an unplayable stage",
       Forge(ThreeCells("010"
                        "1")),
       ShareCodeProblem::Unplayable, "cannot be played: an odd number of \"R\" blocks (1)"},
      {"a start on a block",
       Forge("00"
             "00001"
             "0000"
             "00010"
             "0000"
             "010"
             "1000"
             "1"
             "1000"
             "1"),
       ShareCodeProblem::Unplayable, "does not start on a floor cell"},
      {"a start beyond the playfield",
       Forge("00"
             "10010" +
             ThreeCells("1"
                        "1000"
                        "1")
                 .substr(7)),
       ShareCodeProblem::Damaged, "start lies outside the playfield"},
      {"a block of no colour",
       Forge(ThreeCells("1"
                        "1111"
                        "1")),
       ShareCodeProblem::Damaged, "no known colour"},
      {"a run past the playfield",
       Forge(ThreeCells("00101"
                        "1")),
       ShareCodeProblem::Damaged, "run past the playfield"},
      {"bits after the stage",
       Forge(ThreeCells("1"
                        "1000"
                        "1"
                        "11111111")),
       ShareCodeProblem::Damaged, "something follows the stage"},
      {"a name with a line break",
       Forge(ThreeCells("1"
                        "1000"
                        "010"
                        "00001010")),
       ShareCodeProblem::BadName, "line break"},
      {"a name that is no UTF-8",
       Forge(ThreeCells("1"
                        "1000"
                        "010"
                        "11111111")),
       ShareCodeProblem::BadName, "not UTF-8"},
  };
  for (const Case& c : cases) {
    const ShareCodeReading reading = ReadShareCode(c.code);
    EXPECT_EQ(reading.problem, c.problem) << c.name << ": " << reading.what;
    EXPECT_NE(reading.what.find(c.says), std::string::npos) << c.name << ": " << reading.what;
    EXPECT_EQ(reading.what.find('\n'), std::string::npos) << c.name;
  }
  // The control for the forged rows: the same prefix with a sound ending must read, or those
  // refusals might come from a slip in the hand-written layout. Cells outside the small playfield
  // are expected to come back as walls.
  const ShareCodeReading forged =
      ReadShareCode(Forge(ThreeCells("1"
                                     "1000"
                                     "1")));
  ASSERT_TRUE(forged.Read()) << "the hand-written bits are a stage: " << forged.what;
  EXPECT_EQ(forged.stage.blockTotal, 2);
  EXPECT_EQ(forged.stage.board.cell[3][1], Red);
  EXPECT_EQ(forged.stage.board.cell[1][2], Wall);
}

// Whatever one character becomes, the code is refused: it never turns into another stage.
TEST(ShareCode, EveryOneCharacterChangeIsRefused) {
  PackStage named = BuiltInStage(12);
  named.name = "Zwölf";
  // The named stage puts a two-byte character in the code, so changes inside the name are covered
  // too.
  for (const PackStage& stage : {BuiltInStage(1), named}) {
    const std::string code = WriteShareCode(stage).code;
    for (size_t at = 0; at < code.size(); ++at) {
      for (const char other : kAlphabet) {
        // Putting the same character back would leave a good code.
        if (other == code[at]) continue;
        std::string changed = code;
        changed[at] = other;
        const ShareCodeProblem problem = ReadShareCode(changed).problem;
        if (at == 0) {
          EXPECT_EQ(problem, ShareCodeProblem::UnknownVersion) << changed;
        } else if (at < 3) {
          // Digits 1 and 2 hold the length: a larger value makes the code look cut short, a
          // smaller one makes it look too long.
          EXPECT_TRUE(problem == ShareCodeProblem::Truncated ||
                      problem == ShareCodeProblem::ExtraCharacters)
              << changed;
        } else {
          // This includes the checksum's own digits. The first of them has room for three bits
          // beyond the 32, and a change there must be refused as well, not dropped.
          EXPECT_EQ(problem, ShareCodeProblem::BadChecksum) << changed;
        }
      }
    }
  }
}

TEST(ShareCode, AStageWithoutACodeIsToldWhy) {
  // Each case gets a fresh copy of stage 1 with one change, so no case sees another's.
  const auto with = [](auto change) {
    PackStage stage = BuiltInStage(1);
    change(stage);
    return stage;
  };
  struct Case {
    const char* name;
    PackStage stage;
    ShareCodeProblem problem;
    const char* says;
  };
  // The long name is 65 bytes, one over the limit. In the last row 0xE9 opens a three-byte UTF-8
  // sequence that never continues.
  const Case cases[] = {
      {"an odd colour", with([](PackStage& s) { s.board.cell[2][1] = Red; }),
       ShareCodeProblem::Unplayable, "an odd number of \"R\" blocks (5)"},
      {"the start on a wall", with([](PackStage& s) { s.board.cell[1][1] = Wall; }),
       ShareCodeProblem::Unplayable, "does not start on a floor cell"},
      {"a theme beyond four", with([](PackStage& s) { s.theme = 5; }), ShareCodeProblem::Unplayable,
       "a theme is 1, 2, 3 or 4"},
      {"a cell of nothing known", with([](PackStage& s) { s.board.cell[4][4] = 42; }),
       ShareCodeProblem::Unplayable, "column 4, row 4"},
      {"a long name", with([](PackStage& s) { s.name = std::string(65, 'n'); }),
       ShareCodeProblem::BadName, "longer than 64 bytes"},
      {"a name of two lines", with([](PackStage& s) { s.name = "two\nlines"; }),
       ShareCodeProblem::BadName, "line break"},
      {"a name that is no UTF-8", with([](PackStage& s) { s.name = "caf\xE9"; }),
       ShareCodeProblem::BadName, "not UTF-8"},
  };
  for (const Case& c : cases) {
    const ShareCodeWriting writing = WriteShareCode(c.stage);
    EXPECT_EQ(writing.problem, c.problem) << c.name << ": " << writing.what;
    // A refused stage must leave no partial code behind.
    EXPECT_TRUE(writing.code.empty()) << c.name;
    EXPECT_NE(writing.what.find(c.says), std::string::npos) << c.name << ": " << writing.what;
  }
}

// The longest code: every cell a block but the start's and one beside it, and the longest name, in
// three-byte characters and a blank at each end that the code leaves out.
TEST(ShareCode, TheLongestStageFitsAndANamesBlanksAreLeftOut) {
  PackStage stage = BuiltInStage(1);
  int32_t blocks = 0;
  for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
    for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
      // Skips the first two cells of row 1, and hands out colours two at a time so that each count
      // stays even: blocks 0 and 1 are Red, 2 and 3 the next colour, and 14 and 15 Red again. A
      // block right after another takes five bits, one for the empty run and four for itself, so a
      // full character.
      if (row > 1 || col > 2) stage.board.cell[col][row] = Red + (blocks++ / 2) % 7;
    }
  }
  stage.blockTotal = blocks;
  std::string name;
  // 21 characters of three bytes make 63, and the two blanks bring the name to 65, over the limit
  // of 64. The stage is accepted only if the blanks go before the length is checked.
  for (int i = 0; i < 21; ++i) name += "歩";
  stage.name = " " + name + " ";
  const ShareCodeWriting writing = WriteShareCode(stage);
  ASSERT_EQ(writing.problem, ShareCodeProblem::None) << writing.what;
  EXPECT_LE(writing.code.size(), kMaxShareCodeLength);
  const ShareCodeReading reading = ReadShareCode(writing.code);
  ASSERT_TRUE(reading.Read()) << reading.what;
  // The code carries the trimmed name, so the expected stage must have it too.
  stage.name = name;
  EXPECT_TRUE(SameStage(stage, reading.stage));
}

TEST(ShareCode, TheChecksumIsZlibsCrc32) {
  std::string every;
  // All 256 byte values, so that bytes above 127, negative where char is signed, are checked as
  // well.
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  for (const std::string_view bytes :
       {std::string_view(), std::string_view("123456789"), kStage1Code, std::string_view(every)}) {
    // The empty view has a null data pointer, for which zlib returns its starting value, 0. The
    // cast is there because zlib's result type can be wider than 32 bits.
    const auto zlib = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    EXPECT_EQ(Crc32(bytes), zlib) << bytes;
  }
}

}  // namespace
