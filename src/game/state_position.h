// The position on screen as the board layer's Position, and back: the game keeps the board, the
// figure's cell and its facing as fields of its one state record, and the rules step a Position.
#pragma once

#include "board/position.h"
#include "game/game_state.h"

inline Position PositionOf(const GameState& state) {
  return {state.board, state.playerCol, state.playerRow, state.facing};
}

// The figure's sprite and slide are the screens' business and are left as they are.
inline void PlacePosition(GameState& state, const Position& position) {
  state.board = position.board;
  state.playerCol = position.col;
  state.playerRow = position.row;
  state.facing = position.facing;
}
