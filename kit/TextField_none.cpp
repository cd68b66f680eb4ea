// A desktop has no text field of its own for the key-input line: SDL's text
// input and editing events carry the keyboard's and the input method's
// typing (kit/internal/TextField.h).
#include "kit/internal/TextField.h"

bool kitFieldOpen(int, int, int, int, int) { return false; }
bool kitFieldTake(KitFieldTyping_st *) { return false; }
void kitFieldShow(const std::string &) {}
void kitFieldClose() {}
