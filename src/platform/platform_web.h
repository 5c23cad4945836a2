// What the browser platform offers its entry routine beyond platform.h.
#pragma once

#include <cstdint>
#include <string>

// Tells the page that the game has ended (with the code the desktop program would exit with), so
// that it can say so and start the game again on a key.
void ReportGameEnded(int32_t code);

// A line for the player beside the game (a stage in the page's address that cannot be read): the
// page shows it while the game goes on.
void ShowPageNote(const std::string& text);
