// The drawing state: the blend mode and brightness the game sets before it
// draws (kit/kitGraph.h), which every draw of pictures (kit/Graph.cpp),
// boxes (kit/Box.cpp) and strings (kit/Text.cpp) takes as it is at the
// time of the call.
#include "kit/internal/DrawState.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

static KitDrawState state;

const KitDrawState &kitDrawStateRef = state;

static bool inByteRange(int value) { return value >= 0 && value <= 255; }

int SetDrawBlendMode(int mode, int param)
{
	if ((mode != KIT_BLEND_NONE && mode != KIT_BLEND_ALPHA) || !inByteRange(param))
		return -1;
	state.blendMode = mode;
	state.blendParam = param;
	return 0;
}

int SetDrawBright(int red, int green, int blue)
{
	if (!inByteRange(red) || !inByteRange(green) || !inByteRange(blue))
		return -1;
	state.brightR = red;
	state.brightG = green;
	state.brightB = blue;
	return 0;
}

int GetDrawBlendMode(int *mode, int *param)
{
	if (mode)
		*mode = state.blendMode;
	if (param)
		*param = state.blendParam;
	return 0;
}

int GetDrawBright(int *red, int *green, int *blue)
{
	if (red)
		*red = state.brightR;
	if (green)
		*green = state.brightG;
	if (blue)
		*blue = state.brightB;
	return 0;
}
