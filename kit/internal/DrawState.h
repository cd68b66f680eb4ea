// The drawing state (kit/DrawState.cpp): the blend mode and brightness the
// game sets with SetDrawBlendMode and SetDrawBright, read by every draw of
// pictures, boxes and strings.
#pragma once

#include <SDL.h>

struct KitDrawState {
	int blendMode = 0;
	int blendParam = 255;
	int brightR = 255, brightG = 255, brightB = 255;
};

// Read by every draw, so inline; the state belongs to kit/DrawState.cpp.
extern const KitDrawState &kitDrawStateRef;
inline const KitDrawState &kitDrawState() { return kitDrawStateRef; }

// The colour of a GetColor value (0x00RRGGBB), opaque.
inline SDL_Color kitSplitColour(unsigned int colour)
{
	return SDL_Color{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
	                 static_cast<Uint8>(colour), 255};
}
