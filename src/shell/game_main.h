// The entry routine: start-up, then the screens, until the program ends.
#pragma once

#include <cstdint>

// Returns the program's exit code: -1 when the platform cannot start, 0 on every other way out.
int32_t RunTessarind();
