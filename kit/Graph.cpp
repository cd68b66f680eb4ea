// The kit's graphics: images decoded from file bytes, graphics that show a
// rectangle of another one and share its pixels (derived graphics), and
// drawing them into the back buffer, plain or stretched onto four corners,
// under the drawing state (kit/DrawState.cpp). The game's picture code
// calls these through kit/kitGraph.h; the kit's end (kit/Start.cpp)
// releases every graphic.
//
// An image is decoded at once and becomes a texture of the renderer
// straight from the decoded pixels; one loaded before the kit has a
// renderer waits as pixels until its first draw, so pictures can be loaded
// (and refused) early. Only the part of an image that holds visible
// pixels is kept (the game's overlays are mostly empty); drawn blended, the
// rest would change nothing. A plain or stretched draw of such an image
// gets the whole image back, rebuilt once in a texture of its own. The
// handles are those of kit/internal/HandleTable.h: a deleted handle stays
// dead even after its slot is used again.
//
// A large image that has not been drawn for a while (a scene's background
// while another scene plays) gives its texture back and keeps only its
// file bytes, when they are the smaller; its next draw decodes it again,
// into the same pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/internal/CallTrace.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/DrawState.h"
#include "kit/internal/Flip.h"
#include "kit/internal/Graph.h"
#include "kit/internal/HandleTable.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

namespace {

struct Graphic {
	bool used = false;
	int generation = 0;
	int root = -1;   // slot that owns the pixels (itself for a decoded image)
	int source = -1; // slot this one was derived from; -1 for a decoded image
	int derived = 0; // live graphics derived directly from this one
	SDL_Surface *surface = nullptr; // root only: pixels loaded before the renderer, until the texture exists
	SDL_Texture *texture = nullptr; // root only: holds the content rectangle
	SDL_Texture *whole = nullptr;   // root only: the whole image, rebuilt when a draw needs it
	int pixelsW = 0, pixelsH = 0;   // root only: size of the decoded image
	SDL_Rect content{};             // root only: the part kept; outside it every pixel is 0
	bool opaque = false;            // root only: no pixel has any transparency
	SDL_Rect rect{};                // the part of the root's pixels this graphic shows
	std::vector<unsigned char> bytes; // root only: the file bytes, for an image that may rest
	long long lastDrawn = 0;          // root only: the flip count (kitFlipCount) at its last draw
};

// Frames an image may go undrawn before it rests, and the least texture
// worth giving back.
constexpr long long kRestFrames = 120;
constexpr size_t kRestTextureBytes = 64 * 1024;

// The table lives as long as the process: the C++ runtime never destroys
// it at exit, so a program that ends without the kit's end (a fatal report
// before the kit was ready, a test's child process) leaves every image in
// a table that still holds it, rather than one freed under it.
std::vector<Graphic> &graphics = *new std::vector<Graphic>;

bool inUse(const Graphic &g) { return g.used; }

int handleOf(int slot) { return kitHandleOf(slot, graphics[slot].generation); }

// The slot of a live handle, or -1 for a deleted, unknown or negative one.
int slotOf(int handle) { return kitHandleSlot(graphics, handle, inUse); }

int newSlot()
{
	Graphic fresh;
	fresh.used = true;
	return kitHandleTake(graphics, inUse, std::move(fresh));
}

void freeSlot(int slot)
{
	Graphic &g = graphics[slot];
	// Draws still waiting may keep the textures a while (kit/DrawQueue.cpp).
	if (g.texture)
		kitDrawSourceDestroy(g.texture);
	if (g.whole)
		kitDrawSourceDestroy(g.whole);
	if (g.surface)
		SDL_FreeSurface(g.surface);
	int generation = g.generation;
	g = Graphic{};
	g.generation = generation; // the next use of the slot counts on from here
}

SDL_Surface *decodeImage(const void *data, int size);
SDL_Texture *textureOfPart(SDL_Surface *decoded, const SDL_Rect &r);

// The texture that holds a graphic's pixels, made on the first draw, or
// made again from the file bytes after a rest.
SDL_Texture *textureOf(int slot)
{
	Graphic &root = graphics[graphics[slot].root];
	if (root.texture)
		return root.texture;
	if (kitRenderer() && !root.surface && !root.bytes.empty()) {
		SDL_Surface *decoded = decodeImage(root.bytes.data(), static_cast<int>(root.bytes.size()));
		if (decoded) {
			root.texture = textureOfPart(decoded, root.content);
			SDL_FreeSurface(decoded);
		}
		return root.texture;
	}
	if (!kitRenderer() || !root.surface)
		return nullptr;
	root.texture = SDL_CreateTextureFromSurface(kitRenderer(), root.surface);
	if (!root.texture)
		return nullptr;
	SDL_SetTextureScaleMode(root.texture, SDL_ScaleModeNearest);
	SDL_FreeSurface(root.surface);
	root.surface = nullptr;
	return root.texture;
}

bool trimmed(const Graphic &root) { return root.content.w != root.pixelsW || root.content.h != root.pixelsH; }

// A texture with the whole image of a trimmed graphic: transparent black
// around the content, as the image was decoded.
SDL_Texture *wholeTextureOf(int slot)
{
	Graphic &root = graphics[graphics[slot].root];
	SDL_Texture *content = textureOf(slot);
	if (!content || !trimmed(root) || root.whole)
		return trimmed(root) ? root.whole : content;
	SDL_Renderer *renderer = kitRenderer();
	SDL_Texture *whole = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
	                                       root.pixelsW, root.pixelsH);
	if (!whole)
		return nullptr;
	SDL_Texture *previous = SDL_GetRenderTarget(renderer);
	bool ok = SDL_SetRenderTarget(renderer, whole) == 0 &&
	          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE) == 0 &&
	          SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0) == 0 && SDL_RenderClear(renderer) == 0 &&
	          SDL_SetTextureBlendMode(content, SDL_BLENDMODE_NONE) == 0 &&
	          SDL_SetTextureColorMod(content, 255, 255, 255) == 0 && SDL_SetTextureAlphaMod(content, 255) == 0 &&
	          SDL_RenderCopy(renderer, content, nullptr, &root.content) == 0;
	SDL_SetRenderTarget(renderer, previous);
	if (!ok) {
		SDL_DestroyTexture(whole);
		return nullptr;
	}
	SDL_SetTextureScaleMode(whole, SDL_ScaleModeNearest);
	root.whole = whole;
	return whole;
}

// Everything a draw needs before it can start: the handle's texture, the
// back buffer as the target, and the blend mode of this draw. A picture's
// transparent parts need blending even when the kit's mode is none; a
// picture without any is copied plainly, which is much cheaper and gives
// the same pixels.
// cover: the draw's rectangle on the screen, when it may hold the whole
// screen (*replacesAll tells whether it overwrites every pixel).
// stretched: the draw needs the whole image (else it may get only the
// content rectangle; *contentOnly tells).
SDL_Texture *beginDraw(int handle, int transFlag, int *slotOut, const SDL_Rect *cover, bool stretched,
                       bool *contentOnly, SDL_BlendMode *mode, bool *replacesAll)
{
	int slot = slotOf(handle);
	if (slot < 0 || !kitRenderer() || !kitBackBuffer())
		return nullptr;
	Graphic &root = graphics[graphics[slot].root];
	root.lastDrawn = kitFlipCount();
	const KitDrawState &state = kitDrawState();
	bool blend = (transFlag && !root.opaque) || state.blendMode == KIT_BLEND_ALPHA;
	bool useWhole = trimmed(root) && (stretched || !blend);
	SDL_Texture *texture = useWhole ? wholeTextureOf(slot) : textureOf(slot);
	if (!texture)
		return nullptr;
	*contentOnly = trimmed(root) && !useWhole;
	*replacesAll = cover && graphics[graphics[slot].root].opaque && state.blendMode != KIT_BLEND_ALPHA &&
	               cover->x <= 0 && cover->y <= 0 && static_cast<int64_t>(cover->x) + cover->w >= KIT_SCREEN_W &&
	               static_cast<int64_t>(cover->y) + cover->h >= KIT_SCREEN_H;
	if (SDL_GetRenderTarget(kitRenderer()) != kitBackBuffer() && SDL_SetRenderTarget(kitRenderer(), kitBackBuffer()) != 0)
		return nullptr;
	*mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
	*slotOut = slot;
	return texture;
}

// A copy of a rectangle of a texture under the given blend, brightness and
// opacity, made now or when the frame is read.
void copyLater(SDL_Texture *texture, SDL_BlendMode mode, SDL_Color tint, const SDL_Rect &from, const SDL_Rect &to,
               bool replacesAll)
{
	int64_t tint32 = static_cast<int64_t>(tint.r) << 24 | tint.g << 16 | tint.b << 8 | tint.a;
	kitDraw(KitDrawKind::Copy, replacesAll,
	        {reinterpret_cast<intptr_t>(texture), mode, tint32, from.x, from.y, from.w, from.h, to.x, to.y, to.w, to.h},
	        [=] {
		SDL_SetTextureBlendMode(texture, mode);
		SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
		SDL_SetTextureAlphaMod(texture, tint.a);
		SDL_RenderCopy(kitRenderer(), texture, &from, &to);
	}, texture);
}

// A draw found to change no pixel (off the screen, or only the empty part
// of an image) counts as a draw on the frame all the same: whether a frame
// is presented again depends on the calls made, not on where they land.
void drawnNothing(bool replacesAll) { kitDraw(KitDrawKind::Copy, replacesAll, {}, nullptr); }

// The brightness and opacity of the drawing state, as a colour to modulate by.
SDL_Color drawTint()
{
	const KitDrawState &state = kitDrawState();
	Uint8 alpha = static_cast<Uint8>(state.blendMode == KIT_BLEND_ALPHA ? state.blendParam : 255);
	return SDL_Color{static_cast<Uint8>(state.brightR), static_cast<Uint8>(state.brightG),
	                 static_cast<Uint8>(state.brightB), alpha};
}

// A corner of a stretched draw: screen position and texture position.
struct Corner {
	double x, y, u, v;
};

// Cuts a convex polygon down to the side of one screen edge (Sutherland and
// Hodgman). axis 0 tests x, 1 tests y; keepBelow keeps values up to limit.
int clipEdge(const Corner *in, int n, Corner *out, int axis, double limit, bool keepBelow)
{
	auto inside = [&](const Corner &c) {
		double value = axis == 0 ? c.x : c.y;
		return keepBelow ? value <= limit : value >= limit;
	};
	int m = 0;
	for (int i = 0; i < n; i++) {
		const Corner &a = in[i];
		const Corner &b = in[(i + 1) % n];
		bool aIn = inside(a), bIn = inside(b);
		if (aIn)
			out[m++] = a;
		if (aIn != bIn) {
			double av = axis == 0 ? a.x : a.y;
			double bv = axis == 0 ? b.x : b.y;
			double t = (limit - av) / (bv - av);
			out[m++] = Corner{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
			                  a.v + (b.v - a.v) * t};
		}
	}
	return m;
}

// Adds the part of triangle (a, b, c) that lies on the screen (with a small
// margin) to vertices. The game stretches its curtain far past the screen's
// edges, and far-off corners would overflow the rasteriser.
//
// The part is laid out as a fan around its centre rather than from a corner:
// the software renderer takes two triangles that make an upright rectangle
// for a plain copy and keeps only two of their texture corners, which turns
// a mirrored picture the wrong way round. Within one triangle the texture
// follows the position linearly, so the centre's texture point is the
// average of the corners' too.
void addClippedTriangle(const Corner &a, const Corner &b, const Corner &c, SDL_Color colour,
                        std::vector<SDL_Vertex> &vertices)
{
	constexpr double margin = 4.0;
	Corner bufferA[8] = {a, b, c};
	Corner bufferB[8];
	int n = 3;
	n = clipEdge(bufferA, n, bufferB, 0, -margin, false);
	n = clipEdge(bufferB, n, bufferA, 0, KIT_SCREEN_W + margin, true);
	n = clipEdge(bufferA, n, bufferB, 1, -margin, false);
	n = clipEdge(bufferB, n, bufferA, 1, KIT_SCREEN_H + margin, true);
	if (n < 3)
		return;
	Corner centre{0, 0, 0, 0};
	for (int i = 0; i < n; i++) {
		centre.x += bufferA[i].x / n;
		centre.y += bufferA[i].y / n;
		centre.u += bufferA[i].u / n;
		centre.v += bufferA[i].v / n;
	}
	auto put = [&](const Corner &p) {
		vertices.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}, colour,
		                              SDL_FPoint{static_cast<float>(p.u), static_cast<float>(p.v)}});
	};
	for (int i = 0; i < n; i++) {
		put(centre);
		put(bufferA[i]);
		put(bufferA[(i + 1) % n]);
	}
}

// Along one axis of a scaled copy (texels src..src+srcLen shown over
// pixels dst..dst+dstLen), drops the texels wholly off the screen, when
// the texels kept start and end on whole pixels: the copy then maps every
// pixel to the same texel as before.
void trimToScreen(int &src, int &srcLen, int &dst, int &dstLen, int screen)
{
	int64_t texels = srcLen, pixels = dstLen;
	int64_t first = 0, last = texels; // texels kept: first .. last-1
	if (dst < 0)
		first = (static_cast<int64_t>(-dst) * texels) / pixels;
	if (static_cast<int64_t>(dst) + pixels > screen)
		last = ((static_cast<int64_t>(screen) - dst) * texels + pixels - 1) / pixels;
	if (first >= last || (first * pixels) % texels != 0 || (last * pixels) % texels != 0)
		return;
	int newDst = static_cast<int>(dst + first * pixels / texels);
	int newEnd = static_cast<int>(dst + last * pixels / texels);
	src += static_cast<int>(first);
	srcLen = static_cast<int>(last - first);
	dst = newDst;
	dstLen = newEnd - newDst;
}

// A decoded image is read in the kit's one pixel layout (ARGB8888, with an
// alpha channel: images without one come out opaque) a band of rows at a
// time, so that no converted copy of the whole image is made beside the
// decoded one. The band conversion reads the decoded rows as they are; an
// image with a palette or a colour key is converted whole first.
constexpr int kBandRows = 16;

bool readsByBands(SDL_Surface *decoded)
{
	Uint32 format = decoded->format->format;
	return !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_ISPIXELFORMAT_FOURCC(format) && !SDL_HasColorKey(decoded);
}

// Calls take(band, rows, y) for the rectangle r of a decoded image, band by
// band: rows rows of r.w pixels from row y of r on. False when a band
// cannot be read or take refuses it.
template <typename Take>
bool forEachBand(SDL_Surface *decoded, const SDL_Rect &r, Take take)
{
	if (SDL_LockSurface(decoded) != 0)
		return false;
	std::vector<Uint32> band(static_cast<size_t>(r.w) * kBandRows);
	const Uint8 *first = static_cast<const Uint8 *>(decoded->pixels) + static_cast<size_t>(r.y) * decoded->pitch +
	                     static_cast<size_t>(r.x) * decoded->format->BytesPerPixel;
	bool ok = true;
	for (int y = 0; ok && y < r.h; y += kBandRows) {
		int rows = r.h - y < kBandRows ? r.h - y : kBandRows;
		ok = SDL_ConvertPixels(r.w, rows, decoded->format->format, first + static_cast<size_t>(y) * decoded->pitch,
		                       decoded->pitch, SDL_PIXELFORMAT_ARGB8888, band.data(), r.w * 4) == 0 &&
		     take(band.data(), rows, y);
	}
	SDL_UnlockSurface(decoded);
	return ok;
}

// Whether no pixel has any transparency, and the smallest rectangle outside
// which every pixel is 0 (transparent black): the whole image when that is
// all of it or nothing.
bool survey(SDL_Surface *decoded, bool *opaque, SDL_Rect *content)
{
	const SDL_Rect whole{0, 0, decoded->w, decoded->h};
	int left = whole.w, top = whole.h, right = -1, bottom = -1;
	bool allOpaque = true;
	bool ok = forEachBand(decoded, whole, [&](const Uint32 *band, int rows, int y0) {
		for (int y = 0; y < rows; y++) {
			const Uint32 *row = band + static_cast<size_t>(y) * whole.w;
			for (int x = 0; x < whole.w; x++) {
				if ((row[x] >> 24) != 0xFF)
					allOpaque = false;
				if (row[x] != 0) {
					left = x < left ? x : left;
					right = x > right ? x : right;
					top = y0 + y < top ? y0 + y : top;
					bottom = y0 + y;
				}
			}
		}
		return true;
	});
	if (!ok)
		return false;
	*opaque = allOpaque;
	*content = right < 0 ? whole : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
	return true;
}

// The rectangle r of a decoded image as a texture of the renderer, filled a
// band at a time; null when there is no renderer or memory is short.
SDL_Texture *textureOfPart(SDL_Surface *decoded, const SDL_Rect &r)
{
	if (!kitRenderer())
		return nullptr;
	SDL_Texture *texture = SDL_CreateTexture(kitRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
	if (!texture)
		return nullptr;
	bool ok = forEachBand(decoded, r, [&](const Uint32 *band, int rows, int y) {
		SDL_Rect to{0, y, r.w, rows};
		return SDL_UpdateTexture(texture, &to, band, r.w * 4) == 0;
	});
	if (!ok) {
		SDL_DestroyTexture(texture);
		return nullptr;
	}
	SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
	return texture;
}

// The rectangle r of a decoded image as pixels of the kit's layout, kept
// until the renderer makes them a texture; null when memory is short.
SDL_Surface *surfaceOfPart(SDL_Surface *decoded, const SDL_Rect &r)
{
	SDL_Surface *part = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
	if (!part)
		return nullptr;
	bool ok = forEachBand(decoded, r, [&](const Uint32 *band, int rows, int y) {
		for (int k = 0; k < rows; k++)
			memcpy(static_cast<Uint8 *>(part->pixels) + static_cast<size_t>(y + k) * part->pitch,
			       band + static_cast<size_t>(k) * r.w, static_cast<size_t>(r.w) * 4);
		return true;
	});
	if (!ok) {
		SDL_FreeSurface(part);
		return nullptr;
	}
	return part;
}

// File bytes decoded into an image that reads by bands; null when they
// are no image or memory is short.
SDL_Surface *decodeImage(const void *data, int size)
{
	SDL_RWops *stream = SDL_RWFromConstMem(data, size);
	if (!stream)
		return nullptr;
	SDL_Surface *decoded = IMG_Load_RW(stream, 1);
	if (!decoded || readsByBands(decoded))
		return decoded;
	SDL_Surface *converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
	SDL_FreeSurface(decoded);
	return converted;
}

} // namespace

int CreateGraphFromMem(const void *data, int size, const void *, int, int, int)
{
	if (!data || size <= 0)
		return -1;
	SDL_Surface *decoded = decodeImage(data, size);
	if (!decoded)
		return -1;
	bool opaque;
	SDL_Rect content;
	if (decoded->w <= 0 || decoded->h <= 0 || !survey(decoded, &opaque, &content)) {
		SDL_FreeSurface(decoded);
		return -1;
	}
	// With a renderer the kept part becomes a texture at once; before the
	// kit has one, it waits as pixels for the first draw.
	SDL_Texture *texture = textureOfPart(decoded, content);
	SDL_Surface *kept = texture ? nullptr : surfaceOfPart(decoded, content);
	int w = decoded->w, h = decoded->h;
	SDL_FreeSurface(decoded);
	if (!texture && !kept)
		return -1;
	int slot = newSlot();
	if (slot < 0) {
		if (texture)
			SDL_DestroyTexture(texture);
		SDL_FreeSurface(kept);
		return -1;
	}
	Graphic &g = graphics[slot];
	g.root = slot;
	g.texture = texture;
	g.surface = kept;
	g.pixelsW = w;
	g.pixelsH = h;
	g.opaque = opaque;
	g.rect = SDL_Rect{0, 0, w, h};
	g.content = content;
	size_t textureBytes = static_cast<size_t>(content.w) * content.h * 4;
	if (textureBytes >= kRestTextureBytes && static_cast<size_t>(size) < textureBytes)
		g.bytes.assign(static_cast<const unsigned char *>(data), static_cast<const unsigned char *>(data) + size);
	g.lastDrawn = kitFlipCount();
	KIT_TRACE("CreateGraphFromMem(%d) = %d", size, handleOf(slot));
	return handleOf(slot);
}

// A graphic that still has derived graphics is not deleted: they would be
// left showing pixels that are gone.
int DeleteGraph(int handle, int logFlag)
{
	KIT_TRACE("DeleteGraph(%d, %d)", handle, logFlag);
	int slot = slotOf(handle);
	if (slot < 0 || graphics[slot].derived > 0)
		return -1;
	int source = graphics[slot].source;
	if (source >= 0)
		graphics[source].derived--;
	freeSlot(slot);
	return 0;
}

int DerivationGraph(int x, int y, int width, int height, int src)
{
	int srcSlot = slotOf(src);
	if (srcSlot < 0 || width <= 0 || height <= 0)
		return -1;
	SDL_Rect from = graphics[srcSlot].rect;
	if (x < 0 || y < 0 || x >= from.w || y >= from.h)
		return -1;
	if (width > from.w - x)
		width = from.w - x;
	if (height > from.h - y)
		height = from.h - y;
	int slot = newSlot();
	if (slot < 0)
		return -1;
	Graphic &g = graphics[slot];
	g.root = graphics[srcSlot].root;
	g.source = srcSlot;
	g.rect = SDL_Rect{from.x + x, from.y + y, width, height};
	graphics[srcSlot].derived++;
	KIT_TRACE("DerivationGraph(%d, %d, %d, %d, %d) = %d", x, y, width, height, src, handleOf(slot));
	return handleOf(slot);
}

int GetGraphSize(int handle, int *width, int *height)
{
	int slot = slotOf(handle);
	if (slot < 0)
		return -1;
	if (width)
		*width = graphics[slot].rect.w;
	if (height)
		*height = graphics[slot].rect.h;
	return 0;
}

int DrawGraph(int x, int y, int handle, int transFlag)
{
	KIT_TRACE("DrawGraph(%d, %d, %d, %d)", x, y, handle, transFlag);
	int slot = slotOf(handle);
	SDL_Rect cover{x, y, slot >= 0 ? graphics[slot].rect.w : 0, slot >= 0 ? graphics[slot].rect.h : 0};
	bool contentOnly, replacesAll;
	SDL_BlendMode mode;
	SDL_Texture *texture = beginDraw(handle, transFlag, &slot, &cover, false, &contentOnly, &mode, &replacesAll);
	if (!texture)
		return -1;
	SDL_Rect from = graphics[slot].rect;
	int64_t toX = x, toY = y;
	if (contentOnly) { // the texture holds the root's content rectangle only
		const SDL_Rect &content = graphics[graphics[slot].root].content;
		SDL_Rect part;
		if (!SDL_IntersectRect(&from, &content, &part)) {
			drawnNothing(replacesAll); // nothing visible
			return 0;
		}
		toX += part.x - from.x;
		toY += part.y - from.y;
		from = SDL_Rect{part.x - content.x, part.y - content.y, part.w, part.h};
	}
	// Wholly off the screen: nothing to do (and no sums near the int limits).
	if (toX >= KIT_SCREEN_W || toY >= KIT_SCREEN_H || toX + from.w <= 0 || toY + from.h <= 0) {
		drawnNothing(replacesAll);
		return 0;
	}
	SDL_Rect to{static_cast<int>(toX), static_cast<int>(toY), from.w, from.h};
	copyLater(texture, mode, drawTint(), from, to, replacesAll);
	return 0;
}

int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transFlag)
{
	int slot;
	// An upright rectangle near the screen (the curtain, the name entry's
	// strip) is a scaled copy, which the software renderer does about twice
	// as fast as two textured triangles. It scales a rectangle that crosses
	// the screen's edge whole into a scratch image first, hence the bounds,
	// and the trimming to the texels that reach the screen. Such a copy
	// over the whole screen replaces every pixel.
	auto near = [](int low, int high) { return low >= -1024 && high <= 2048 && low < high; };
	bool scaledCopy = y1 == y2 && x2 == x3 && y3 == y4 && x4 == x1 && near(x1, x2) && near(y1, y4);
	SDL_Rect cover = scaledCopy ? SDL_Rect{x1, y1, x2 - x1, y4 - y1} : SDL_Rect{};
	bool contentOnly, replacesAll;
	SDL_BlendMode mode;
	SDL_Texture *texture =
		beginDraw(handle, transFlag, &slot, scaledCopy ? &cover : nullptr, true, &contentOnly, &mode, &replacesAll);
	if (!texture)
		return -1;
	const Graphic &root = graphics[graphics[slot].root];
	SDL_Rect from = graphics[slot].rect;

	if (scaledCopy) {
		SDL_Rect to{x1, y1, x2 - x1, y4 - y1};
		trimToScreen(from.x, from.w, to.x, to.w, KIT_SCREEN_W);
		trimToScreen(from.y, from.h, to.y, to.h, KIT_SCREEN_H);
		copyLater(texture, mode, drawTint(), from, to, replacesAll);
		return 0;
	}

	double u0 = static_cast<double>(from.x) / root.pixelsW;
	double u1 = static_cast<double>(from.x + from.w) / root.pixelsW;
	double v0 = static_cast<double>(from.y) / root.pixelsH;
	double v1 = static_cast<double>(from.y + from.h) / root.pixelsH;
	Corner topLeft{double(x1), double(y1), u0, v0};
	Corner topRight{double(x2), double(y2), u1, v0};
	Corner bottomRight{double(x3), double(y3), u1, v1};
	Corner bottomLeft{double(x4), double(y4), u0, v1};

	// Brightness and opacity ride on the vertex colours; the texture's own
	// modulation stays neutral so that no renderer applies them twice.
	SDL_Color colour = drawTint();
	std::vector<SDL_Vertex> vertices;
	addClippedTriangle(topLeft, topRight, bottomRight, colour, vertices);
	addClippedTriangle(topLeft, bottomRight, bottomLeft, colour, vertices);
	if (vertices.empty()) {
		drawnNothing(replacesAll);
		return 0;
	}
	static_assert(sizeof(SDL_Vertex) == 5 * sizeof(uint32_t), "a vertex is five words without padding");
	uint64_t shape = 0;
	for (const SDL_Vertex &v : vertices) {
		uint32_t words[5];
		memcpy(words, &v, sizeof words);
		for (uint32_t w : words)
			shape = shape * 0x100000001B3ull + w;
	}
	kitDraw(KitDrawKind::Geometry, replacesAll,
	        {reinterpret_cast<intptr_t>(texture), mode, static_cast<int64_t>(vertices.size()), static_cast<int64_t>(shape)},
	        [texture, mode, vertices = std::move(vertices)] {
		SDL_SetTextureBlendMode(texture, mode);
		SDL_SetTextureColorMod(texture, 255, 255, 255);
		SDL_SetTextureAlphaMod(texture, 255);
		SDL_RenderGeometry(kitRenderer(), texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
	}, texture);
	return 0;
}

void kitGraphFrameEnd()
{
	long long now = kitFlipCount();
	for (Graphic &g : graphics) {
		if (!g.used || g.root < 0 || &graphics[g.root] != &g || g.bytes.empty() || !g.texture ||
		    now - g.lastDrawn <= kRestFrames)
			continue;
		kitDrawSourceDestroy(g.texture);
		if (g.whole)
			kitDrawSourceDestroy(g.whole);
		g.texture = g.whole = nullptr;
	}
}

size_t kitGraphTextureBytes()
{
	size_t total = 0;
	for (const Graphic &g : graphics) {
		if (g.texture)
			total += static_cast<size_t>(g.content.w) * g.content.h * 4;
		if (g.whole)
			total += static_cast<size_t>(g.pixelsW) * g.pixelsH * 4;
	}
	return total;
}

// Derived graphics own no pixels, so the order of release does not matter.
void kitGraphReleaseAll()
{
	for (size_t i = 0; i < graphics.size(); i++)
		if (graphics[i].used)
			freeSlot(static_cast<int>(i));
}
