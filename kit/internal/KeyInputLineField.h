// The platform's own text field for the key-input line (kit/KeyInputLine.cpp):
// in the browser (kit/KeyInputLineField_web.cpp) the page puts a real text field
// over the line while it is open, so that a phone shows its keyboard and a
// desktop's input method composes in it; on a desktop
// (kit/KeyInputLineField_none.cpp) there is none, and SDL's text events serve.
// The field only carries the player's typing: the line's own rules (the
// byte limit, the characters CP932 cannot hold) decide what the line
// holds, and the line is what is drawn and returned.
#pragma once

#include <string>

// What the player did in the field since the last look.
struct KitLineFieldTyping_st {
	bool changed = false;    // the field's text changed: text is all of it now
	std::string text;        // UTF-8
	std::string composition; // the input method's text not yet committed (UTF-8)
	bool enter = false;      // Enter, or the keyboard's Done
	bool cancel = false;     // Escape, or the field's cancel
};

// Opens the field over the line at (x, y) in screen units, width by
// height, for text of the given font size. False when the platform has
// no field of its own.
bool kitLineFieldOpen(int x, int y, int width, int height, int fontSize);
// Takes what happened in the field; false when nothing did.
bool kitLineFieldTake(KitLineFieldTyping_st *typing);
// Shows the line as the game holds it (UTF-8) in the field, so that what
// the line refused or cut is not shown there either.
void kitLineFieldShow(const std::string &utf8);
void kitLineFieldClose();
