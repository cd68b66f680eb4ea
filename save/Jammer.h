// The save scrambler. Jammer turns the save text into its stored form and
// the stored form back into the text: it is its own inverse, so the save
// file's loader and writer (save/SaveFile.cpp) both call the same function.
#pragma once

#include "core/autoList.h"

// Scrambles every byte of the list in place; the length never changes.
// An empty list (or one past the size bound) is fatal.
void Jammer(autoList<unsigned char> *list);
