// What the player sees: pictures, derived images and the curtain drawn with
// the kit running headless, read back from the shown frame.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "graphics/Derivation.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "resource/Resource.h"
#include "scenes/GTPicture.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

namespace {

constexpr unsigned int kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// Pictures of the tests: 0 the curtain (blue), 1 a white screen, 2 the
// name entry picture with its four-coloured square, 3 a layer whose left
// half is transparent and right half red.
std::map<int, std::string> framePictures()
{
	std::vector<uint32_t> layer(320 * 240);
	for (int y = 0; y < 240; y++)
		for (int x = 0; x < 320; x++)
			layer[y * 320 + x] = x < 160 ? 0x00000000u : kRed;
	return {{0, solidPng(8, 8, kBlue)}, {1, solidPng(320, 240, kWhite)}, {2, nameEntryPng()},
	        {3, encodePng(320, 240, layer)}};
}

// Starts the kit headless. Its script keeps the window open long enough
// for any test here (a script that has run out closes the window).
void startKit()
{
	kitScriptLines("100000 mouse 0 0\n");
	ASSERT_EQ(DxLib_Init(), 0);
}

struct Frame {
	std::vector<unsigned int> pixels = std::vector<unsigned int>(320 * 240);
	unsigned int at(int x, int y) const { return pixels[y * 320 + x]; }
};

Frame shown()
{
	Frame f;
	EXPECT_EQ(kitCaptureFrame(f.pixels.data()), 0);
	return f;
}

Frame flipAndCapture()
{
	EXPECT_EQ(ScreenFlip(), 0);
	return shown();
}

// Every pixel of the frame within `tolerance` per channel of colour.
void expectWhole(const Frame &f, unsigned int colour, int tolerance = 0)
{
	int wrong = 0;
	unsigned int first = 0;
	for (unsigned int p : f.pixels) {
		for (int shift = 0; shift < 24; shift += 8) {
			int got = (p >> shift) & 0xFF, want = (colour >> shift) & 0xFF;
			if (std::abs(got - want) > tolerance) {
				if (!wrong++)
					first = p;
				break;
			}
		}
	}
	EXPECT_EQ(wrong, 0) << std::hex << "want " << colour << ", first wrong pixel " << first;
}

} // namespace

TEST(Frame, LayerShowsThePictureBeneathThroughItsTransparentParts)
{
	PictureFiles files(framePictures());
	startKit();
	DrawPic(1);
	DrawPic(3);
	Frame f = flipAndCapture();
	EXPECT_EQ(f.at(0, 0), kWhite);
	EXPECT_EQ(f.at(159, 239), kWhite);
	EXPECT_EQ(f.at(160, 0), kRed);
	EXPECT_EQ(f.at(319, 239), kRed);
}

TEST(Frame, CurtainLevelsDarkenTheFrame)
{
	PictureFiles files(framePictures());
	startKit();
	struct {
		double level;
		unsigned int colour;
		int tolerance;
	} cases[] = {
	    {-1.0, kBlack, 0},      {-0.5, 0xFF808080u, 1}, {0.0, kWhite, 0},        {-3.0, kBlack, 0},
	    {-1.0 / 255, 0xFFFEFEFEu, 0}, {1.0, kBlue, 0},        {0.5, 0xFF8080FFu, 1},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.level);
		DrawPic(1);
		DrawCurtain(c.level);
		expectWhole(flipAndCapture(), c.colour, c.tolerance);
		// Later drawing is not affected.
		int mode, param, r, g, b;
		GetDrawBlendMode(&mode, &param);
		GetDrawBright(&r, &g, &b);
		EXPECT_EQ(mode, KIT_BLEND_NONE);
		EXPECT_EQ(r + g + b, 3 * 255);
	}
}

TEST(Frame, FadeSceneTakesSixtyOneFramesToBlack)
{
	PictureFiles files(framePictures());
	startKit();
	int start = frameCount;
	FadeScene(1, -1.0);
	EXPECT_EQ(frameCount - start, 61);
	EXPECT_EQ(curtainLevel, -1.0);
	expectWhole(shown(), kBlack);

	// Already there: no frame at all.
	FadeScene(1, -1.0);
	EXPECT_EQ(frameCount - start, 61);
	// Back up over the picture: the last frame shows it unchanged.
	FadeScene(1, 0.0);
	EXPECT_EQ(frameCount - start, 122);
	expectWhole(shown(), kWhite);
	// A target outside the curtain's range ends at its edge.
	FadeScene(kDerivedPicture | 4, -7.0);
	EXPECT_EQ(curtainLevel, -1.0);
	EXPECT_EQ(frameCount - start, 183);
}

TEST(Frame, SceneFrameRunsTheSharedTasksThenTheCurtain)
{
	PictureFiles files(framePictures());
	startKit();
	SceneFrame();
	ASSERT_NE(sharedTaskGroup, nullptr);
	static int steps = 0;
	// The task draws the white picture; the curtain then covers it.
	AddTask(
	    sharedTaskGroup,
	    [](int) {
		    DrawPic(1);
		    return ++steps < 2 ? 1 : 0;
	    },
	    0, [](int) {});
	GTSetCurtain(0, curtainLevel, -1.0);
	SceneFrame();
	EXPECT_EQ(steps, 1);
	expectWhole(shown(), kBlack);
	GTSetCurtain(0, curtainLevel, 0.0);
	SceneFrame();
	EXPECT_EQ(steps, 2);
	expectWhole(shown(), kWhite);
	SceneFrame();
	EXPECT_EQ(steps, 2) << "a finished task leaves the group";
	// The open curtain's picture is released, and read again for the next fade.
	EXPECT_EQ(GetPictureTable()->handles[0], -1);
	GTSetCurtain(0, curtainLevel, -1.0);
	SceneFrame();
	expectWhole(shown(), kBlack);
}

// The debug line is printed after the flip, so it shows from the next
// frame on, and the text is cleared every frame.
TEST(Frame, DebugLineShowsFromTheNextFrameWhileInDebugMode)
{
	PictureFiles files(framePictures());
	startKit();
	auto marked = [](const Frame &f) {
		int n = 0;
		for (int y = 0; y < 24; y++)
			for (int x = 0; x < 160; x++)
				n += f.at(x, y) != kWhite;
		return n;
	};
	std::vector<int> seen;
	for (int on : {1, 1, 0, 0}) {
		debugMode = on;
		DrawPic(1);
		SceneFrame();
		seen.push_back(marked(shown()) > 0);
	}
	EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 0}));
}

TEST(Frame, DerivedSquareStretchedOverTheLowerHalf)
{
	PictureFiles files(framePictures());
	startKit();
	DrawPic(1);
	DrawPicRect(0, 120, 320, 120, Pic(kDerivedPicture | 4));
	Frame f = flipAndCapture();
	EXPECT_EQ(f.at(160, 119), kWhite) << "the upper half stays";
	struct {
		int x, y;
		unsigned int colour;
	} samples[] = {
	    {0, 120, kQuarterTL},   {155, 175, kQuarterTL}, {165, 120, kQuarterTR}, {319, 175, kQuarterTR},
	    {0, 185, kQuarterBL},   {155, 239, kQuarterBL}, {165, 185, kQuarterBR}, {319, 239, kQuarterBR},
	};
	for (auto &s : samples)
		EXPECT_EQ(f.at(s.x, s.y), s.colour) << s.x << "," << s.y;
}

TEST(Frame, RectanglesFarOffTheScreenAndMirrored)
{
	// A 2x1 picture, red then blue: stretched from far left to the
	// screen's right edge, only its blue right half is on the screen.
	std::map<int, std::string> pictures = framePictures();
	pictures[4] = encodePng(2, 1, {kRed, kBlue});
	pictures[5] = encodePng(4, 1, {kWhite, kRed, kBlue, kBlack});
	PictureFiles files(pictures);
	startKit();
	DrawPic(1);
	DrawPicRect(-2100000000, 0, 2100000320, 240, Pic(4));
	expectWhole(flipAndCapture(), kBlue);

	DrawPic(1);
	DrawPicRect(1050000000, 0, 800, 600, Pic(4));
	DrawPicRect(0, 1050000000, 800, 600, Pic(4));
	DrawPicRect(-2100000000, -2100000000, 800, 600, Pic(4));
	expectWhole(flipAndCapture(), kWhite);

	// Partly off the left edge: the texels keep their places.
	DrawPic(1);
	DrawPicRect(-120, 0, 480, 240, Pic(5));
	Frame partly = flipAndCapture();
	struct {
		int x;
		unsigned int colour;
	} columns[] = {{0, kRed}, {119, kRed}, {120, kBlue}, {239, kBlue}, {240, kBlack}, {319, kBlack}};
	for (auto &c : columns)
		EXPECT_EQ(partly.at(c.x, 100), c.colour) << c.x;

	// Corners in any order: here the picture is mirrored left to right.
	DrawPic(1);
	ASSERT_EQ(DrawModiGraph(320, 0, 0, 0, 0, 240, 320, 240, Pic(4), TRUE), 0);
	Frame mirrored = flipAndCapture();
	EXPECT_EQ(mirrored.at(10, 120), kBlue);
	EXPECT_EQ(mirrored.at(310, 120), kRed);

	EXPECT_FATAL(DrawPicRect(1050000001, 0, 800, 600, Pic(4)), "Picture", "DrawPicRect");
	EXPECT_FATAL(DrawPicRect(0, -2100000001, 800, 600, Pic(4)), "Picture", "DrawPicRect");
}

TEST(Frame, DrawingDeletedGraphicsFails)
{
	PictureFiles files(framePictures());
	startKit();
	int square = Der(4);
	int picture = Pic(2);
	EXPECT_EQ(DrawGraph(0, 0, square, TRUE), 0);
	EXPECT_EQ(DrawGraph(2147483647, -2147483647 - 1, picture, TRUE), 0);
	UnloadAllPictures();
	for (int dead : {square, picture}) {
		EXPECT_EQ(DrawGraph(0, 0, dead, TRUE), -1);
		EXPECT_EQ(DrawModiGraph(0, 0, 10, 0, 10, 10, 0, 10, dead, TRUE), -1);
	}
	EXPECT_FATAL(DrawPicRect(0, 0, 10, 10, square), "Picture", "DrawPicRect");
	// Drawn again, the pictures load anew.
	DrawPic(kDerivedPicture | 4);
	EXPECT_EQ(flipAndCapture().at(0, 0), kQuarterTL);
}
