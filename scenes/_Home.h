// The title screen, hub of the game, and the name entry before a match.
#pragma once

// Never returns: the program ends from inside it (Escape, window closed).
[[noreturn]] void TitleScreen();
// Shows and edits the player's name; returns after OK, faded to black.
void InputName();
