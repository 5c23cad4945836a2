// The playfield is painted from scratch in every pass; nothing is cached between passes.
#include "screens/playfield_drawing.h"

#include <climits>

#include "board/cell.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/stage_theme.h"

namespace {

constexpr int32_t kScreenColumns = 20;
constexpr int32_t kScreenRows = 15;
constexpr int32_t kRightEdge = (kScreenColumns - 1) * kCellPixels;  // 608
constexpr int32_t kBottomEdge = (kScreenRows - 1) * kCellPixels;    // 448

void Blit(int32_t x, int32_t y, int32_t image) { BlitImage(x, y, image, 1); }

// Stands for "this cell or facing has no image at all", as opposed to an image that failed to
// load: that one is still blitted with its handle -1 and draws nothing.
constexpr int32_t kNoImage = INT32_MIN;

int32_t CellImage(const GameState& state, int32_t code, int32_t innerWall) {
  switch (code) {
    case Wall:
      return innerWall;
    case Red:
      return state.assets.image[ImgRedBlock];
    case Blue:
      return state.assets.image[ImgBlueBlock];
    case Green:
      return state.assets.image[ImgGreenBlock];
    case Yellow:
      return state.assets.image[ImgYellowBlock];
    case Pink:
      return state.assets.image[ImgPinkBlock];
    case Purple:
      return state.assets.image[ImgPurpleBlock];
    case Black:
      return state.assets.image[ImgBlackBlock];
    default:
      return kNoImage;
  }
}

// walkPhase runs 10..49, so the frame index k = walkPhase / 10 is 1..4; frame 4 is the second
// image loaded again, which makes the cycle read 1, 2, 3, 2.
int32_t FigureImage(const GameState& state) {
  const int32_t frame = state.figure.walkPhase / 10 - 1;
  if (frame < 0 || frame > 3) {
    return kNoImage;
  }
  switch (state.play.position.facing) {
    case Down:
      return state.assets.image[ImgDown1 + frame];
    case Left:
      return state.assets.image[ImgLeft1 + frame];
    case Right:
      return state.assets.image[ImgRight1 + frame];
    case Up:
      return state.assets.image[ImgUp1 + frame];
    default:
      return kNoImage;
  }
}

}  // namespace

void DrawRing(int32_t image) {
  for (int32_t x = 0; x <= kRightEdge; x += kCellPixels) {
    Blit(x, 0, image);
  }
  for (int32_t x = 0; x <= kRightEdge; x += kCellPixels) {
    Blit(x, kBottomEdge, image);
  }
  for (int32_t y = kCellPixels; y < kBottomEdge; y += kCellPixels) {
    Blit(0, y, image);
  }
  for (int32_t y = kCellPixels; y < kBottomEdge; y += kCellPixels) {
    Blit(kRightEdge, y, image);
  }
}

void DrawRingPieces(const int32_t (&pieces)[8]) {
  const auto [topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight] = pieces;
  Blit(0, 0, topLeft);
  Blit(kRightEdge, 0, topRight);
  Blit(0, kBottomEdge, bottomLeft);
  Blit(kRightEdge, kBottomEdge, bottomRight);
  for (int32_t x = kCellPixels; x < kRightEdge; x += kCellPixels) {
    Blit(x, 0, top);
  }
  for (int32_t x = kCellPixels; x < kRightEdge; x += kCellPixels) {
    Blit(x, kBottomEdge, bottom);
  }
  for (int32_t y = kCellPixels; y < kBottomEdge; y += kCellPixels) {
    Blit(0, y, left);
  }
  for (int32_t y = kCellPixels; y < kBottomEdge; y += kCellPixels) {
    Blit(kRightEdge, y, right);
  }
}

void DrawStageGround(const GameState& state, const StageTheme& theme) {
  // Column by column over the whole picture, under the ring and the header too.
  for (int32_t x = 0; x <= kRightEdge; x += kCellPixels) {
    for (int32_t y = 0; y <= kBottomEdge; y += kCellPixels) {
      Blit(x, y, state.assets.image[theme.floorTile]);
    }
  }

  if (theme.ringOfPieces) {
    int32_t pieces[8];
    for (int32_t i = 0; i < 8; ++i) {
      pieces[i] = state.assets.image[ImgWallPiece1 + i];
    }
    DrawRingPieces(pieces);
  } else {
    DrawRing(state.assets.image[theme.ringImage]);
  }
}

void DrawStageCells(const GameState& state, const StageTheme& theme, const Board& board) {
  const int32_t innerWall = state.assets.image[theme.innerWall];
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      const int32_t image = CellImage(state, board.cell[x][y], innerWall);
      if (image != kNoImage) {
        Blit(x * kCellPixels, y * kCellPixels, image);
      }
    }
  }
}

int32_t CellImageOf(const GameState& state, const StageTheme& theme, int32_t code) {
  if (code == Empty) return state.assets.image[theme.floorTile];
  const int32_t image = CellImage(state, code, state.assets.image[theme.innerWall]);
  return image == kNoImage ? -1 : image;
}

void DrawPlayfield(const GameState& state) {
  const StageTheme& theme = ThemeFor(state, state.play.stage);
  DrawStageGround(state, theme);
  DrawStageCells(state, theme, state.play.position.board);

  // Drawn last, so that mid-slide it overlaps the cells it passes over.
  const int32_t figure = FigureImage(state);
  if (figure != kNoImage) {
    Blit(state.figure.spriteX, state.figure.spriteY, figure);
  }
}
