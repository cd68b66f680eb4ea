// The key-input line's text field in the browser (kit/internal/TextField.h):
// the page (web/page.js, its section "the name field") puts a real text
// field over the line, focuses it, and collects what the player does in it
// until the kit takes it at the next frame. Under Node (the headless
// build) there is no page and so no field.
#include <emscripten.h>

#include <vector>

#include "kit/internal/TextField.h"

EM_JS(int, kitWebFieldOpen, (int x, int y, int w, int h, int fontSize), {
	if (typeof Module.hurlbatFieldOpen !== 'function')
		return 0;
	Module.hurlbatFieldOpen(x, y, w, h, fontSize);
	return 1;
});

// Bit 0: the text changed; bit 1: Enter; bit 2: cancel; bit 3: something
// happened. The texts are cut to their buffers at a character's end.
EM_JS(int, kitWebFieldTake, (char *text, int textSize, char *composition, int compositionSize), {
	if (typeof Module.hurlbatFieldTake !== 'function')
		return 0;
	var t = Module.hurlbatFieldTake();
	if (!t)
		return 0;
	stringToUTF8(t.text || "", text, textSize);
	stringToUTF8(t.composition || "", composition, compositionSize);
	return (t.changed ? 1 : 0) | (t.enter ? 2 : 0) | (t.cancel ? 4 : 0) | 8;
});

EM_JS(void, kitWebFieldShow, (const char *utf8), {
	if (typeof Module.hurlbatFieldShow === "function")
		Module.hurlbatFieldShow(UTF8ToString(utf8));
});

EM_JS(void, kitWebFieldClose, (), {
	if (typeof Module.hurlbatFieldClose === "function")
		Module.hurlbatFieldClose();
});

bool kitFieldOpen(int x, int y, int width, int height, int fontSize)
{
	return kitWebFieldOpen(x, y, width, height, fontSize) != 0;
}

bool kitFieldTake(KitFieldTyping_st *typing)
{
	// A pasted text far longer than any line is cut here; the line keeps
	// what fits its limit of it in any case.
	std::vector<char> text(4096), composition(1024);
	int got = kitWebFieldTake(text.data(), static_cast<int>(text.size()), composition.data(),
	                          static_cast<int>(composition.size()));
	if (!(got & 8))
		return false;
	typing->changed = (got & 1) != 0;
	typing->text = text.data();
	typing->composition = composition.data();
	typing->enter = (got & 2) != 0;
	typing->cancel = (got & 4) != 0;
	return true;
}

void kitFieldShow(const std::string &utf8) { kitWebFieldShow(utf8.c_str()); }

void kitFieldClose() { kitWebFieldClose(); }
