// Finding the file that holds a font family. Each platform has its own
// lookup, chosen by the build: FontLookup_linux.cpp asks fontconfig
// (Linux); FontLookup_windows.cpp and FontLookup_web.cpp use the font file
// shipped with the game, beside the executable or in the page's data.
// kit/Text.cpp looks fonts up; kit/Start.cpp checks the font at start.
#pragma once

#include <string>

struct KitFontFile_st {
	std::string path;
	int index = 0; // face inside a collection file
};

// A number that moves on whenever the lookup's answers may have changed
// (the page's full font arriving after its first cut); the same number
// all along elsewhere. The kit's text looks its fonts up again then.
int kitFontFileChanges();

// The file for a family name (UTF-8); false when there is none.
bool kitFontLookup(const std::string &utf8Family, KitFontFile_st *found);

// Checked when the kit starts: empty when the game's texts can be drawn,
// otherwise what is missing, in a line for the player. (Without it every
// text would silently stay blank, the error screen's too.)
std::string kitFontProblem();
