// A desktop has no text field of its own for the key-input line: SDL's text
// input and editing events carry the keyboard's and the input method's
// typing (kit/internal/KeyInputLineField.h).
#include "kit/internal/KeyInputLineField.h"

bool kitLineFieldOpen(int, int, int, int, int) { return false; }
bool kitLineFieldTake(KitLineFieldTyping_st *) { return false; }
void kitLineFieldShow(const std::string &) {}
void kitLineFieldClose() {}
