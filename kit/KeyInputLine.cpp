// The key-input line: KeyInputString and its colours
// (SetKeyInputStringColor, kit/kitKeyInputLine.h), which the name entry
// uses. It runs its own loop of frames over the screen the game left in
// the back buffer, taking text from the player's keyboard and input method
// (handed over by the message pump, or by the platform's own text field
// where it has one, kit/internal/KeyInputLineField.h) or from a script's text
// lines, until Enter or Escape.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/internal/CallTrace.h"
#include "kit/internal/Cp932.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/DrawState.h"
#include "kit/internal/Input.h"
#include "kit/internal/KeyInputLine.h"
#include "kit/internal/Present.h"
#include "kit/internal/Record.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Script.h"
#include "kit/internal/Start.h"
#include "kit/internal/Text.h"
#include "kit/internal/KeyInputLineField.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"

struct KeyInputColours_st {
	unsigned int normal = 0xFFFFFF, cursor = 0xFFFFFF, imeBack = 0x404040, imeCursor = 0xFFFFFF,
		     imeLine = 0xFFFFFF, imeSelect = 0xFFFF00, imeMode = 0xFFFFFF, normalEdge = 0,
		     imeSelectEdge = 0, imeModeEdge = 0;
};
static KeyInputColours_st inputColours;

static void keepOrSet(unsigned int &slot, unsigned long value)
{
	if (static_cast<unsigned int>(value) != 0xFFFFFFFFu)
		slot = static_cast<unsigned int>(value);
}

int SetKeyInputStringColor(unsigned long normal, unsigned long normalCursor, unsigned long imeBack,
                           unsigned long imeCursor, unsigned long imeLine, unsigned long imeSelect,
                           unsigned long imeMode, unsigned long normalEdge, unsigned long imeSelectEdge,
                           unsigned long imeModeEdge, unsigned long extra1, unsigned long extra2,
                           unsigned long extra3, unsigned long extra4, unsigned long extra5)
{
	KIT_TRACE("SetKeyInputStringColor(%lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu)",
	          normal, normalCursor, imeBack, imeCursor, imeLine, imeSelect, imeMode, normalEdge, imeSelectEdge,
	          imeModeEdge, extra1, extra2, extra3, extra4, extra5);
	keepOrSet(inputColours.normal, normal);
	keepOrSet(inputColours.cursor, normalCursor);
	keepOrSet(inputColours.imeBack, imeBack);
	keepOrSet(inputColours.imeCursor, imeCursor);
	keepOrSet(inputColours.imeLine, imeLine);
	keepOrSet(inputColours.imeSelect, imeSelect);
	keepOrSet(inputColours.imeMode, imeMode);
	keepOrSet(inputColours.normalEdge, normalEdge);
	keepOrSet(inputColours.imeSelectEdge, imeSelectEdge);
	keepOrSet(inputColours.imeModeEdge, imeModeEdge);
	return 0;
}

// The running key-input line: what has been typed (CP932), and the input
// method's composition not yet committed (UTF-8, with its cursor and the
// length of the selected part).
static bool inputOpen = false;
static std::string inputLine;
static int inputLimit = 0;
static std::string composition;
static int compositionCursor = 0, compositionSelect = 0;

static int cp932CharLength(unsigned char lead)
{
	return kitIsCp932Lead(lead) ? 2 : 1;
}

// Adds UTF-8 text character by character while it fits the byte limit; a
// double-byte character that would not fit whole is not split.
static void typeText(const char *utf8)
{
	std::vector<char> cp(strlen(utf8) * 2 + 1);
	kitUtf8ToCp932(utf8, cp.data(), cp.size());
	for (size_t i = 0; cp[i];) {
		int n = cp932CharLength(static_cast<unsigned char>(cp[i]));
		if (n == 2 && !cp[i + 1])
			break;
		if (static_cast<int>(inputLine.size()) + n > inputLimit)
			break;
		if (static_cast<unsigned char>(cp[i]) >= 0x20)
			inputLine.append(&cp[i], n);
		i += n;
	}
}

// Removes the last whole character.
static void eraseLastChar()
{
	size_t last = 0;
	for (size_t i = 0; i < inputLine.size(); i += cp932CharLength(static_cast<unsigned char>(inputLine[i])))
		last = i;
	inputLine.erase(last);
}

void kitKeyInputLineEvent(const SDL_Event &e)
{
	if (!inputOpen)
		return;
	if (e.type == SDL_TEXTINPUT) {
		kitRecordText(e.text.text, false);
		typeText(e.text.text);
		composition.clear();
	} else if (e.type == SDL_TEXTEDITING) {
		composition = e.edit.text;
		compositionCursor = e.edit.start;
		compositionSelect = e.edit.length;
	}
}

// The widest the line may draw its text (SetKeyInputStringWidth); 0: no
// limit.
static int widthLimit = 0;

int SetKeyInputStringWidth(int pixels)
{
	KIT_TRACE("SetKeyInputStringWidth(%d)", pixels);
	if (pixels < 0)
		return -1;
	widthLimit = pixels;
	return 0;
}

static int textWidth(const std::string &utf8, const KitFontSettings_st &font)
{
	TTF_Font *f = kitOpenFont(font.family, font.size);
	int w = 0;
	if (f && !utf8.empty()) {
		TTF_SetFontStyle(f, font.thickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
		TTF_SizeUTF8(f, utf8.c_str(), &w, nullptr);
	}
	return w;
}

// Byte offset of the n-th UTF-8 character.
static size_t utf8Offset(const std::string &s, int n)
{
	size_t i = 0;
	while (i < s.size() && n-- > 0) {
		unsigned char c = static_cast<unsigned char>(s[i]);
		i += kitUtf8Length(c);
	}
	return i < s.size() ? i : s.size();
}

// The screen the line was opened over: every pass starts from it.
static void drawUnder(SDL_Texture *under)
{
	SDL_SetRenderTarget(kitRenderer(), kitBackBuffer());
	kitDraw(KitDrawKind::Copy, true, {reinterpret_cast<intptr_t>(under)},
	        [under] { SDL_RenderCopy(kitRenderer(), under, nullptr, nullptr); });
}

// The cursor, and the composition's background and underline.
static void fillRect(const SDL_Rect &r, unsigned int colour)
{
	kitDraw(KitDrawKind::Box, false, {r.x, r.y, r.w, r.h, colour}, [r, colour] {
		SDL_Renderer *renderer = kitRenderer();
		SDL_Color c = kitSplitColour(colour);
		SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
		SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
		SDL_RenderFillRect(renderer, &r);
	});
}

// The smallest size the line shrinks its text to under a width limit.
constexpr int kSmallestLineSize = 8;

// The typed text, the composition on its own background with an
// underline, and a blinking cursor. Under a width limit a text too wide
// for it is drawn smaller, on the same bottom line.
static void drawInputLine(int x, int y, int frame)
{
	KitFontSettings_st font = kitFont();
	std::string typed = kitToUtf8(inputLine);
	if (widthLimit > 0) {
		while (font.size > kSmallestLineSize && textWidth(typed + composition, font) + 2 > widthLimit)
			font.size--;
		y += kitFont().size - font.size;
	}
	TTF_Font *f = kitOpenFont(font.family, font.size);
	int height = f ? TTF_FontHeight(f) : font.size;
	kitDrawUtf8(x, y, typed, font, inputColours.normal, inputColours.normalEdge, false);
	int at = x + textWidth(typed, font);
	bool blinkOn = (frame / 30) % 2 == 0;
	if (composition.empty()) {
		if (blinkOn)
			fillRect(SDL_Rect{at, y, 2, height}, inputColours.cursor);
		return;
	}
	int width = textWidth(composition, font);
	fillRect(SDL_Rect{at, y, width, height}, inputColours.imeBack);
	kitDrawUtf8(at, y, composition, font, inputColours.normal, inputColours.normalEdge, false);
	if (compositionSelect > 0) {
		size_t from = utf8Offset(composition, compositionCursor);
		size_t to = utf8Offset(composition, compositionCursor + compositionSelect);
		int sx = at + textWidth(composition.substr(0, from), font);
		kitDrawUtf8(sx, y, composition.substr(from, to - from), font, inputColours.imeSelect,
		            inputColours.imeSelectEdge, false);
	}
	fillRect(SDL_Rect{at, y + height - 1, width, 1}, inputColours.imeLine);
	if (blinkOn) {
		int cursorAt = at + textWidth(composition.substr(0, utf8Offset(composition, compositionCursor)), font);
		fillRect(SDL_Rect{cursorAt, y, 2, height}, inputColours.imeCursor);
	}
}

// How many characters a UTF-8 text holds.
static int utf8Characters(const std::string &s)
{
	int n = 0;
	for (unsigned char c : s)
		n += (c & 0xC0) != 0x80;
	return n;
}

// The platform's text field over the line at (x, y): a margin round the
// line's height, as wide as the screen less the same space on the right
// as on the left.
static bool openField(int x, int y)
{
	constexpr int kMargin = 8;
	const KitFontSettings_st &font = kitFont();
	TTF_Font *f = kitOpenFont(font.family, font.size);
	int height = f ? TTF_FontHeight(f) : font.size;
	int left = x - kMargin;
	return kitLineFieldOpen(left, y - kMargin, KIT_SCREEN_W - 2 * left, height + 2 * kMargin, font.size);
}

int KeyInputString(int x, int y, int maxBytes, char *buffer, int cancelValid)
{
	if (!kitStarted() || !buffer || maxBytes < 0 || inputOpen)
		return -1;
	// The screen under the line is the one the caller left in the back
	// buffer; every pass starts again from it. Drawing here is made at once.
	KitDrawAtOnce atOnce;
	SDL_Renderer *renderer = kitRenderer();
	SDL_Texture *under = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
	                                       KIT_SCREEN_W, KIT_SCREEN_H);
	if (!under)
		return -1;
	SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
	SDL_SetRenderTarget(renderer, under);
	SDL_RenderCopy(renderer, kitBackBuffer(), nullptr, nullptr);
	SDL_SetRenderTarget(renderer, kitBackBuffer());

	inputOpen = true;
	inputLine.clear();
	inputLimit = maxBytes;
	composition.clear();
	// Only keys pressed from now on act on the line.
	const int keys[] = {KIT_KEY_RETURN, KIT_KEY_NUMPADENTER, KIT_KEY_ESCAPE, KIT_KEY_BACK};
	for (int k : keys)
		kitInputTakeKeyPress(k);
	bool deviceText = kitWindow() && !kitScriptActive();
	bool field = false; // the platform's own text field carries the typing
	if (deviceText) {
		int wx, wy;
		kitScreenToWindow(x, y, &wx, &wy);
		SDL_Rect r{wx, wy, 1, kitFont().size};
		SDL_SetTextInputRect(&r);
		SDL_StartTextInput();
		field = openField(x, y);
	}
	std::string shownInField; // the line as the field last showed it (UTF-8)

	int result = -1;
	bool enterTyped = false;
	for (int frame = 0;; frame++) {
		if (enterTyped) {
			result = 1;
			break;
		}
		if (ProcessMessage() == -1)
			break;
		char typed[1024];
		bool enterAfter = false;
		if (kitScriptTakeText(typed, sizeof typed, &enterAfter)) {
			kitRecordText(typed, enterAfter);
			typeText(typed);
			enterTyped = enterAfter; // shown for one frame, then Enter
		}
		KitLineFieldTyping_st typing;
		if (field && kitLineFieldTake(&typing)) {
			if (typing.changed) {
				// The field holds the whole line as the player edited it:
				// the line takes it again under its own rules.
				inputLine.clear();
				typeText(typing.text.c_str());
				// The field holds what was typed; what the line refused
				// of it is taken out of the field below.
				shownInField = typing.text;
			}
			composition = typing.composition;
			compositionCursor = utf8Characters(composition);
			compositionSelect = 0;
		}
		if (field) {
			std::string now = kitToUtf8(inputLine);
			if (now != shownInField)
				kitLineFieldShow(now);
			shownInField = now;
		}
		// While the input method composes, these keys are its own.
		bool composing = !composition.empty();
		bool escape = kitInputTakeKeyPress(KIT_KEY_ESCAPE) || typing.cancel;
		bool enter = kitInputTakeKeyPress(KIT_KEY_RETURN) || typing.enter;
		enter = kitInputTakeKeyPress(KIT_KEY_NUMPADENTER) || enter;
		bool back = kitInputTakeKeyPress(KIT_KEY_BACK);
		if (!composing && escape && cancelValid) {
			result = 2;
			break;
		}
		if (!composing && enter) {
			result = 1;
			break;
		}
		if (!composing && back)
			eraseLastChar();
		drawUnder(under);
		drawInputLine(x, y, frame);
		ScreenFlip();
	}

	if (field)
		kitLineFieldClose();
	if (deviceText)
		SDL_StopTextInput();
	if (result == 1)
		memcpy(buffer, inputLine.c_str(), inputLine.size() + 1);
	drawUnder(under);
	SDL_DestroyTexture(under);
	inputOpen = false;
	composition.clear();
	kitInputSettleButtons();
	kitInputForgetTyping();
	return result;
}
