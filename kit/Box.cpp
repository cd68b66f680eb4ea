// Colours and boxes: GetColor and DrawBox (kit/kitGraph.h), drawn into the
// back buffer under the drawing state (kit/DrawState.cpp) like pictures.
#include <SDL.h>

#include "kit/internal/CallTrace.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/DrawState.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Start.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"

// Colours are 0x00RRGGBB, so that the all-ones value some settings take as
// "keep the default" never equals a real colour.
unsigned int GetColor(int red, int green, int blue)
{
	return (static_cast<unsigned int>(red & 255) << 16) | (static_cast<unsigned int>(green & 255) << 8) |
	       static_cast<unsigned int>(blue & 255);
}

static Uint8 clampByte(int v) { return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Sets the renderer's draw colour and blend for a colour under a drawing state.
static void applyDrawColour(unsigned int colour, const KitDrawState &state)
{
	SDL_Renderer *renderer = kitRenderer();
	SDL_Color c = kitSplitColour(colour);
	Uint8 r = clampByte(c.r * state.brightR / 255);
	Uint8 g = clampByte(c.g * state.brightG / 255);
	Uint8 b = clampByte(c.b * state.brightB / 255);
	if (state.blendMode == KIT_BLEND_ALPHA) {
		SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
		SDL_SetRenderDrawColor(renderer, r, g, b, clampByte(state.blendParam));
	} else {
		SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
		SDL_SetRenderDrawColor(renderer, r, g, b, 255);
	}
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill)
{
	KIT_TRACE("DrawBox(%d, %d, %d, %d, %u, %d)", x1, y1, x2, y2, colour, fill);
	if (!kitStarted())
		return -1;
	if (x2 <= x1 || y2 <= y1)
		return 0;
	SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
	KitDrawState state = kitDrawState();
	bool replacesAll = fill && state.blendMode != KIT_BLEND_ALPHA && x1 <= 0 && y1 <= 0 && x2 >= KIT_SCREEN_W &&
	                   y2 >= KIT_SCREEN_H;
	kitDraw(KitDrawKind::Box, replacesAll,
	        {r.x, r.y, r.w, r.h, fill, colour, state.blendMode, state.blendParam, state.brightR, state.brightG,
	         state.brightB},
	        [r, fill, colour, state] {
		applyDrawColour(colour, state);
		if (fill)
			SDL_RenderFillRect(kitRenderer(), &r);
		else
			SDL_RenderDrawRect(kitRenderer(), &r);
	});
	return 0;
}
