// tessarind: the game in its window. It takes no command line.
#include "shell/game_main.h"

int main() { return RunTessarind() & 0xFF; }
