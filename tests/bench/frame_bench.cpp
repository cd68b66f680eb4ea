// CPU time of one typical scene frame, headless: a full-screen picture, a
// layer over it, twenty short texts, the curtain at half darkness, and the
// scene frame tail with its flip. The parts are measured on their own too,
// to show what the frame's time goes to. A headless run draws a frame only
// when something reads it, so each frame here is read back after its flip
// as a capture would read it; TypicalFrameUnread shows a frame nobody reads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "graphics/Picture.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "scenes/GTPicture.h"
#include "support/PictureFiles.h"

namespace {

// Started once for the whole run; the script keeps the window open for as
// many frames as any benchmark takes.
void startOnce()
{
	static PictureFiles *files = nullptr;
	if (files)
		return;
	std::vector<uint32_t> layer(320 * 240);
	for (int y = 0; y < 240; y++)
		for (int x = 0; x < 320; x++)
			layer[y * 320 + x] = y < 160 ? 0x00000000u : 0xC0204080u;
	files = new PictureFiles({{0, solidPng(320, 240, 0xFF101820u)}, {1, solidPng(320, 240, 0xFF6699CCu)},
	                          {3, encodePng(320, 240, layer)}});
	setenv("HURLBAT_HEADLESS", "1", 1);
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	kitScriptLines("2000000000 mouse 0 0\n");
	if (DxLib_Init() != 0)
		abort();
	Pic(1);
	Pic(3);
	Pic(0);
}

const char *const kTexts[4] = {
    "\221\305\227\246 .333",           /* 打率 .333 */
    "\226h\214\344\227\246 2.50",      /* 防御率 2.50 */
    "\202P\211\361\225\134",           /* １回表 */
    "\203X\203g\203\211\203C\203N 2", /* ストライク 2 */
};

void drawTexts()
{
	for (int i = 0; i < 20; i++)
		DrawString(8 + (i % 2) * 160, 8 + (i / 2) * 22, kTexts[i % 4], GetColor(255, 255, 255), GetColor(0, 0, 0));
}

// Reads the frame just shown, which makes every draw that waited for it.
void readShown()
{
	static std::vector<unsigned int> pixels(320 * 240);
	kitCaptureFrame(pixels.data());
}

void flipAndRead()
{
	ScreenFlip();
	readShown();
}

} // namespace

// The typical frame, read back after its flip or left unread.
static void typicalFrames(benchmark::State &state, bool read)
{
	startOnce();
	GTSetCurtain(0, curtainLevel, -0.5);
	for (auto _ : state) {
		DrawPic(1);
		DrawPic(3);
		drawTexts();
		SceneFrame();
		if (read)
			readShown();
	}
}

static void TypicalFrame(benchmark::State &state) { typicalFrames(state, true); }
BENCHMARK(TypicalFrame);

static void TypicalFrameUnread(benchmark::State &state) { typicalFrames(state, false); }
BENCHMARK(TypicalFrameUnread);

static void FlipOnly(benchmark::State &state)
{
	startOnce();
	for (auto _ : state)
		flipAndRead();
}
BENCHMARK(FlipOnly);

static void FullScreenPictureAndFlip(benchmark::State &state)
{
	startOnce();
	for (auto _ : state) {
		DrawPic(1);
		flipAndRead();
	}
}
BENCHMARK(FullScreenPictureAndFlip);

static void LayerAndFlip(benchmark::State &state)
{
	startOnce();
	for (auto _ : state) {
		DrawPic(3);
		flipAndRead();
	}
}
BENCHMARK(LayerAndFlip);

static void TwentyTextsAndFlip(benchmark::State &state)
{
	startOnce();
	for (auto _ : state) {
		drawTexts();
		flipAndRead();
	}
}
BENCHMARK(TwentyTextsAndFlip);

static void CurtainAndFlip(benchmark::State &state)
{
	startOnce();
	for (auto _ : state) {
		DrawCurtain(-0.5);
		flipAndRead();
	}
}
BENCHMARK(CurtainAndFlip);
