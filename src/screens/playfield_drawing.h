// Paints the play screen's playfield: floor, wall ring, cells and the figure.
#pragma once

#include <cstdint>

struct GameState;

// One image on all 66 ring cells: top row, bottom row, left column, right column.
void DrawRing(int32_t image);
// The ring from eight images, in the order top-left, top, top-right, left, right, bottom-left,
// bottom, bottom-right; drawn corners first, then the top, bottom, left and right edges.
void DrawRingPieces(const int32_t (&pieces)[8]);
struct Board;
struct StageTheme;

// The theme's floor over the whole picture, and its wall ring.
void DrawStageGround(const GameState& state, const StageTheme& theme);
// The playfield's walls and blocks, in the theme's look; floor draws nothing over the ground.
void DrawStageCells(const GameState& state, const StageTheme& theme, const Board& board);
// The image a cell code is drawn with in the theme, floor included (-1 for none).
int32_t CellImageOf(const GameState& state, const StageTheme& theme, int32_t code);

// Reads the board, the figure and currentStage; changes nothing.
void DrawPlayfield(const GameState& state);
