// The key-input line's text field in the browser (kit/internal/KeyInputLineField.h):
// the page (web/page.js, its section "the name field") puts a real text
// field over the line, focuses it, and collects what the player does in it
// until the kit takes it at the next frame. Under Node (the headless
// build) there is no page and so no field.
#include <emscripten.h>

#include <vector>

#include "kit/internal/KeyInputLineField.h"

EM_JS(int, kitWebLineFieldOpen, (int x, int y, int w, int h, int fontSize), {
	var open = hurlbatHook('hurlbatLineFieldOpen');
	if (!open)
		return 0;
	open(x, y, w, h, fontSize);
	return 1;
});

// Bit 0: the text changed; bit 1: Enter; bit 2: cancel; bit 3: something
// happened. The texts are cut to their buffers at a character's end.
EM_JS(int, kitWebLineFieldTake, (char *text, int textSize, char *composition, int compositionSize), {
	var take = hurlbatHook('hurlbatLineFieldTake');
	var t = take ? take() : null;
	if (!t)
		return 0;
	stringToUTF8(t.text || "", text, textSize);
	stringToUTF8(t.composition || "", composition, compositionSize);
	return (t.changed ? 1 : 0) | (t.enter ? 2 : 0) | (t.cancel ? 4 : 0) | 8;
});

EM_JS(void, kitWebLineFieldShow, (const char *utf8), {
	var show = hurlbatHook('hurlbatLineFieldShow');
	if (show)
		show(UTF8ToString(utf8));
});

EM_JS(void, kitWebLineFieldClose, (), {
	var close = hurlbatHook('hurlbatLineFieldClose');
	if (close)
		close();
});

bool kitLineFieldOpen(int x, int y, int width, int height, int fontSize)
{
	return kitWebLineFieldOpen(x, y, width, height, fontSize) != 0;
}

bool kitLineFieldTake(KitLineFieldTyping_st *typing)
{
	// A pasted text far longer than any line is cut here; the line keeps
	// what fits its limit of it in any case.
	std::vector<char> text(4096), composition(1024);
	int got = kitWebLineFieldTake(text.data(), static_cast<int>(text.size()), composition.data(),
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

void kitLineFieldShow(const std::string &utf8) { kitWebLineFieldShow(utf8.c_str()); }

void kitLineFieldClose() { kitWebLineFieldClose(); }
