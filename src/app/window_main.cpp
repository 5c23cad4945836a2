// tessarind: the game in its window. It takes no command line.
#include "app/game_main.h"

int main() { return RunTessarind() & 0xFF; }
