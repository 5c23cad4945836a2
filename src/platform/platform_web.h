// What the browser platform offers its entry routine beyond platform.h.
#pragma once

#include <cstdint>

// Tells the page that the game has ended (with the code the desktop program would exit with), so
// that it can say so and start the game again on a key.
void ReportGameEnded(int32_t code);
