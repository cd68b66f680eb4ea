// The kit's window, text and input parts in headless runs: what a flip
// shows, the debug lines over the frame, fonts and CP932 texts, scripts
// and the latching of quick mouse clicks.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kitTest.h"
#include "support/TestSupport.h"
#include "support/TinyPng.h"

namespace {

constexpr int W = 320, H = 240;

struct Frame {
	std::vector<unsigned int> px = std::vector<unsigned int>(W * H);
	unsigned int at(int x, int y) const { return px[y * W + x] & 0xFFFFFF; }
	int countNot(unsigned int rgb, int x0, int y0, int x1, int y1) const
	{
		int n = 0;
		for (int y = y0; y < y1; y++)
			for (int x = x0; x < x1; x++)
				n += at(x, y) != rgb;
		return n;
	}
};

Frame flipAndCapture()
{
	Frame f;
	EXPECT_EQ(ScreenFlip(), 0);
	EXPECT_EQ(kitCaptureFrame(f.px.data()), 0);
	return f;
}

void startWithScript(const char *lines)
{
	kitScriptLines(lines);
	ASSERT_EQ(DxLib_Init(), 0);
}

} // namespace

TEST(KitScreen, FlipShowsTheBackBufferWithBoxesInTheDrawingState)
{
	startWithScript("100 close\n");
	unsigned int px[W * H];
	EXPECT_EQ(kitCaptureFrame(px), -1) << "nothing shown before the first flip";

	DrawBox(0, 0, 800, 600, GetColor(0, 0, 64), TRUE); // larger than the screen
	DrawBox(10, 10, 20, 30, GetColor(255, 0, 0), TRUE);
	DrawBox(100, 100, 110, 110, GetColor(0, 255, 0), FALSE);
	SetDrawBlendMode(KIT_BLEND_ALPHA, 128);
	DrawBox(200, 0, 210, 10, GetColor(255, 255, 255), TRUE);
	SetDrawBlendMode(KIT_BLEND_NONE, 255);
	SetDrawBright(128, 128, 128);
	DrawBox(300, 0, 310, 10, GetColor(255, 255, 255), TRUE);
	SetDrawBright(255, 255, 255);
	Frame f = flipAndCapture();

	EXPECT_EQ(f.at(319, 239), 0x000040u);
	EXPECT_EQ(f.at(10, 10), 0xFF0000u);
	EXPECT_EQ(f.at(19, 29), 0xFF0000u);
	EXPECT_EQ(f.at(20, 29), 0x000040u) << "the right edge is not part of the box";
	EXPECT_EQ(f.at(19, 30), 0x000040u) << "nor the bottom edge";
	EXPECT_EQ(f.at(100, 105), 0x00FF00u);
	EXPECT_EQ(f.at(105, 105), 0x000040u) << "an outline leaves the inside alone";
	unsigned int half = f.at(205, 5);
	EXPECT_NEAR(static_cast<int>(half >> 16), 128, 3);
	EXPECT_NEAR(static_cast<int>(half & 0xFF), 0x40 + (255 - 0x40) / 2, 3);
	EXPECT_NEAR(static_cast<int>(f.at(305, 5) >> 16), 128, 2);
	EXPECT_EQ(GetColor(255, 255, 255), 0xFFFFFFu) << "no colour equals the all-ones 'keep' value";
}

// The frame a flip showed stays what captures read while the next frame is
// drawn, whether that frame starts over part of the screen or covers all of
// it; and the back buffer keeps what was drawn into it across flips.
TEST(KitScreen, ShownFrameSurvivesTheNextFrameAndTheBackBufferKeepsItsDrawing)
{
	startWithScript("100 close\n");
	unsigned int black = GetColor(0, 0, 0), red = GetColor(255, 0, 0), blue = GetColor(0, 0, 255);
	std::string png = encodePng(320, 240, std::vector<uint32_t>(W * H, 0xFF00FF00u));
	int opaque = CreateGraphFromMem(png.data(), static_cast<int>(png.size()), nullptr, 0, TRUE, FALSE);
	ASSERT_GT(opaque, 0);

	DrawBox(0, 0, 320, 240, black, TRUE);
	DrawBox(10, 10, 20, 20, red, TRUE);
	flipAndCapture();
	DrawBox(30, 30, 40, 40, blue, TRUE); // the next frame draws over part of the screen
	Frame seen;
	ASSERT_EQ(kitCaptureFrame(seen.px.data()), 0);
	EXPECT_EQ(seen.at(15, 15), 0xFF0000u);
	EXPECT_EQ(seen.at(35, 35), 0x000000u) << "not yet shown";
	Frame both = flipAndCapture();
	EXPECT_EQ(both.at(15, 15), 0xFF0000u) << "the back buffer kept the earlier box";
	EXPECT_EQ(both.at(35, 35), 0x0000FFu);

	ASSERT_EQ(DrawGraph(0, 0, opaque, TRUE), 0); // the next frame covers the whole screen
	ASSERT_EQ(kitCaptureFrame(seen.px.data()), 0);
	EXPECT_EQ(seen.at(15, 15), 0xFF0000u);
	EXPECT_EQ(seen.at(35, 35), 0x0000FFu);
	DrawBox(50, 50, 60, 60, red, TRUE);
	Frame covered = flipAndCapture();
	EXPECT_EQ(covered.countNot(0x00FF00u, 0, 0, 320, 50), 0);
	EXPECT_EQ(covered.at(55, 55), 0xFF0000u);
	DxLib_End();
}

// A headless run makes its draws only when a frame is read. Whichever
// frames are read (every one, or one alone after frames nobody saw, some
// starting over part of the screen and some covering all of it), each
// reads as drawing at once would have made it, also while the next frame
// is being drawn.
TEST(KitScreen, FramesReadAloneMatchFramesReadAtEveryFlip)
{
	std::string png = encodePng(320, 240, std::vector<uint32_t>(W * H, 0xFF00FF00u));
	unsigned int red = GetColor(255, 0, 0), blue = GetColor(0, 0, 255), white = GetColor(255, 255, 255);
	int opaque = -1;
	auto box = [](int x, unsigned int colour) { DrawBox(x, x, x + 30, x + 20, colour, TRUE); };
	const std::vector<std::function<void()>> frames = {
		[&] { DrawBox(0, 0, 320, 240, GetColor(0, 0, 0), TRUE); box(10, red); },
		[&] { DrawGraph(0, 0, opaque, TRUE); box(30, blue); }, // covers the screen
		[&] { box(50, red); },                                  // builds on the frame before
		[&] {
			DrawGraph(0, 0, opaque, TRUE);
			SetDrawBlendMode(KIT_BLEND_ALPHA, 128);
			box(40, white);
			SetDrawBlendMode(KIT_BLEND_NONE, 255);
		},
		[&] { box(70, blue); },
		[&] { box(90, red); },
		[&] { DrawGraph(0, 0, opaque, TRUE); },
	};
	auto start = [&] {
		startWithScript("1000 close\n");
		opaque = CreateGraphFromMem(png.data(), static_cast<int>(png.size()), nullptr, 0, TRUE, FALSE);
		ASSERT_GT(opaque, 0);
	};

	std::vector<Frame> everyFlip(frames.size());
	start();
	for (size_t i = 0; i < frames.size(); i++) {
		frames[i]();
		everyFlip[i] = flipAndCapture();
	}
	DxLib_End();

	// Frame `alone` is read once: right after its flip, or (the last pass)
	// after the next frame has started drawing.
	for (int duringNext = 0; duringNext <= 1; duringNext++)
		for (size_t alone = 0; alone + duringNext < frames.size(); alone++) {
			start();
			for (size_t i = 0; i <= alone; i++) {
				frames[i]();
				ASSERT_EQ(ScreenFlip(), 0);
			}
			if (duringNext)
				frames[alone + 1]();
			Frame seen;
			ASSERT_EQ(kitCaptureFrame(seen.px.data()), 0);
			EXPECT_TRUE(seen.px == everyFlip[alone].px) << "frame " << alone << (duringNext ? " during the next" : "");
			DxLib_End();
		}
}

// A picture deleted while draws of it wait for a frame to be read is still
// in that frame when it is read: in the frame being drawn, in the frame
// shown while the next one covers the screen, and beside a picture loaded
// after it. Ending the kit with such draws waiting is clean too.
TEST(KitScreen, PicturesDeletedWhileTheirDrawsWaitStillShowInTheFramesRead)
{
	startWithScript("100 close\n");
	auto load = [](int w, int h, uint32_t argb) {
		std::string png = solidPng(w, h, argb);
		return CreateGraphFromMem(png.data(), static_cast<int>(png.size()), nullptr, 0, TRUE, FALSE);
	};
	int cover = load(320, 240, 0xFF000000u);
	int red = load(20, 20, 0xFFFF0000u);
	ASSERT_GT(cover, 0);
	ASSERT_GT(red, 0);
	ASSERT_EQ(DrawGraph(0, 0, cover, TRUE), 0);
	ASSERT_EQ(DrawGraph(10, 10, red, TRUE), 0);
	ASSERT_EQ(ScreenFlip(), 0);
	ASSERT_EQ(DeleteGraph(red, FALSE), 0);
	int green = load(20, 20, 0xFF00FF00u);
	ASSERT_GT(green, 0);
	ASSERT_EQ(DrawGraph(100, 100, green, TRUE), 0); // builds on the frame before
	Frame built = flipAndCapture();
	EXPECT_EQ(built.at(15, 15), 0xFF0000u);
	EXPECT_EQ(built.at(105, 105), 0x00FF00u);

	ASSERT_EQ(DrawGraph(0, 0, cover, TRUE), 0);
	ASSERT_EQ(DrawGraph(10, 10, green, TRUE), 0);
	ASSERT_EQ(ScreenFlip(), 0);
	ASSERT_EQ(DeleteGraph(green, FALSE), 0);
	ASSERT_EQ(DrawGraph(0, 0, cover, TRUE), 0); // the next frame covers the screen
	Frame shown;
	ASSERT_EQ(kitCaptureFrame(shown.px.data()), 0);
	EXPECT_EQ(shown.at(15, 15), 0x00FF00u);
	EXPECT_EQ(shown.countNot(0, 0, 0, 320, 240), 400);

	int last = load(20, 20, 0xFF0000FFu);
	ASSERT_EQ(DrawGraph(30, 30, last, TRUE), 0);
	ASSERT_EQ(ScreenFlip(), 0);
	ASSERT_EQ(DeleteGraph(last, FALSE), 0);
	DxLib_End();
}

// A window shows every frame as drawn, though a frame drawn exactly as the
// one it holds is not drawn or shown again: frames alike, a frame like an
// older one, a frame that builds on a skipped one, and debug text that
// comes and goes without anything drawn.
TEST(KitScreen, TheWindowHoldsEachFrameAsDrawn)
{
	unsetenv("HURLBAT_HEADLESS");
	setenv("SDL_VIDEODRIVER", "offscreen", 1);
	startWithScript("1000 close\n");
	std::string png = encodePng(320, 240, std::vector<uint32_t>(W * H, 0xFF00FF00u));
	int opaque = CreateGraphFromMem(png.data(), static_cast<int>(png.size()), nullptr, 0, TRUE, FALSE);
	ASSERT_GT(opaque, 0);
	auto frameA = [&] { DrawGraph(0, 0, opaque, TRUE); DrawBox(10, 10, 40, 30, GetColor(255, 0, 0), TRUE); };
	auto frameC = [&] { DrawGraph(0, 0, opaque, TRUE); DrawBox(60, 60, 90, 80, GetColor(0, 0, 255), TRUE); };
	auto addBox = [&] { DrawBox(100, 100, 120, 120, GetColor(255, 255, 0), TRUE); };
	auto debugOn = [] { printfDx("x\n"); };
	auto debugOff = [] { clsDx(); };
	struct Step {
		const char *name;
		std::vector<std::function<void()>> draws;
	};
	const Step steps[] = {
		{"A", {frameA}}, {"A again", {frameA}}, {"C", {frameC}},       {"A after C", {frameA}},
		{"A again", {frameA}}, {"a box on the skipped A", {addBox}}, {"nothing drawn", {}},
		{"A", {frameA}}, {"A again", {frameA}}, {"debug text", {debugOn}}, {"debug text gone", {debugOff}},
	};
	for (const Step &step : steps) {
		for (const auto &draw : step.draws)
			draw();
		Frame shown = flipAndCapture(), window;
		ASSERT_EQ(kitReadWindow(window.px.data()), 0);
		EXPECT_TRUE(window.px == shown.px) << step.name;
	}
	keepLibrariesMapped();
	DxLib_End();
	unsetenv("SDL_VIDEODRIVER");
	setenv("HURLBAT_HEADLESS", "1", 1);
}

// An image with an empty border is drawn the same whether blended, plain,
// stretched or cut out: a red 10x8 block at (12, 9) of a 40x30 image whose
// other pixels are transparent black, over a grey screen.
TEST(KitGraph, ImagesWithEmptyBordersDrawAsTheWholeImage)
{
	constexpr int IW = 40, IH = 30;
	std::vector<uint32_t> pixels(IW * IH, 0);
	for (int y = 9; y < 17; y++)
		for (int x = 12; x < 22; x++)
			pixels[y * IW + x] = 0xFFFF0000u;
	std::string png = encodePng(IW, IH, pixels);
	// Red where the block lands, black where a plain draw writes transparent
	// pixels, grey elsewhere.
	struct Case {
		const char *what;
		int cutX, cutY, cutW, cutH; // a derived graphic of this rectangle; w 0: the image itself
		int x, y, scale;            // drawn at (x, y), stretched by scale (1: DrawGraph)
		int trans;
		int redX0, redY0, redX1, redY1; // screen rectangle of red (empty: x0 == x1)
		int drawnX1, drawnY1;           // end of the drawn rectangle, from (x, y)
	};
	const Case cases[] = {
		{"blended", 0, 0, 0, 0, 5, 7, 1, TRUE, 17, 16, 27, 24, 45, 37},
		{"plain", 0, 0, 0, 0, 5, 7, 1, FALSE, 17, 16, 27, 24, 45, 37},
		{"stretched, blended", 0, 0, 0, 0, 100, 50, 2, TRUE, 124, 68, 144, 84, 180, 110},
		{"stretched, plain", 0, 0, 0, 0, 100, 50, 2, FALSE, 124, 68, 144, 84, 180, 110},
		{"cut across the block", 8, 5, 20, 10, 200, 100, 1, TRUE, 204, 104, 214, 110, 220, 110},
		{"cut across the block, plain", 8, 5, 20, 10, 200, 100, 1, FALSE, 204, 104, 214, 110, 220, 110},
		{"cut off the block, blended", 0, 0, 5, 5, 250, 200, 1, TRUE, 0, 0, 0, 0, 255, 205},
		{"cut off the block, plain", 0, 0, 5, 5, 250, 200, 1, FALSE, 0, 0, 0, 0, 255, 205},
		{"cut off the block, stretched", 0, 0, 5, 5, 250, 200, 3, FALSE, 0, 0, 0, 0, 265, 215},
	};
	startWithScript("100 close\n");
	int image = CreateGraphFromMem(png.data(), static_cast<int>(png.size()), nullptr, 0, TRUE, FALSE);
	ASSERT_GT(image, 0);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		int handle = c.cutW ? DerivationGraph(c.cutX, c.cutY, c.cutW, c.cutH, image) : image;
		ASSERT_GT(handle, 0);
		int w, h;
		GetGraphSize(handle, &w, &h);
		DrawBox(0, 0, 320, 240, GetColor(128, 128, 128), TRUE);
		if (c.scale == 1)
			ASSERT_EQ(DrawGraph(c.x, c.y, handle, c.trans), 0);
		else
			ASSERT_EQ(DrawModiGraph(c.x, c.y, c.x + w * c.scale, c.y, c.x + w * c.scale, c.y + h * c.scale, c.x,
			                        c.y + h * c.scale, handle, c.trans),
			          0);
		Frame f = flipAndCapture();
		int wrong = 0;
		for (int y = 0; y < H; y++)
			for (int x = 0; x < W; x++) {
				bool red = x >= c.redX0 && x < c.redX1 && y >= c.redY0 && y < c.redY1;
				bool drawn = x >= c.x && x < c.drawnX1 && y >= c.y && y < c.drawnY1;
				unsigned int want = red ? 0xFF0000u : drawn && !c.trans ? 0x000000u : 0x808080u;
				wrong += f.at(x, y) != want;
			}
		EXPECT_EQ(wrong, 0);
		if (c.cutW)
			DeleteGraph(handle, FALSE);
	}
	DxLib_End();
}

// Every pixel of an image lands where it belongs, in its own colour: an
// image whose rows do not fill the last band of its conversion, with and
// without an empty border to trim, loaded before the kit has a renderer
// (kept as pixels until the first draw) and after (a texture at once).
TEST(KitGraph, ImagesKeepEveryPixelWhetherLoadedBeforeOrAfterTheStart)
{
	constexpr int IW = 37, IH = 35;
	auto pattern = [](int x, int y) { return 0xFF000000u | (x * 7u) << 16 | (y * 7u) << 8 | (x * 3u + y * 5u); };
	struct Case {
		const char *what;
		int border; // empty pixels around the pattern
		bool early; // loaded before the start
	};
	const Case cases[] = {
		{"whole, early", 0, true}, {"whole", 0, false}, {"trimmed, early", 4, true}, {"trimmed", 4, false}};
	auto load = [&](int border) {
		std::vector<uint32_t> pixels(IW * IH, 0);
		for (int y = border; y < IH - border; y++)
			for (int x = border; x < IW - border; x++)
				pixels[y * IW + x] = pattern(x, y);
		std::string png = encodePng(IW, IH, pixels);
		return CreateGraphFromMem(png.data(), static_cast<int>(png.size()), nullptr, 0, TRUE, FALSE);
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		int image = c.early ? load(c.border) : -1;
		startWithScript("100 close\n");
		if (!c.early)
			image = load(c.border);
		ASSERT_GT(image, 0);
		DrawBox(0, 0, 320, 240, GetColor(128, 128, 128), TRUE);
		ASSERT_EQ(DrawGraph(50, 60, image, FALSE), 0);
		Frame f = flipAndCapture();
		int wrong = 0;
		for (int y = 0; y < IH; y++)
			for (int x = 0; x < IW; x++) {
				bool inside = x >= c.border && x < IW - c.border && y >= c.border && y < IH - c.border;
				wrong += f.at(50 + x, 60 + y) != (inside ? pattern(x, y) & 0xFFFFFFu : 0u);
			}
		EXPECT_EQ(wrong, 0);
		EXPECT_EQ(f.countNot(0x808080u, 0, 0, 320, 60), 0) << "nothing drawn above the image";
		DxLib_End();
	}
}

// A large picture left undrawn for two seconds gives its texture back and
// draws the same pixels when it comes back, whole or in part; a picture
// drawn every frame keeps its texture. (The pictures are opaque, three
// bytes a pixel in their files, so the files are the smaller and are kept.)
TEST(KitGraph, AnUndrawnPictureRestsAndComesBackWithTheSamePixels)
{
	auto pattern = [](int x, int y) { return (x * 7u & 255) << 16 | (y * 5u & 255) << 8 | ((x * 3u + y * 11u) & 255); };
	auto opaquePng = [](int w, int h, auto colour) {
		std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
		for (int y = 0; y < h; y++)
			for (int x = 0; x < w; x++)
				pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | colour(x, y);
		return encodePng(w, h, pixels, false);
	};
	std::string resting = opaquePng(320, 240, pattern);
	std::string busy = opaquePng(200, 200, [](int, int) { return 0x336699u; });
	startWithScript("1000 close\n");
	int picture = CreateGraphFromMem(resting.data(), static_cast<int>(resting.size()), nullptr, 0, TRUE, FALSE);
	int part = DerivationGraph(20, 30, 40, 50, picture);
	int every = CreateGraphFromMem(busy.data(), static_cast<int>(busy.size()), nullptr, 0, TRUE, FALSE);
	ASSERT_GT(picture, 0);
	ASSERT_GT(part, 0);
	ASSERT_GT(every, 0);
	const size_t busyBytes = 200 * 200 * 4;

	auto restAWhile = [&] {
		for (int i = 0; i < 130; i++) {
			DrawGraph(0, 0, every, FALSE);
			ASSERT_EQ(ScreenFlip(), 0);
		}
		EXPECT_EQ(kitGraphTextureBytes(), busyBytes) << "only the picture drawn every frame keeps its texture";
	};
	DrawGraph(0, 0, picture, FALSE);
	Frame before = flipAndCapture();
	EXPECT_GT(kitGraphTextureBytes(), busyBytes);
	restAWhile();
	DrawGraph(0, 0, picture, FALSE);
	Frame after = flipAndCapture();
	EXPECT_EQ(after.px, before.px);
	EXPECT_EQ(after.at(50, 60), pattern(50, 60));

	restAWhile();
	DrawBox(0, 0, 320, 240, GetColor(128, 128, 128), TRUE);
	DrawGraph(100, 100, part, TRUE);
	Frame cut = flipAndCapture();
	int wrong = 0;
	for (int y = 0; y < 50; y++)
		for (int x = 0; x < 40; x++)
			wrong += cut.at(100 + x, 100 + y) != pattern(20 + x, 30 + y);
	EXPECT_EQ(wrong, 0);
	EXPECT_EQ(cut.at(99, 99), 0x808080u);

	restAWhile();
	EXPECT_EQ(DeleteGraph(part, FALSE), 0);
	EXPECT_EQ(DeleteGraph(picture, FALSE), 0) << "a resting picture is deleted as any other";
	DxLib_End();
}

TEST(KitText, DebugLinesAreDrawnOverTheShownFrameOnly)
{
	startWithScript("100 close\n");
	DrawBox(0, 0, 320, 240, GetColor(0, 0, 0), TRUE);
	printfDx("----\n");
	printfDx("\217\352\217\212: %s (%d) %s\n", "Engine", 42, "EndFrame"); /* 場所: */
	Frame shown = flipAndCapture();
	EXPECT_GT(shown.countNot(0, 0, 0, 160, 40), 20) << "the lines appear at the top left";
	EXPECT_EQ(shown.countNot(0, 0, 120, 320, 240), 0);

	clsDx();
	Frame cleared = flipAndCapture();
	EXPECT_EQ(cleared.countNot(0, 0, 0, 320, 240), 0) << "clsDx removes them, and the back buffer never had them";
}

TEST(KitText, LongDebugLinesWrapAndTheNewestLinesStayOnScreen)
{
	startWithScript("100 close\n");
	for (int i = 0; i < 60; i++)
		printfDx("line %d\n", i);
	printfDx("\211\272\213L(\213y\202\321\217\343\213L)\203\201\203b\203Z\201[\203W\202\306\225\271\202\271\202\304\202\262\230A\227\215\202\242\202\275\202\276\202\257\202\351\202\306\215K\202\242\202\305\202\267\201B\n"); /* 下記(及び上記)メッセージと併せてご連絡いただけると幸いです。 */
	Frame f = flipAndCapture();
	EXPECT_GT(f.countNot(0, 0, 200, 160, 240), 20) << "the last, wrapped line ends near the bottom";
	EXPECT_GT(f.countNot(0, 0, 0, 160, 20), 0);
}

TEST(KitText, DrawsJapaneseInTheDefaultGothicWithSizeAndColour)
{
	const char *file = kitResolvedFontFile("\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF");
	ASSERT_NE(file, nullptr);
	EXPECT_NE(std::string(file).find("ipagp"), std::string::npos) << file;

	startWithScript("100 close\n");
	SetFontSize(13);
	SetFontThickness(5);
	ChangeFont("\202l\202r \202o\203S\203V\203b\203N" /* ＭＳ Ｐゴシック */, -1);
	ChangeFontType(2);
	const char *name = "\216\216\215\207" /* 試合 */;
	EXPECT_EQ(DrawString(10, 10, name, GetColor(255, 255, 0), 0), 0);
	SetFontSize(36);
	EXPECT_EQ(DrawString(10, 100, name, GetColor(255, 255, 255), 0), 0);
	Frame f = flipAndCapture();

	int small = f.countNot(0, 0, 0, 160, 40);
	int large = f.countNot(0, 0, 90, 160, 160);
	EXPECT_GT(small, 20);
	EXPECT_GT(large, small * 4) << "size 36 covers far more than size 13";
	bool yellow = false;
	for (int y = 10; y < 30; y++)
		for (int x = 10; x < 40; x++)
			yellow |= f.at(x, y) == 0xFFFF00u;
	EXPECT_TRUE(yellow);
}

// A face has one font for all its sizes: a text drawn at 13 by a font
// first opened at 36 has the pixels of one drawn by a font opened at 13.
TEST(KitText, ATextDrawnAtASizeLooksTheSameWhicheverSizeTheFaceOpenedAt)
{
	const char *text = "\216\216\215\207 12:34" /* 試合 12:34 */;
	auto drawAt13 = [&](bool openedAt36First) {
		startWithScript("100 close\n");
		ChangeFontType(2);
		if (openedAt36First) {
			SetFontSize(36);
			EXPECT_EQ(DrawString(10, 100, "\202\240" /* あ */, GetColor(255, 255, 255), 0), 0);
			ScreenFlip();
			DrawBox(0, 0, 320, 240, GetColor(0, 0, 0), TRUE);
		}
		SetFontSize(13);
		EXPECT_EQ(DrawString(10, 10, text, GetColor(255, 255, 255), 0), 0);
		Frame f = flipAndCapture();
		DxLib_End();
		return f;
	};
	Frame fresh = drawAt13(false);
	Frame set = drawAt13(true);
	EXPECT_GT(fresh.countNot(0, 0, 0, 320, 240), 20);
	EXPECT_TRUE(fresh.px == set.px);
}

TEST(KitText, ConvertsBetweenCp932AndUtf8)
{
	SetMainWindowText("Hurlbat -- \203e\203X\203g" /* テスト */);
	// Unmappable bytes are dropped rather than ending the text.
	EXPECT_EQ(SetMainWindowText("a\x80z"), 0);
	EXPECT_EQ(SetMainWindowText(nullptr), -1);
}

// Both directions, on every platform's converter: Japanese, ASCII with the
// yen-less backslash, characters one side lacks (dropped, the text goes
// on), and a buffer one byte too small.
TEST(KitText, Cp932AndUtf8ConvertTheSameEverywhere)
{
	struct Case {
		const char *cp932;
		const char *utf8;
	};
	const Case both[] = {
		{"", ""},
		{"C:\\tmp\\a.txt", "C:\\tmp\\a.txt"},
		{"\203e\203X\203g", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"},           /* テスト */
		{"\202l\202r \202o", "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0"},         /* ＭＳ Ｐ */
		{"\261\262", "\xEF\xBD\xB1\xEF\xBD\xB2"},                                 /* ｱｲ */
		{"\207@\207T", "\xE2\x91\xA0\xE2\x85\xA0"},                               /* ①Ⅰ */
	};
	for (const Case &c : both) {
		char out[64];
		EXPECT_TRUE(kitCp932ToUtf8(c.cp932, out, sizeof out));
		EXPECT_STREQ(out, c.utf8);
		EXPECT_TRUE(kitUtf8ToCp932(c.utf8, out, sizeof out));
		EXPECT_STREQ(out, c.cp932);
	}

	char out[64];
	EXPECT_TRUE(kitCp932ToUtf8("a\x80z\xA0" "b", out, sizeof out));
	EXPECT_STREQ(out, "azb");
	EXPECT_TRUE(kitUtf8ToCp932("a\xF0\x9F\x98\x80z\xC3\xA9" "b", out, sizeof out)); /* an emoji, é */
	EXPECT_STREQ(out, "azb");
	EXPECT_FALSE(kitCp932ToUtf8("\203e\203X", out, 6)) << "two characters need 7 bytes";
	EXPECT_STREQ(out, "\xE3\x83\x86");
	EXPECT_FALSE(kitCp932ToUtf8(nullptr, out, sizeof out));
}

// The letters of the kit's own overlay, read dot by dot from the frame
// shown: each letter as its rows of dots ('X' lit, a dot being 2 by 2
// white pixels), letters split at the columns without a lit dot. Only the
// first line of text, 14 pixels from the top.
static std::vector<std::vector<std::string>> overlayLetters(const Frame &f)
{
	constexpr int top = 14;
	auto lit = [&](int x, int row) { return f.at(x, top + 2 * row) == 0xFFFFFFu; };
	int left = 0;
	while (left < W && !(lit(left, 0) || lit(left, 1) || lit(left, 2) || lit(left, 3) || lit(left, 4)))
		left++;
	std::vector<std::vector<std::string>> letters;
	std::vector<std::string> letter(5);
	for (int x = left; x < W; x += 2) {
		std::string column;
		for (int row = 0; row < 5; row++)
			column += lit(x, row) ? 'X' : '.';
		if (column != ".....") {
			for (int row = 0; row < 5; row++)
				letter[row] += column[row];
		} else if (!letter[0].empty()) {
			letters.push_back(letter);
			letter.assign(5, "");
		}
	}
	if (!letter[0].empty())
		letters.push_back(letter);
	return letters;
}

// Three dots wide, an M reads as H and an N as a small n: those two are
// wider, in the level indicator and in the controller's message alike.
TEST(KitOverlay, MAndNReadAsThemselves)
{
	startWithScript("100 close\n");
	struct Case {
		const char *shown;
		std::function<void()> show;
		size_t letter;
		std::vector<std::string> dots;
	};
	const Case cases[] = {
		{"the M of MUSIC", [] { ShowSoundLevels(1.0, 1.0, 0); }, 0, {"X...X", "XX.XX", "X.X.X", "X...X", "X...X"}},
		{"the N of AGAIN", [] { ShowKitMessage("START AGAIN TO QUIT"); }, 9, {"X..X", "XX.X", "X.XX", "X..X", "X..X"}},
	};
	for (const Case &c : cases) {
		c.show();
		std::vector<std::vector<std::string>> letters = overlayLetters(flipAndCapture());
		ASSERT_GT(letters.size(), c.letter) << c.shown;
		EXPECT_EQ(letters[c.letter], c.dots) << c.shown;
	}
	DxLib_End();
}

TEST(KitInput, QuickClicksAndHeldButtonsAreSeenFrameByFrame)
{
	// Frame 2: press and release between two samples; frame 5-6: held.
	startWithScript("2 press left\n2 release left\n5 click right 40 50\n9 close\n");
	std::vector<int> seen;
	for (int frame = 1; frame <= 7; frame++) {
		ScreenFlip();
		ASSERT_EQ(ProcessMessage(), 0);
		seen.push_back(GetMouseInput());
	}
	std::vector<int> expected = {0, KIT_MOUSE_LEFT, 0, 0, KIT_MOUSE_RIGHT, 0, 0};
	EXPECT_EQ(seen, expected);
	int x, y;
	GetMousePoint(&x, &y);
	EXPECT_EQ(x, 40);
	EXPECT_EQ(y, 50);
}

TEST(KitInput, KeysTappedWithinAFrameAreSeenOnce)
{
	startWithScript("1 key down pageup\n1 key up pageup\n2 key down 0x20\n4 close\n");
	char keys[256];
	ScreenFlip();
	EXPECT_EQ(CheckHitKey(KIT_KEY_PGUP), 1);
	ASSERT_EQ(GetHitKeyStateAll(keys), 0);
	EXPECT_NE(keys[KIT_KEY_PGUP], 0);
	ScreenFlip();
	ASSERT_EQ(GetHitKeyStateAll(keys), 0);
	EXPECT_EQ(keys[KIT_KEY_PGUP], 0);
	EXPECT_NE(keys[KIT_KEY_D], 0);
	EXPECT_EQ(CheckHitKey(KIT_KEY_D), 1);
}

TEST(KitScript, TheWindowClosesAfterTheLastLineOrAtClose)
{
	startWithScript("3 mouse 1 1\n");
	for (int frame = 1; frame <= 3; frame++) {
		ScreenFlip();
		EXPECT_EQ(ProcessMessage(), 0) << frame;
	}
	ScreenFlip();
	EXPECT_EQ(ProcessMessage(), -1);
	DxLib_End();

	startWithScript("2 close\n9 mouse 1 1\n");
	ScreenFlip();
	EXPECT_EQ(ProcessMessage(), 0);
	ScreenFlip();
	EXPECT_EQ(ProcessMessage(), -1);
}

TEST(KitScript, CapturesTheFrameAsShownAtItsFlip)
{
	TempDir dir;
	std::string png = dir.file("shot.png");
	std::string script = "2 capture " + png + "\n3 close\n";
	startWithScript(script.c_str());
	DrawBox(0, 0, 320, 240, GetColor(255, 0, 0), TRUE);
	ScreenFlip();
	EXPECT_FALSE(std::filesystem::exists(png));
	DrawBox(0, 0, 320, 240, GetColor(0, 0, 255), TRUE);
	ScreenFlip();
	std::string bytes = readFileBytes(png);
	ASSERT_GT(bytes.size(), 8u);
	EXPECT_EQ(bytes.substr(1, 3), "PNG");
	// IHDR: width and height big-endian at bytes 16 and 20.
	EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]), 320);
	EXPECT_EQ(static_cast<unsigned char>(bytes[22]) * 256 + static_cast<unsigned char>(bytes[23]), 240);
}

// A screen that fades (one step darker a frame) is captured once it stops
// changing, not at the line's frame; the window stays open until then. One
// that never stops ends the run with the line's file named.
TEST(KitScript, CaptureSettledWaitsForTheScreenToStopChanging)
{
	TempDir dir;
	std::string png = dir.file("settled.png");
	std::string script = "2 capture-settled " + png + "\n";
	startWithScript(script.c_str());
	int flips = 0;
	for (int level = 200; level >= 100 && ProcessMessage() == 0; level -= 10) {
		DrawBox(0, 0, 320, 240, GetColor(level, 0, 0), TRUE);
		ScreenFlip();
		flips++;
		EXPECT_FALSE(std::filesystem::exists(png)) << "captured while still fading, at flip " << flips;
	}
	ScreenFlip(); // the same as the last: settled
	unsigned int settled[W * H];
	ASSERT_EQ(kitLoadCapture(png.c_str(), settled), 0);
	EXPECT_EQ(settled[0] & 0xFFFFFF, 100u << 16);
	ScreenFlip();
	EXPECT_EQ(ProcessMessage(), -1) << "the window closes once the capture is written";
	DxLib_End();

	std::string never = "1 capture-settled " + dir.file("never.png") + "\n";
	EXPECT_EXIT(
		{
			startWithScript(never.c_str());
			for (int i = 0;; i++) {
				DrawBox(0, 0, 320, 240, GetColor(i & 255, 0, 0), TRUE);
				ScreenFlip();
			}
		},
		::testing::ExitedWithCode(1), stderrHas("never.png: the screen was still changing 600 frames after frame 1"));
}

TEST(KitScript, RefusesToStartOnAScriptItCannotUse)
{
	const char *bad[] = {
		"x mouse 1 2\n",       "1 mouse 1\n",          "1 press both\n",     "1 click left 3\n",
		"1 key down nokey\n",  "1 key held a\n",       "0 capture a.png\n", "1 close now\n",
		"1 jump\n",            "-1 close\n",
	};
	for (const char *lines : bad) {
		SCOPED_TRACE(lines);
		kitScriptLines(lines);
		EXPECT_EQ(DxLib_Init(), -1);
	}
	kitScriptLines("# a comment\n\n  1 key down Escape\r\n2 text \xE5\x90\x8D\xE5\x89\x8D\n");
	EXPECT_EQ(DxLib_Init(), 0) << "comments, blank lines, CR LF and key names in any case are fine";
}

TEST(KitScript, MissingScriptFileStopsTheStart)
{
	kitScriptLines(nullptr);
	setenv("HURLBAT_SCRIPT", "/nonexistent/hurlbat.script", 1);
	EXPECT_EQ(DxLib_Init(), -1);
}

// A device would feed the reader for ever, a pipe would hold up the start:
// only a regular file of sensible size is read, the rest refused at once.
TEST(KitScript, OnlyARegularFileOfSensibleSizeIsRead)
{
	TempDir dir;
#ifndef _WIN32
	std::string fifo = dir.file("fifo.script");
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif
	std::string big = dir.file("big.script");
	writeFileBytes(big, "");
	ASSERT_EQ(truncate(big.c_str(), (64L << 20) + 1), 0); // sparse: takes no room
	struct {
		std::string path;
		const char *problem;
	} cases[] = {
#ifndef _WIN32 // (no devices or FIFOs in the file system there)
		{"/dev/zero", "not a regular file"},
		{fifo, "not a regular file"},
#endif
		{dir.path(), "not a regular file"},
		{big, "larger than 64 MiB"},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.path);
		EXPECT_EXIT(
			{
				alarm(20); // a start held up by the file ends the child
				kitScriptLines(nullptr);
				setenv("HURLBAT_SCRIPT", c.path.c_str(), 1);
				int started = DxLib_Init();
				fprintf(stderr, "started: %d\n", started);
				exit(0);
			},
			::testing::ExitedWithCode(0), stderrHas("kit: " + c.path + ": " + c.problem + "\nstarted: -1\n"));
	}
}

// The game's own folders never talk to SDL: only the kit may.
TEST(KitBoundary, NoSourceOutsideTheKitIncludesSdl)
{
	namespace fs = std::filesystem;
	const char *folders[] = {"core", "resource", "graphics", "audio", "scenes", "match", "save", "tools", "tests"};
	int checked = 0;
	for (const char *folder : folders) {
		fs::path dir = fs::path(HURLBAT_SOURCE_DIR) / folder;
		if (!fs::exists(dir))
			continue;
		for (const auto &entry : fs::recursive_directory_iterator(dir)) {
			std::string ext = entry.path().extension().string();
			if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")
				continue;
			std::ifstream in(entry.path());
			std::string line;
			while (std::getline(in, line)) {
				bool include = line.rfind("#include", 0) == 0;
				EXPECT_FALSE(include && (line.find("<SDL") != std::string::npos || line.find("\"SDL") != std::string::npos ||
				                         line.find("kit/internal/") != std::string::npos))
					<< entry.path() << ": " << line;
			}
			checked++;
		}
	}
	EXPECT_GT(checked, 5);
}

// A window is paced to 60 frames a second by the kit's timer wherever the
// display cannot do it (the dummy driver has no refresh rate); headless
// runs are not paced at all.
TEST(KitScreen, WindowedFramesArePacedHeadlessOnesAreNot)
{
	startWithScript("500 close\n");
	int start = GetNowCount();
	for (int i = 0; i < 120; i++)
		ScreenFlip();
	EXPECT_LT(GetNowCount() - start, 1000);
	DxLib_End();

	unsetenv("HURLBAT_HEADLESS");
	startWithScript("500 close\n");
	start = GetNowCount();
	SetWaitVSyncFlag(TRUE); // the timer counts its frames from here
	for (int i = 0; i < 60; i++)
		ScreenFlip();
	int elapsed = GetNowCount() - start;
	EXPECT_GE(elapsed, 999);
	EXPECT_LT(elapsed, 3000);
}
