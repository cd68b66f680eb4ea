// Pictures, derived images and the drawing state, before the kit runs
// (decoding needs no screen). Drawn pixels are checked in frame_test.cpp.
#include <cmath>
#include <limits>

#include "graphics/Derivation.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "resource/Resource.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

namespace {

bool alive(int handle) { return GetGraphSize(handle, nullptr, nullptr) == 0; }

void expectSize(int handle, int width, int height)
{
	int w = -1, h = -1;
	ASSERT_EQ(GetGraphSize(handle, &w, &h), 0);
	EXPECT_EQ(w, width);
	EXPECT_EQ(h, height);
}

} // namespace

// Every entry but 0, 1 and 2 is no image, so loading any other is fatal.
TEST(Picture, LoadsOnlyWhatIsAskedForOnce)
{
	PictureFiles files({{0, solidPng(8, 8, 0xFFFFFFFFu)}, {1, solidPng(320, 240, 0xFF112233u)},
	                    {2, nameEntryPng()}});
	int first = Pic(1);
	expectSize(first, 320, 240);
	EXPECT_EQ(Pic(1), first);

	// Derived image 4 loads picture 2 and cuts its 30x30 square; asked
	// again, directly or through the derived bit, it is the same graphic.
	int square = Der(4);
	expectSize(square, 30, 30);
	EXPECT_EQ(Der(4), square);
	EXPECT_EQ(Pic(kDerivedPicture | 4), square);
	EXPECT_TRUE(alive(Pic(2)));
	for (int n = 0; n < 4; n++)
		expectSize(Der(n), 1, 1);
}

TEST(Picture, BadNumbersAndBadEntriesAreFatal)
{
	PictureFiles files({{0, solidPng(8, 8, 0xFFFFFFFFu)}, {2, solidPng(10, 10, 0xFFFFFFFFu)}, {3, ""}});
	EXPECT_FATAL(Pic(26), "Resource", "GetHandle");
	EXPECT_FATAL(Pic(std::numeric_limits<int>::min()), "Resource", "GetHandle");
	// -1 has the derived bit set, and no derived image has its number.
	EXPECT_FATAL(Pic(-1), "Derivation", "Der");
	EXPECT_FATAL(Pic(5), "Picture", "Pic_Load");
	EXPECT_FATAL(Pic(3), "autoList", "autoList<unsigned char>::ElementAt");
	EXPECT_FATAL(Der(5), "Derivation", "Der");
	EXPECT_FATAL(Der(-1), "Derivation", "Der");
	EXPECT_FATAL(Pic(kDerivedPicture | 5), "Derivation", "Der");
	// Picture 2 too small to hold the square at (20, 150): the kit refuses.
	EXPECT_FATAL(Der(4), "Derivation", "Der");
	EXPECT_FATAL(Pic_Unload(0, 12345), "Picture", "Pic_Unload");
}

TEST(Picture, UnloadingReleasesDerivedImagesFirstAndOnlyWhatWasLoaded)
{
	PictureFiles files({{0, solidPng(8, 8, 0xFFFFFFFFu)}, {2, nameEntryPng()}});
	UnloadAllPictures(); // nothing requested yet: nothing to do
	ReleaseDer(2);       // no derived image made yet: nothing to do

	int corner = Der(3);
	int square = Der(4);
	int picture0 = Pic(0);
	int picture2 = Pic(2);
	// The kit refuses to delete a picture while a derived image of it lives,
	// so a clean unload shows that derived images went first. Entries that
	// were never loaded hold no image: unloading them would be fatal.
	UnloadAllPictures();
	for (int handle : {corner, square, picture0, picture2})
		EXPECT_FALSE(alive(handle));

	// Unloading one picture leaves the derived images of the others.
	corner = Der(0);
	square = Der(4);
	UnloadHandle(GetPictureTable(), 2);
	EXPECT_FALSE(alive(square));
	EXPECT_TRUE(alive(corner));
}

TEST(Picture, SecondPictureGroupIsNeverMadeAndTheTableStays)
{
	PictureFiles files({{0, solidPng(8, 8, 0xFFFFFFFFu)}});
	Resource *table = GetPictureTable();
	Pic(0);
	EXPECT_EQ(GetPictureTable(), table);
	UnloadAllPictures();
	EXPECT_EQ(GetPictureTable(), table);
	EXPECT_TRUE(alive(Pic(0))) << "a picture loads again after the unload";
}

TEST(Picture, LevelsBecomeKitValues)
{
	const double nan = std::numeric_limits<double>::quiet_NaN();
	struct {
		double level;
		int value;
	} cases[] = {{0.5, 128}, {1.0 / 255, 1}, {0.001, 0}, {1.7, 255}, {-3, 0},
	             {0.0, 0},   {1.0, 255},     {nan, 255}, {0.998, 254}, {-INFINITY, 0}};
	for (auto &c : cases) {
		SCOPED_TRACE(c.level);
		SetBlend(KIT_BLEND_ALPHA, c.level);
		int mode, param;
		GetDrawBlendMode(&mode, &param);
		EXPECT_EQ(mode, KIT_BLEND_ALPHA);
		EXPECT_EQ(param, c.value);
		SetBright(c.level, 0.0, 1.0);
		int r, g, b;
		GetDrawBright(&r, &g, &b);
		EXPECT_EQ(r, c.value);
		EXPECT_EQ(g, 0);
		EXPECT_EQ(b, 255);
	}
	ResetBlend();
	ResetBright();
	int mode, param, r, g, b;
	GetDrawBlendMode(&mode, &param);
	GetDrawBright(&r, &g, &b);
	EXPECT_EQ(mode, KIT_BLEND_NONE);
	EXPECT_EQ(r + g + b, 3 * 255);
	// A blend mode the kit does not know.
	EXPECT_FATAL(SetBlend(7, 0.5), "Picture", "SetBlend");
}

// A whole picture the kit cannot draw costs that layer of one frame: the
// game goes on and the refusal is counted. A stretched draw is still fatal.
TEST(Picture, DrawingFailures)
{
	PictureFiles files({{0, solidPng(8, 8, 0xFFFFFFFFu)}});
	// Before the kit runs there is no screen to draw on.
	int before = DrawPicFailures();
	DrawPic(0);
	DrawPic(0);
	EXPECT_EQ(DrawPicFailures(), before + 2);
	EXPECT_FATAL(DrawPicRect(0, 0, 10, 10, 12345), "Picture", "DrawPicRect");
	struct {
		int x, y, w, h;
	} outOfRange[] = {
	    {1050000001, 0, 1, 1},  {0, 1050000001, 1, 1},     {-2100000001, 0, 1, 1},
	    {0, -2100000001, 1, 1}, {1050000000, 0, 2147483647, 1}, {0, -2100000000, 1, -2100000000},
	};
	for (auto &c : outOfRange) {
		SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
		EXPECT_FATAL(DrawPicRect(c.x, c.y, c.w, c.h, Pic(0)), "Picture", "DrawPicRect");
	}
}
