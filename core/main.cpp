// The executable: everything happens in the game's start-up.
#include "core/Main.h"

int main() { return WinMain(); }
