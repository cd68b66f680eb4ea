// The back buffer and the draw queue (kit/DrawQueue.cpp): every draw of
// the game into the 320x240 back buffer passes here, and the frame a flip
// shows lives here. The drawing parts (graphics, boxes, text, the
// key-input line) queue their draws; kit/Flip.cpp shows the frame;
// kit/Present.cpp and kit/Capture.cpp read the frame shown.
//
// A headless run shows its frames to nobody unless something reads them,
// so draws into the back buffer wait in order in a list and are made only
// when a frame is read. A window skips a frame drawn exactly as the one it
// holds; the key of each draw tells them apart.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include <SDL.h>

// The texture the game draws into (read inline by every draw; the two
// buffers belong to kit/DrawQueue.cpp, which swaps them), and the one
// holding the frame shown last: the back buffer itself until the next
// frame draws on it, or a texture of its own (with text over it, or once
// the next frame draws).
extern SDL_Texture *const &kitBackBufferRef;
inline SDL_Texture *kitBackBuffer() { return kitBackBufferRef; }
SDL_Texture *kitShownFrame();

// Made when the kit starts (both black), released when it ends.
bool kitFrameOpen();
void kitFrameClose();
// The kit's start: the back buffer is the target, and nothing is shown.
void kitFrameStart();

// What has been drawn into the back buffer since the last flip.
struct KitDrawnFrame_st {
	bool drawn = false;    // anything at all
	bool keyKnown = false; // key tells this frame from others: it started by
	                       // covering the whole screen and every draw since waited
	uint64_t key = 0;      // a hash of its draws' keys
};
const KitDrawnFrame_st &kitDrawnFrame();

// The flip. kitFrameShow makes the frame drawn the one shown: the back
// buffer itself, or (withLayers) a copy of it, left as the target for the
// layers drawn over it. kitFrameKeepShown instead keeps the frame shown
// before, the frame drawn being the same (its draws are never made).
// kitFrameEnd starts the next frame.
void kitFrameShow(bool withLayers);
void kitFrameKeepShown();
void kitFrameEnd();

// What a draw does, which leads its key: draws of different kinds never
// share one.
enum class KitDrawKind : int64_t { Copy = 1, Geometry = 2, Box = 3, Text = 4 };

// Every draw passes here. Into the back buffer, it first marks the frame
// as drawn on: a flip without debug text shows the back buffer in place,
// and that frame must survive the drawing of the next one (replacesAll:
// this draw overwrites every pixel of the screen without blending, so the
// two buffers may just swap). Then the draw waits until the frame is read
// or shown (kitDrawWaitingNow); a headless run drops the waiting draws of a
// frame that nothing read and the next one covers, and a window skips a
// frame drawn exactly as the one it holds. Into any other target (the
// kit's own layers) it is made at once.
// The draw must set every texture and renderer setting it depends on;
// kind and key tell it from other draws (what it draws, where and how);
// source is the texture it reads, if one that kitDrawSourceDestroy may
// take. A draw that turned out to change no pixel passes no function: it
// only marks the frame.
void kitDraw(KitDrawKind kind, bool replacesAll, std::initializer_list<int64_t> key, std::function<void()> draw,
             SDL_Texture *source = nullptr);

// A texture that draws may use is about to be destroyed: its address may
// come back with other pixels, so no frame drawn before is taken as equal
// to one drawn after. The waiting draws are made first.
void kitDrawSourceGoes();
// Destroys a texture that draws name as their source, as kitDrawSourceGoes
// would, but without making the waiting draws: while one of them uses it,
// the texture is kept (its handle gone) until the last such draw is made,
// or dropped with a frame nothing reads.
void kitDrawSourceDestroy(SDL_Texture *texture);
// Makes every waiting draw now: before the frame's pixels are read, and
// before a texture a waiting draw may use is destroyed.
void kitDrawWaitingNow();
// Forgets the waiting draws unmade: the kit ends, and the frames they make
// will never be read. The textures kept for them go.
void kitDropWaitingDraws();

// While one of these lives, every draw is made at once.
struct KitDrawAtOnce {
	KitDrawAtOnce();
	~KitDrawAtOnce();
	KitDrawAtOnce(const KitDrawAtOnce &) = delete;
	KitDrawAtOnce &operator=(const KitDrawAtOnce &) = delete;
};

// One step of the hashes that tell frames apart: the draw keys here and
// the window's hash of the pixels it holds (kit/Present.cpp).
inline uint64_t kitMixKey(uint64_t h, uint64_t v)
{
	h ^= v * 0xFF51AFD7ED558CCDull;
	return (h << 29 | h >> 35) * 0xC4CEB9FE1A85EC53ull;
}
