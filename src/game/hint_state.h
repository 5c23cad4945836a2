// What the hint works from on the play screen: a search in progress, the last way found, the push
// marked on the board, and the notice in the header.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/cell.h"
#include "board/position.h"
#include "game/hint_plan.h"
#include "game/hint_search.h"

enum class HintNotice {
  None,
  Thinking,  // a search is running
  NotFound,  // the budget ran out first
  Stuck,     // the search proved the position can never be cleared
};

struct HintState {
  std::shared_ptr<HintSearch> search;  // the search in progress, if any
  std::vector<HintPush> plan;          // the last way found
  int32_t shown = -1;                  // the plan's push marked on the board, -1 for none
  HintNotice notice = HintNotice::None;
  // Where the notice was given: it goes once the position changes.
  Position noticeAt;
};
