// Finding the file that holds a font family. Each platform has its own
// lookup, chosen by the build: FontLookup_fontconfig.cpp asks fontconfig
// (Linux); FontLookup_file.cpp uses the font file shipped with the game,
// beside the executable or in a fixed folder (Windows, the browser).
// Only kit/*.cpp include this.
#pragma once

#include <string>

struct KitFontFile_st {
	std::string path;
	int index = 0; // face inside a collection file
};

// The file for a family name (UTF-8); false when there is none.
bool kitFontLookup(const std::string &utf8Family, KitFontFile_st *found);
