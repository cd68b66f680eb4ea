// The title screen, hub of the game, the how-to-play card it opens, and the
// name entry before a match.
#pragma once

// Never returns: the program ends from inside it (Escape, window closed).
[[noreturn]] void TitleScreen();
// Shows the how-to-play card until a click or a key; returns faded to black.
void ShowHowToPlay();
// Shows and edits the player's name; returns after OK, faded to black.
void InputName();
