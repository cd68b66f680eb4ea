// Presenting the frame shown in the window: where the 320x240 picture sits
// in it (fitting), its enlargement (scaling), and the present skipped when
// the window already holds the frame. kit/Flip.cpp presents after every
// flip; the input part, the key-input line and the controller map
// positions between the window and the screen through the same fit. A
// headless run has no window and presents nothing.
#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "kit/internal/DrawQueue.h"
#include "kit/internal/Pacing.h"
#include "kit/internal/Present.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Window.h"

static SDL_Texture *scaledFrame = nullptr; // the whole-multiple enlargement
static int scaledFactor = 0;
static SDL_Texture *windowFormatFrame = nullptr; // the shown frame in the window's own pixel layout

// What the window holds, so that a frame just like it is not presented
// again. Two ways tell: the key of the frame's draws, known before any of
// them is made (kit/DrawQueue.cpp), and a hash of the pixels presented.
struct WindowHolds_st {
	bool stale = true;           // its pixels may be gone (shown, exposed, resized): present anew
	bool overlay = false;        // a frame with debug text or the level indicator over it
	bool frameKeyKnown = false;  // frameKey tells the frame it holds
	uint64_t frameKey = 0;       // the draw key of the frame it holds
	bool pixelHashKnown = false; // pixelHash was taken of the pixels it holds
	uint64_t pixelHash = 0;
};
static WindowHolds_st held;

// ---------------------------------------------------------------- fitting

// Where the 320x240 picture sits in an area of w by h pixels: as large as
// fits with its aspect kept, centred, the rest black.
static SDL_Rect fitRect(int w, int h)
{
	double scale = std::fmin(static_cast<double>(w) / KIT_SCREEN_W, static_cast<double>(h) / KIT_SCREEN_H);
	if (scale <= 0)
		scale = 1;
	if (kitFullScreen() && scale >= 1)
		scale = std::floor(scale); // full screen: whole factors only, black around
	int dw = static_cast<int>(std::lround(KIT_SCREEN_W * scale));
	int dh = static_cast<int>(std::lround(KIT_SCREEN_H * scale));
	return SDL_Rect{(w - dw) / 2, (h - dh) / 2, dw, dh};
}

void kitWindowToScreen(int wx, int wy, int *sx, int *sy)
{
	SDL_Window *window = kitWindow();
	if (!window) {
		*sx = wx;
		*sy = wy;
		return;
	}
	int w, h;
	SDL_GetWindowSize(window, &w, &h);
	SDL_Rect r = fitRect(w, h);
	*sx = static_cast<int>(std::floor(static_cast<double>(wx - r.x) * KIT_SCREEN_W / r.w));
	*sy = static_cast<int>(std::floor(static_cast<double>(wy - r.y) * KIT_SCREEN_H / r.h));
}

void kitScreenToWindow(int sx, int sy, int *wx, int *wy)
{
	SDL_Window *window = kitWindow();
	if (!window) {
		*wx = sx;
		*wy = sy;
		return;
	}
	int w, h;
	SDL_GetWindowSize(window, &w, &h);
	SDL_Rect r = fitRect(w, h);
	*wx = r.x + sx * r.w / KIT_SCREEN_W;
	*wy = r.y + sy * r.h / KIT_SCREEN_H;
}

// ---------------------------------------------------------------- skipping

void kitPresentAnew() { held.stale = true; }

void kitForgetHeldFrameKey() { held.frameKeyKnown = false; }

bool kitWindowHoldsFrame(const KitDrawnFrame_st &frame)
{
	return kitWindow() && frame.drawn && frame.keyKnown && held.frameKeyKnown && frame.key == held.frameKey &&
	       !held.stale && !kitPacedByRetrace();
}

// Whether the frame just shown is the one the window already holds, which
// then needs no new present: a still title or a match waiting for a click
// costs next to nothing, at any window size. Retrace pacing always
// presents, since the present is what waits. The frames are compared by a
// 64-bit hash read in strips, so no copy of the held frame is kept.
static bool windowHoldsThesePixels(SDL_Texture *shown)
{
	constexpr int kStripRows = 16;
	Uint32 strip[KIT_SCREEN_W * kStripRows];
	SDL_Renderer *renderer = kitRenderer();
	if (SDL_SetRenderTarget(renderer, shown) != 0)
		return false;
	// Two lanes of multiply and rotate, so the processor can work on both at once.
	uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xD6E8FEB86659FD93ull;
	for (int y = 0; y < KIT_SCREEN_H; y += kStripRows) {
		SDL_Rect rows{0, y, KIT_SCREEN_W, kStripRows};
		if (SDL_RenderReadPixels(renderer, &rows, SDL_PIXELFORMAT_ARGB8888, strip, KIT_SCREEN_W * 4) != 0)
			return false;
		for (int i = 0; i < KIT_SCREEN_W * kStripRows; i += 4) {
			a = kitMixKey(a, static_cast<uint64_t>(strip[i]) << 32 | strip[i + 1]);
			b = kitMixKey(b, static_cast<uint64_t>(strip[i + 2]) << 32 | strip[i + 3]);
		}
	}
	uint64_t hash = kitMixKey(a, b);
	bool same = held.pixelHashKnown && !held.stale && !kitPacedByRetrace() && hash == held.pixelHash;
	held.pixelHash = hash;
	held.pixelHashKnown = true;
	held.stale = false;
	return same;
}

// ---------------------------------------------------------------- scaling

// An enlargement between textures of one pixel layout is a plain stretch;
// between two layouts it goes pixel by pixel. So the frame is first turned
// into the window's layout at its own size.
static SDL_Texture *inWindowFormat(SDL_Texture *source)
{
	SDL_Renderer *renderer = kitRenderer();
	if (!windowFormatFrame) {
		Uint32 format = SDL_GetWindowPixelFormat(kitWindow());
		if (format == SDL_PIXELFORMAT_UNKNOWN)
			return source;
		windowFormatFrame = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, KIT_SCREEN_W, KIT_SCREEN_H);
		if (!windowFormatFrame)
			return source;
		SDL_SetTextureScaleMode(windowFormatFrame, SDL_ScaleModeNearest);
		SDL_SetTextureBlendMode(windowFormatFrame, SDL_BLENDMODE_NONE);
	}
	if (SDL_SetRenderTarget(renderer, windowFormatFrame) != 0 || SDL_RenderCopy(renderer, source, nullptr, nullptr) != 0)
		return source;
	return windowFormatFrame;
}

// Whole-number enlargements stay sharp: the frame is first enlarged with
// nearest-neighbour sampling to the largest whole multiple that fits, and
// only the remaining step to the window size is smoothed.
// changed: the frame is known to differ from the one the window holds.
static void presentToWindow(bool changed)
{
	SDL_Renderer *renderer = kitRenderer();
	SDL_Texture *source = kitShownFrame();
	if (changed) {
		held.pixelHashKnown = false; // a later frame is not compared with the hash of an earlier one
		held.stale = false;
	} else if (windowHoldsThesePixels(source)) {
		return;
	}
	int ow, oh;
	SDL_SetRenderTarget(renderer, nullptr); // the output size is the target's while one is set
	if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0)
		return;
	SDL_Rect dest = fitRect(ow, oh);
	int factor = dest.w / KIT_SCREEN_W < dest.h / KIT_SCREEN_H ? dest.w / KIT_SCREEN_W : dest.h / KIT_SCREEN_H;
	if (factor < 1)
		factor = 1;
	if (dest.w > KIT_SCREEN_W || dest.h > KIT_SCREEN_H)
		source = inWindowFormat(source);
	if (dest.w != factor * KIT_SCREEN_W || dest.h != factor * KIT_SCREEN_H) {
		if (factor != scaledFactor) {
			if (scaledFrame)
				SDL_DestroyTexture(scaledFrame);
			Uint32 format = windowFormatFrame ? SDL_GetWindowPixelFormat(kitWindow()) : Uint32{SDL_PIXELFORMAT_ARGB8888};
			scaledFrame = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, factor * KIT_SCREEN_W,
			                                factor * KIT_SCREEN_H);
			scaledFactor = scaledFrame ? factor : 0;
			if (scaledFrame) {
				SDL_SetTextureScaleMode(scaledFrame, SDL_ScaleModeLinear);
				SDL_SetTextureBlendMode(scaledFrame, SDL_BLENDMODE_NONE);
			}
		}
		if (scaledFrame && SDL_SetRenderTarget(renderer, scaledFrame) == 0) {
			SDL_RenderCopy(renderer, source, nullptr, nullptr);
			source = scaledFrame;
		}
	}
	SDL_SetRenderTarget(renderer, nullptr);
	if (dest.x > 0 || dest.y > 0 || dest.w < ow || dest.h < oh) { // black bars around the picture
		SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
		SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
		SDL_RenderClear(renderer);
	}
	SDL_RenderCopy(renderer, source, nullptr, &dest);
	SDL_RenderPresent(renderer);
}

// ---------------------------------------------------------------- present

void kitPresent(const KitDrawnFrame_st &frame, bool overlay)
{
	if (!kitWindow())
		return;
	// Nothing drawn and no text over it, before or now: the window holds it.
	bool unchanged = !frame.drawn && !overlay && !held.overlay;
	if (unchanged && !held.stale && !kitPacedByRetrace())
		return;
	kitDrawWaitingNow();
	bool known = !overlay && frame.drawn && frame.keyKnown;
	presentToWindow(known);
	held.frameKey = frame.key;
	held.frameKeyKnown = known;
	held.overlay = overlay;
}

void kitPresentClose()
{
	if (scaledFrame)
		SDL_DestroyTexture(scaledFrame);
	if (windowFormatFrame)
		SDL_DestroyTexture(windowFormatFrame);
	scaledFrame = windowFormatFrame = nullptr;
	scaledFactor = 0;
	held = WindowHolds_st{};
}
