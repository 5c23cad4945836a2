// Play by touch and by the mouse: a tap (or a click) on a floor cell walks the figure there by a
// shortest way over floor, a step a move at the game's pace, each one counted and undone as a
// key's; a tap on a block beside the figure pushes it once; a swipe is one step its way, and a
// swipe held at its end goes on as a held arrow key does. A new tap or swipe, or a key that moves
// or turns the figure, ends a walk where it stands.
#pragma once

struct GameState;

// Once a pass, after the keys: the pointer's look, and a step when the figure is free to take one.
void ReadPlayTouch(GameState& state);
// A new attempt: nothing of the last one is walked on, and a press under way is no tap.
void ForgetPlayTouch(GameState& state);
