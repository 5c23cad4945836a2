// One pass over the lines: the header up to the first blank line, then one stage per block of
// lines between blank lines. Every problem is collected, so a stage maker sees them all at once.
#include "board/stage_pack.h"

#include <array>

#include "board/stage_layouts.h"

namespace {

constexpr int32_t kPlayColumns = kLastPlayCol - kFirstPlayCol + 1;
constexpr int32_t kPlayRows = kLastPlayRow - kFirstPlayRow + 1;
constexpr int32_t kColours = Black - Red + 1;

// Fills the cells outside the playfield too. Grid and BuiltInStage start from this, so a cell they
// don't write afterwards stays a wall.
void FillWithWall(Board& board) {
  for (auto& column : board.cell) {
    for (int32_t& cell : column) {
      cell = Wall;
    }
  }
}

// The text is a view into the pack's text, which must outlive the line.
struct Line {
  std::string_view text;
  int32_t number;
};

// Cuts at each newline and numbers the lines from 1. A final newline adds no empty line: "a\n"
// gives one line, "a\n\n" gives two, the second empty.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int32_t number = 1;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Carriage returns and trailing blanks are an editor's, not the stage maker's.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    lines.push_back({line, number++});
    // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // not end.
    if (end == std::string_view::npos) {
      break;
    }
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "key: value" with a key of lower-case letters; the value without its leading blanks.
bool SplitField(std::string_view line, std::string_view& key, std::string_view& value) {
  // The first colon counts, so a value may hold others: "title: A: B" gives "title" and "A: B".
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) {
    return false;
  }
  for (const char c : line.substr(0, colon)) {
    if (c < 'a' || c > 'z') {
      return false;
    }
  }
  key = line.substr(0, colon);
  value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
    value.remove_prefix(1);
  }
  return true;
}

// The column, counted in characters, of a byte offset into a UTF-8 line.
int32_t ColumnOf(std::string_view line, size_t offset) {
  int32_t column = 1;
  for (size_t i = 0; i < offset && i < line.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character and is not counted. In "é#" the "é" takes
    // two bytes, so the "#" at offset 2 is in column 2.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return column;
}

// Fills the PackReading it is given, which must outlive it. ReadStagePack calls Header once, then
// Stage for each further block, then End; problems are kept in the order they are found.
class Reader {
 public:
  explicit Reader(PackReading& reading) : reading_(reading) {}

  void Error(int32_t line, int32_t column, std::string what) {
    reading_.problems.push_back({line, column, std::move(what), false});
  }
  void Warning(int32_t line, int32_t column, std::string what) {
    reading_.problems.push_back({line, column, std::move(what), true});
  }

  void Header(const std::vector<Line>& block) {
    StagePack& pack = reading_.pack;
    for (const Line& line : block) {
      std::string_view key;
      std::string_view value;
      if (!SplitField(line.text, key, value)) {
        Error(line.number, 1, "expected a header line such as \"title: ...\"");
      } else if (key == "title") {
        pack.title = value;
      } else if (key == "author") {
        pack.author = value;
      } else if (key == "description") {
        pack.description = value;
      } else {
        Warning(line.number, 1, "unknown header \"" + std::string(key) + "\", ignored");
      }
    }
    const int32_t where = block.empty() ? 1 : block.front().number;
    if (pack.title.empty()) {
      Error(where, 1, "the pack has no \"title:\" line");
    }
    if (pack.author.empty()) {
      Error(where, 1, "the pack has no \"author:\" line");
    }
  }

  void Stage(const std::vector<Line>& block) {
    std::vector<PackStage>& stages = reading_.pack.stages;
    // The number comes from the stages stored so far, so every path below must push one, even for
    // a stage with errors; otherwise the next stage would get the wrong number and default theme.
    const int32_t number = static_cast<int32_t>(stages.size()) + 1;
    if (number > kMaxPackStages) {
      // Only the first stage over the limit is reported. The empty stage pushed for it keeps the
      // count growing, so the next one has number kMaxPackStages + 2 and returns silently.
      if (number == kMaxPackStages + 1) {
        Error(block.front().number, 1,
              "too many stages: a pack holds at most " + std::to_string(kMaxPackStages));
      }
      stages.push_back({});
      return;
    }
    PackStage stage;
    stage.line = block.front().number;
    // The default until a valid "theme:" line replaces it: the sixth stage gets 2, the sixteenth
    // and later ones 4.
    stage.theme = ThemeGroupOf(number);
    size_t gridStart = 0;
    for (; gridStart < block.size(); ++gridStart) {
      std::string_view key;
      std::string_view value;
      // The first line that is no field starts the grid. A field line further down is read as a
      // grid row.
      if (!SplitField(block[gridStart].text, key, value)) {
        break;
      }
      const int32_t lineNumber = block[gridStart].number;
      if (key == "name") {
        stage.name = value;
      } else if (key == "theme") {
        if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') {
          stage.theme = value[0] - '0';
        } else {
          // The column is the value's, not the key's: "theme: 7" has 8 bytes and a value of 1, so
          // the offset is 7 and the column 8.
          Error(lineNumber,
                ColumnOf(block[gridStart].text, block[gridStart].text.size() - value.size()),
                "a theme is 1, 2, 3 or 4");
        }
      } else {
        Warning(lineNumber, 1, "unknown stage field \"" + std::string(key) + "\", ignored");
      }
    }
    if (gridStart == block.size()) {
      Error(block.back().number, 1, "the stage has no grid");
      stages.push_back(stage);
      return;
    }
    Grid(stage, block, gridStart);
    stages.push_back(stage);
  }

  void End(int32_t lastLine) {
    if (reading_.pack.stages.empty()) {
      Error(lastLine, 1, "the pack has no stage");
    }
    // Drops the empty stages that Stage pushed beyond the limit.
    if (reading_.pack.stages.size() > static_cast<size_t>(kMaxPackStages)) {
      reading_.pack.stages.resize(kMaxPackStages);
    }
  }

 private:
  // Lays the lines on a board of walls, one character to a cell from the playfield's top-left
  // corner, then has CheckStageRules judge the result. Cells that a short row or a short grid
  // doesn't reach stay walls, so floor has to be written out.
  void Grid(PackStage& stage, const std::vector<Line>& block, size_t first) {
    Board& board = stage.board;
    FillWithWall(board);
    // The column, in characters, each cell was read from, to place a problem found on the board.
    int32_t textColumn[kBoardColumns][kBoardRows] = {};
    bool figure = false;
    for (size_t i = first; i < block.size(); ++i) {
      const Line& line = block[i];
      const auto row = static_cast<int32_t>(i - first) + kFirstPlayRow;
      if (row > kLastPlayRow) {
        Error(line.number, 1,
              "the grid is too large: at most " + std::to_string(kPlayRows) + " rows");
        break;
      }
      int32_t col = kFirstPlayCol;
      for (size_t at = 0; at < line.text.size(); ++at, ++col) {
        const char symbol = line.text[at];
        const int32_t column = ColumnOf(line.text, at);
        // Tested before the arrays are indexed, so a long line can't write past the playfield. Its
        // first surplus character is reported and the rest skipped; the next rows are still read.
        if (col > kLastPlayCol) {
          Error(line.number, column,
                "the grid is too large: at most " + std::to_string(kPlayColumns) + " columns");
          break;
        }
        textColumn[col][row] = column;
        if (symbol == '@') {
          if (figure) {
            Error(line.number, column, "a second figure start \"@\"");
          }
          figure = true;
          stage.startCol = col;
          stage.startRow = row;
          board.cell[col][row] = Empty;
          continue;
        }
        const int32_t code = CellCodeForSymbol(symbol);
        if (code < 0) {
          // A byte that starts a longer character is shown whole, and its other bytes skipped.
          size_t length = 1;
          while (at + length < line.text.size() &&
                 (static_cast<unsigned char>(line.text[at + length]) & 0xC0) == 0x80) {
            ++length;
          }
          Error(line.number, column,
                "unknown symbol \"" + std::string(line.text.substr(at, length)) +
                    "\": use . # R B G Y P U K or @");
          // The loop's own ++at takes the last step and ++col moves one cell, so a two-byte "é"
          // uses up one column. Its cell stays a wall.
          at += length - 1;
          continue;
        }
        board.cell[col][row] = code;
        stage.blockTotal += IsBlock(code) ? 1 : 0;
      }
    }
    // Runs even after symbols were refused, on what could be read, so a mistyped block may bring
    // an odd-colour error as well.
    for (const StageFault& fault : CheckStageRules(board, stage.startCol, stage.startRow)) {
      switch (fault.kind) {
        case StageFault::Kind::StartNotOnFloor:
          // Only the top-left cell can be the trouble: an "@" is floor.
          Error(block[first].number, 1,
                "no free start cell: put \"@\" where the figure starts, or leave the top-left "
                "cell empty");
          break;
        case StageFault::Kind::NotABoard:  // the grid was laid on walls from the legend alone
        case StageFault::Kind::NoBlocks:
          Error(block[first].number, 1, fault.what);
          break;
        case StageFault::Kind::OddColour:
          // Undoes the sum that gave the row: a fault in the playfield's third row has a
          // difference of 2 and lies on block[first + 2].
          Error(block[first + static_cast<size_t>(fault.row - kFirstPlayRow)].number,
                textColumn[fault.col][fault.row], fault.what);
          break;
      }
    }
  }

  PackReading& reading_;
};

}  // namespace

// Gives each odd colour a cell, which lets Grid place the fault in the text. A board fault comes
// alone; otherwise the order is start, blocks, then odd colours from Red to Black.
std::vector<StageFault> CheckStageRules(const Board& board, int32_t startCol, int32_t startRow) {
  std::vector<StageFault> faults;
  // The rules read only the playfield and its wall ring, and take every code from Empty to Black;
  // a board that holds anything else (bytes from elsewhere) is looked at no further.
  for (int32_t col = kFirstPlayCol - 1; col <= kLastPlayCol + 1; ++col) {
    for (int32_t row = kFirstPlayRow - 1; row <= kLastPlayRow + 1; ++row) {
      const int32_t code = board.cell[col][row];
      const bool inside = col >= kFirstPlayCol && col <= kLastPlayCol && row >= kFirstPlayRow &&
                          row <= kLastPlayRow;
      if (inside ? (code < Empty || code > Black) : code != Wall) {
        faults.push_back({StageFault::Kind::NotABoard, col, row,
                          "not a board: a cell holds no symbol of the legend, or the wall ring "
                          "around the playfield has a gap"});
        // Going on would let a code outside the legend reach the colour arrays as an index.
        return faults;
      }
    }
  }
  const bool startInside = startCol >= kFirstPlayCol && startCol <= kLastPlayCol &&
                           startRow >= kFirstPlayRow && startRow <= kLastPlayRow;
  if (!startInside || board.cell[startCol][startRow] != Empty) {
    faults.push_back({StageFault::Kind::StartNotOnFloor, startCol, startRow,
                      "the figure does not start on a floor cell"});
  }
  std::array<int32_t, kColours> counts{};
  std::array<int32_t, kColours> lastCol{};
  std::array<int32_t, kColours> lastRow{};
  // Goes row by row, left to right, so the cell kept for a colour is its last in reading order.
  // That is where an odd count is reported.
  for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
    for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
      const int32_t code = board.cell[col][row];
      if (IsBlock(code)) {
        const auto colour = static_cast<size_t>(code - Red);
        ++counts[colour];
        lastCol[colour] = col;
        lastRow[colour] = row;
      }
    }
  }
  int32_t blocks = 0;
  for (const int32_t count : counts) {
    blocks += count;
  }
  if (blocks == 0) {
    faults.push_back({StageFault::Kind::NoBlocks, 0, 0, "the stage has no blocks"});
  }
  for (size_t colour = 0; colour < counts.size(); ++colour) {
    if (counts[colour] % 2 != 0) {
      faults.push_back({StageFault::Kind::OddColour, lastCol[colour], lastRow[colour],
                        "an odd number of \"" + std::string(1, kCellSymbols[colour + Red]) +
                            "\" blocks (" + std::to_string(counts[colour]) +
                            "): blocks vanish in pairs"});
    }
  }
  return faults;
}

PackStage BuiltInStage(int32_t stage) {
  PackStage built;
  built.theme = ThemeGroupOf(stage);
  FillWithWall(built.board);
  // WriteLayout writes only the non-empty cells, so without this loop the floor would stay walls.
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      built.board.cell[col][row] = Empty;
    }
  }
  WriteLayout(built.board, stage);
  built.blockTotal = LayoutOf(stage).blockTotal;
  return built;
}

// Warnings alone leave a pack accepted; a single error refuses it.
bool PackReading::Accepted() const {
  for (const PackProblem& problem : problems) {
    if (!problem.warning) {
      return false;
    }
  }
  return true;
}

PackReading ReadStagePack(std::string_view text) {
  PackReading reading;
  Reader reader(reading);
  const std::vector<Line> lines = SplitLines(text);
  std::vector<Line> block;
  bool headerRead = false;
  const auto finishBlock = [&] {
    if (block.empty()) {
      return;
    }
    if (headerRead) {
      reader.Stage(block);
    } else {
      // The first block is taken as the header whatever it holds, so a pack that opens with a grid
      // has those rows reported as bad header lines.
      reader.Header(block);
      headerRead = true;
    }
    block.clear();
  };
  for (const Line& line : lines) {
    if (line.text.empty()) {
      finishBlock();
    } else {
      block.push_back(line);
    }
  }
  // The last block need not have a blank line after it; without this call it would be lost.
  finishBlock();
  if (!headerRead) {
    reader.Header({});
  }
  reader.End(lines.empty() ? 1 : lines.back().number);
  return reading;
}

std::string DescribeProblem(const std::string& file, const PackProblem& problem) {
  return file + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " +
         (problem.warning ? "warning: " : "error: ") + problem.what;
}

std::vector<std::string> DescribeProblems(const std::string& file,
                                          const std::vector<PackProblem>& problems) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < problems.size() && i < kMostProblemsTold; ++i) {
    lines.push_back(DescribeProblem(file, problems[i]));
  }
  // Three problems over the limit add a line saying "3 more problems not shown"; exactly the limit
  // adds none.
  if (problems.size() > kMostProblemsTold) {
    lines.push_back(file + ": " + std::to_string(problems.size() - kMostProblemsTold) +
                    " more problems not shown");
  }
  return lines;
}
