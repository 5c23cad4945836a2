// The moves LP (moves_lp.h), built as triplets and solved by CLP's dual simplex.
#include "moves_lp.h"

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>
#include <array>

namespace solver {

namespace {

// The LP as CLP loads it: columns with their costs, rows with their bounds, and the matrix.
class LpBuilder {
 public:
  int32_t Column(double cost) {
    cost_.push_back(cost);
    return static_cast<int32_t>(cost_.size()) - 1;
  }
  int32_t Row(double lower, double upper) {
    rowLower_.push_back(lower);
    rowUpper_.push_back(upper);
    return static_cast<int32_t>(rowLower_.size()) - 1;
  }
  void Add(int32_t row, int32_t column, double value) {
    rows_.push_back(row);
    columns_.push_back(column);
    values_.push_back(value);
  }
  void Load(ClpSimplex& model) const {
    const CoinPackedMatrix matrix(true, rows_.data(), columns_.data(), values_.data(),
                                  static_cast<CoinBigIndex>(values_.size()));
    const std::vector<double> lower(cost_.size(), 0.0);
    const std::vector<double> upper(cost_.size(), COIN_DBL_MAX);
    model.loadProblem(matrix, lower.data(), upper.data(), cost_.data(), rowLower_.data(),
                      rowUpper_.data());
  }

 private:
  std::vector<double> cost_;
  std::vector<double> rowLower_;
  std::vector<double> rowUpper_;
  std::vector<int> rows_;
  std::vector<int> columns_;
  std::vector<double> values_;
};

}  // namespace

MovesLp SolveMovesLp(const Puzzle& puzzle, const Board& board, int32_t col, int32_t row,
                     bool connected) {
  MovesLp result;
  const int32_t n = puzzle.CellCount();
  const int32_t player = puzzle.CellAt(col, row);
  if (player < 0) {
    result.reason = "the figure stands in a wall";
    return result;
  }
  std::array<std::vector<int32_t>, kColourCount> blocksOf;
  for (int32_t c = 0; c < n; ++c) {
    const int32_t code = board.cell[puzzle.ColOf(c)][puzzle.RowOf(c)];
    if (IsBlock(code)) {
      blocksOf[code - Red].push_back(c);
    }
  }
  LpBuilder lp;
  // The figure's flow.
  std::vector<int32_t> step(static_cast<size_t>(n) * kDirections, -1);
  std::vector<int32_t> figureRow(n);
  for (int32_t v = 0; v < n; ++v) {
    figureRow[v] = lp.Row(v == player ? 1.0 : 0.0, v == player ? 1.0 : 0.0);
  }
  for (int32_t a = 0; a < n; ++a) {
    lp.Add(figureRow[a], lp.Column(0.0), 1.0);  // end(a)
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t b = puzzle.Next(a, d);
      if (b < 0) {
        continue;
      }
      const int32_t x = lp.Column(1.0);
      step[a * kDirections + d] = x;
      lp.Add(figureRow[a], x, 1.0);
      lp.Add(figureRow[b], x, -1.0);
    }
  }
  // The ties between each push and the figure's step behind it, one row per push that the walls
  // allow.
  std::vector<int32_t> tie(static_cast<size_t>(n) * kDirections, -1);
  for (int32_t u = 0; u < n; ++u) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t behind = puzzle.Next(u, Opposite(d));
      if (puzzle.Next(u, d) < 0 || behind < 0) {
        continue;
      }
      const int32_t r = lp.Row(0.0, COIN_DBL_MAX);
      tie[u * kDirections + d] = r;
      lp.Add(r, step[behind * kDirections + d], 1.0);
    }
  }
  // Each block's flow, from its cell to where it vanishes. A colour of more blocks than the
  // pairing by subsets takes would need a meeting column for every two of them on every cell.
  std::vector<int32_t> blocks;
  for (const auto& ofColour : blocksOf) {
    if (static_cast<int32_t>(ofColour.size()) > kMaxBlocksOfColour) {
      result.reason = "more than " + std::to_string(kMaxBlocksOfColour) +
                      " blocks of one colour: too large an LP";
      return result;
    }
    blocks.insert(blocks.end(), ofColour.begin(), ofColour.end());
  }
  const auto count = static_cast<int32_t>(blocks.size());
  // flowRow: out - in + (met on v) = 1 on the block's own cell; arriveRow: the block's pushes
  // into a partner on v, less its meetings there as the one pushed.
  std::vector<int32_t> flowRow(static_cast<size_t>(count) * n);
  std::vector<int32_t> arriveRow(static_cast<size_t>(count) * n);
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t v = 0; v < n; ++v) {
      const double supply = v == blocks[i] ? 1.0 : 0.0;
      flowRow[i * n + v] = lp.Row(supply, supply);
      arriveRow[i * n + v] = lp.Row(0.0, 0.0);
    }
    for (int32_t u = 0; u < n; ++u) {
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t r = tie[u * kDirections + d];
        // Pushes from cells the block can never be pushed to on the bare walls are left out.
        if (r < 0 || puzzle.PushDistance(blocks[i], u) >= kInfinite) {
          continue;
        }
        const int32_t v = puzzle.Next(u, d);
        const int32_t push = lp.Column(0.0);  // a push that leaves the block on v
        lp.Add(flowRow[i * n + u], push, 1.0);
        lp.Add(flowRow[i * n + v], push, -1.0);
        lp.Add(r, push, -1.0);
        const int32_t into = lp.Column(0.0);  // a push into a partner on v: the block is gone
        lp.Add(flowRow[i * n + u], into, 1.0);
        lp.Add(arriveRow[i * n + v], into, 1.0);
        lp.Add(r, into, -1.0);
      }
    }
  }
  // With `connected`, per block a flow of one unit of the figure from its cell to a cell beside the
  // block's, inside its steps.
  for (int32_t i = 0; connected && i < count; ++i) {
    std::vector<int32_t> reachRow(n);
    for (int32_t v = 0; v < n; ++v) {
      reachRow[v] = lp.Row(v == player ? 1.0 : 0.0, v == player ? 1.0 : 0.0);
    }
    for (int32_t a = 0; a < n; ++a) {
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t b = puzzle.Next(a, d);
        if (b < 0) {
          continue;
        }
        const int32_t walk = lp.Column(0.0);
        lp.Add(reachRow[a], walk, 1.0);
        lp.Add(reachRow[b], walk, -1.0);
        const int32_t within = lp.Row(-COIN_DBL_MAX, 0.0);
        lp.Add(within, walk, 1.0);
        lp.Add(within, step[a * kDirections + d], -1.0);
      }
    }
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t beside = puzzle.Next(blocks[i], d);
      if (beside >= 0) {
        lp.Add(reachRow[beside], lp.Column(0.0), 1.0);
      }
    }
  }
  // meet(i, j, v): block i pushed into block j waiting on v, for two blocks of one colour.
  auto codeOf = [&](int32_t cell) { return board.cell[puzzle.ColOf(cell)][puzzle.RowOf(cell)]; };
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t j = 0; j < count; ++j) {
      if (i == j || codeOf(blocks[i]) != codeOf(blocks[j])) {
        continue;
      }
      for (int32_t v = 0; v < n; ++v) {
        if (puzzle.PushDistance(blocks[j], v) >= kInfinite) {
          continue;  // j never stands there
        }
        const int32_t meet = lp.Column(0.0);
        lp.Add(arriveRow[i * n + v], meet, -1.0);
        lp.Add(flowRow[j * n + v], meet, 1.0);
      }
    }
  }
  ClpSimplex model;
  model.setLogLevel(0);
  lp.Load(model);
  model.dual();
  if (model.isProvenPrimalInfeasible()) {
    result.infeasible = true;
    result.reason = "the LP is infeasible: the board can never be cleared";
    return result;
  }
  if (!model.isProvenOptimal()) {
    result.reason =
        "the LP solver stopped without an optimum (status " + std::to_string(model.status()) + ")";
    return result;
  }
  result.solved = true;
  result.value = model.objectiveValue();
  const double* duals = model.dualRowSolution();
  result.pushPrices.assign(static_cast<size_t>(n) * kDirections, 0.0);
  for (size_t k = 0; k < tie.size(); ++k) {
    if (tie[k] >= 0) {
      result.pushPrices[k] = duals[tie[k]];
    }
  }
  return result;
}

}  // namespace solver
