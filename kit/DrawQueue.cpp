// The back buffer, the frame shown, and the queue of draws waiting for
// them. Every draw of the game into the back buffer passes here (pictures
// from kit/Graph.cpp, boxes from kit/Box.cpp, strings from kit/Text.cpp
// and the key-input line); kit/Flip.cpp makes the frame drawn the one
// shown; kit/Present.cpp and kit/Capture.cpp read it.
//
// A flip composes the back buffer and the on-screen text into the "shown"
// frame, which is what captures read back and the window presents. The
// back buffer itself is left as the game drew it. Without on-screen text
// the back buffer is shown as it is, and the shown frame gets its own copy
// only when the next frame starts drawing over something (markDrawnOn);
// a next frame that starts with a full-screen
// opaque picture just swaps the two.
//
// A headless run shows its frames to nobody unless something reads them,
// so draws into the back buffer wait in order in a list, and are made when
// a frame is read (a capture, text over the frame, the name entry's copy of
// the screen), or when the list grows long. A frame that starts by covering
// the whole screen swaps the two buffers: the waiting draws then belong to
// the shown frame, and are dropped unread when the next such frame comes. A
// picture deleted while waiting draws use it keeps its texture until they
// are made or dropped, so a frame nobody reads is not drawn for it, not even
// when the program ends. The same calls run in the same order on the same
// pixels, so what is read is what drawing at once gives.
#include <SDL.h>

#include <functional>
#include <utility>
#include <vector>

#include "kit/internal/CallTrace.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/Present.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"

static SDL_Texture *backBuffer = nullptr; // the 320x240 back buffer (render target)
static SDL_Texture *shownFrame = nullptr; // the last frame shown, text included
static bool shownIsBackBuffer = false;    // ... or still the back buffer itself

struct WaitingDraw {
	std::function<void()> draw;
	SDL_Texture *source; // what kitDrawSourceDestroy may keep for it, or null
};
static std::vector<WaitingDraw> backDraws;  // waiting for backBuffer
static std::vector<WaitingDraw> shownDraws; // waiting for shownFrame
// Textures destroyed by the kit while waiting draws used them: they go with
// the last of those draws.
static std::vector<SDL_Texture *> keptSources;
static int drawAtOnce = 0;
constexpr size_t kMaxWaitingDraws = 1024;

// What the frame being drawn is made of: a hash of its draws' keys, known
// when the frame started by covering the whole screen (swapping the
// buffers) and every draw since waited. A window that holds a frame with
// the same key is left alone and the new frame is never drawn.
static KitDrawnFrame_st frame;
// Counts the textures gone, and goes into every draw's key: a texture's
// address may come back with other pixels.
static int64_t sourceEpoch = 0;

SDL_Texture *const &kitBackBufferRef = backBuffer;
SDL_Texture *kitShownFrame() { return shownIsBackBuffer ? backBuffer : shownFrame; }
const KitDrawnFrame_st &kitDrawnFrame() { return frame; }

// ---------------------------------------------------------------- waiting draws

static bool usedByWaitingDraw(SDL_Texture *texture)
{
	for (const auto *draws : {&backDraws, &shownDraws})
		for (const WaitingDraw &d : *draws)
			if (d.source == texture)
				return true;
	return false;
}

// Destroys the kept textures that no waiting draw uses any more.
static void releaseKeptSources()
{
	for (size_t i = 0; i < keptSources.size();) {
		if (usedByWaitingDraw(keptSources[i])) {
			i++;
			continue;
		}
		SDL_DestroyTexture(keptSources[i]);
		keptSources[i] = keptSources.back();
		keptSources.pop_back();
	}
}

// Forgets a list of waiting draws, made or dropped.
static void forget(std::vector<WaitingDraw> &draws)
{
	draws.clear();
	if (!keptSources.empty())
		releaseKeptSources();
}

void kitDrawSourceGoes()
{
	kitDrawWaitingNow();
	sourceEpoch++;
	kitForgetHeldFrameKey();
}

void kitDrawSourceDestroy(SDL_Texture *texture)
{
	sourceEpoch++;
	kitForgetHeldFrameKey();
	if (usedByWaitingDraw(texture))
		keptSources.push_back(texture);
	else
		SDL_DestroyTexture(texture);
}

KitDrawAtOnce::KitDrawAtOnce()
{
	kitDrawWaitingNow();
	drawAtOnce++;
}

KitDrawAtOnce::~KitDrawAtOnce() { drawAtOnce--; }

static void makeDraws(std::vector<WaitingDraw> &draws, SDL_Texture *target)
{
	if (draws.empty())
		return;
	SDL_SetRenderTarget(kitRenderer(), target);
	for (WaitingDraw &d : draws)
		d.draw();
	forget(draws);
}

void kitDrawWaitingNow()
{
	if (backDraws.empty() && shownDraws.empty())
		return;
	SDL_Renderer *renderer = kitRenderer();
	SDL_Texture *previous = SDL_GetRenderTarget(renderer);
	makeDraws(shownDraws, shownFrame);
	makeDraws(backDraws, backBuffer);
	SDL_SetRenderTarget(renderer, previous);
}

// Marks the frame in the back buffer as drawn on. Its first draw starts
// the frame's key, and gives the frame shown pixels of its own while it is
// still the back buffer: a copy, or, when the draw replaces every pixel,
// the other buffer (the two swap).
static void markDrawnOn(bool replacesAll)
{
	if (!frame.drawn) {
		frame.drawn = true;
		frame.key = 0x9E3779B97F4A7C15ull;
		frame.keyKnown = replacesAll && shownIsBackBuffer && drawAtOnce == 0;
	} else if (drawAtOnce > 0) {
		frame.keyKnown = false;
	}
	if (!shownIsBackBuffer)
		return;
	shownIsBackBuffer = false;
	SDL_Renderer *renderer = kitRenderer();
	if (replacesAll) {
		std::swap(backBuffer, shownFrame);
		shownDraws.swap(backDraws);
		forget(backDraws); // drawn on what is now the back buffer, which is covered next
	} else {
		kitDrawWaitingNow();
		SDL_SetRenderTarget(renderer, shownFrame);
		SDL_RenderCopy(renderer, backBuffer, nullptr, nullptr);
	}
	SDL_SetRenderTarget(renderer, backBuffer);
}

void kitDraw(KitDrawKind kind, bool replacesAll, std::initializer_list<int64_t> key, std::function<void()> draw,
             SDL_Texture *source)
{
	if (SDL_GetRenderTarget(kitRenderer()) != backBuffer) {
		if (draw)
			draw();
		return;
	}
	markDrawnOn(replacesAll);
	if (!draw)
		return;
	frame.key = kitMixKey(frame.key, static_cast<uint64_t>(kind));
	for (int64_t k : key)
		frame.key = kitMixKey(frame.key, static_cast<uint64_t>(k));
	frame.key = kitMixKey(frame.key, static_cast<uint64_t>(sourceEpoch));
	if (drawAtOnce > 0) {
		frame.keyKnown = false;
		kitDrawWaitingNow();
		draw();
		return;
	}
	backDraws.push_back(WaitingDraw{std::move(draw), source});
	if (backDraws.size() >= kMaxWaitingDraws)
		kitDrawWaitingNow();
}

void kitDropWaitingDraws()
{
	shownDraws.clear();
	forget(backDraws);
}

int SetDrawScreen(int screen)
{
	KIT_TRACE("SetDrawScreen(%d)", screen);
	if (screen != KIT_SCREEN_BACK)
		return -1;
	if (kitRenderer())
		SDL_SetRenderTarget(kitRenderer(), backBuffer);
	return 0;
}

// ---------------------------------------------------------------- flip

// A frame drawn as the one shown before: the buffers go back as they were
// (the one shown holds the same pixels), its draws are never made.
void kitFrameKeepShown()
{
	std::swap(backBuffer, shownFrame);
	backDraws.swap(shownDraws);
	forget(shownDraws);
}

void kitFrameShow(bool withLayers)
{
	if (!withLayers) {
		shownIsBackBuffer = true;
		return;
	}
	kitDrawWaitingNow();
	SDL_Renderer *renderer = kitRenderer();
	SDL_SetRenderTarget(renderer, shownFrame);
	SDL_RenderCopy(renderer, backBuffer, nullptr, nullptr);
	shownIsBackBuffer = false;
}

void kitFrameEnd()
{
	frame.drawn = false;
	SDL_SetRenderTarget(kitRenderer(), backBuffer);
}

// ---------------------------------------------------------------- start, end

static SDL_Texture *makeScreenTexture()
{
	SDL_Renderer *renderer = kitRenderer();
	SDL_Texture *t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
	                                   KIT_SCREEN_W, KIT_SCREEN_H);
	if (!t)
		return nullptr;
	SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
	SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
	SDL_SetRenderTarget(renderer, t);
	SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
	SDL_RenderClear(renderer);
	return t;
}

bool kitFrameOpen()
{
	shownFrame = makeScreenTexture();
	backBuffer = makeScreenTexture();
	return shownFrame && backBuffer;
}

void kitFrameStart()
{
	SDL_SetRenderTarget(kitRenderer(), backBuffer);
	shownIsBackBuffer = false;
}

void kitFrameClose()
{
	kitDropWaitingDraws();
	frame.drawn = false;
	if (shownFrame)
		SDL_DestroyTexture(shownFrame);
	if (backBuffer)
		SDL_DestroyTexture(backBuffer);
	shownFrame = backBuffer = nullptr;
}
