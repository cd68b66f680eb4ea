// The kit's graphics without a screen: decoding image bytes, derived
// graphics, deletion order and dead handles, and the drawing state's ranges.
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kitTest.h"
#include "support/TestSupport.h"
#include "support/TinyPng.h"

namespace {

// A 24-bit BMP of one colour (rows bottom-up, padded to 4 bytes).
std::string solidBmp(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
	int rowBytes = (width * 3 + 3) & ~3;
	int dataBytes = rowBytes * height;
	std::string out(54 + dataBytes, '\0');
	auto put = [&](int at, unsigned int v, int n) {
		for (int i = 0; i < n; i++)
			out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
	};
	out[0] = 'B';
	out[1] = 'M';
	put(2, 54 + dataBytes, 4);
	put(10, 54, 4);
	put(14, 40, 4);
	put(18, width, 4);
	put(22, height, 4);
	put(26, 1, 2);
	put(28, 24, 2);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++) {
			int at = 54 + y * rowBytes + x * 3;
			out[at] = static_cast<char>(b);
			out[at + 1] = static_cast<char>(g);
			out[at + 2] = static_cast<char>(r);
		}
	return out;
}

int load(const std::string &bytes)
{
	return CreateGraphFromMem(bytes.data(), static_cast<int>(bytes.size()), nullptr, 0, TRUE, FALSE);
}

void expectSize(int handle, int width, int height)
{
	int w = -1, h = -1;
	ASSERT_EQ(GetGraphSize(handle, &w, &h), 0);
	EXPECT_EQ(w, width);
	EXPECT_EQ(h, height);
}

} // namespace

TEST(KitGraph, DecodesImageFilesOfEachFormatAtTheirOwnSize)
{
	std::string jpeg = readFileBytes(HURLBAT_SOURCE_DIR "/tests/data/blue_4x3.jpg");
	struct {
		const char *name;
		std::string bytes;
		int width, height;
	} cases[] = {
	    {"png", solidPng(7, 5, 0x80FF0000u), 7, 5},
	    {"bmp", solidBmp(3, 9, 1, 2, 3), 3, 9},
	    {"jpeg", jpeg, 4, 3},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.name);
		if (kOnWindows && std::string(c.name) == "bmp")
			continue; // the Windows build decodes what the game's pictures use: PNG and JPEG
		int handle = load(c.bytes);
		ASSERT_GT(handle, 0);
		expectSize(handle, c.width, c.height);
		EXPECT_EQ(DeleteGraph(handle, FALSE), 0);
	}
}

TEST(KitGraph, RefusesBytesThatAreNoImage)
{
	std::string png = solidPng(4, 4, 0xFFFFFFFFu);
	std::string cases[] = {"", "hello, world", png.substr(0, 20), std::string(64, '\0')};
	for (auto &bytes : cases)
		EXPECT_EQ(load(bytes), -1) << bytes.size() << " bytes";
	EXPECT_EQ(CreateGraphFromMem(nullptr, 10, nullptr, 0, TRUE, FALSE), -1);
	EXPECT_EQ(CreateGraphFromMem(png.data(), -1, nullptr, 0, TRUE, FALSE), -1);
}

TEST(KitGraph, DerivedGraphicFailsOutsideItsSourceAndIsTrimmedAtTheEdges)
{
	int src = load(solidPng(10, 8, 0xFF00FF00u));
	ASSERT_GT(src, 0);
	struct {
		int x, y, w, h;
		int wantW, wantH; // 0: the kit refuses
	} cases[] = {
	    {0, 0, 10, 8, 10, 8},  {2, 3, 4, 4, 4, 4},   {9, 7, 1, 1, 1, 1},   {6, 5, 30, 30, 4, 3},
	    {-1, 0, 2, 2, 0, 0},   {0, -1, 2, 2, 0, 0},  {10, 0, 1, 1, 0, 0},  {0, 8, 1, 1, 0, 0},
	    {0, 0, 0, 3, 0, 0},    {0, 0, 3, -1, 0, 0},  {3, 3, 2147483647, 2147483647, 7, 5},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
		int d = DerivationGraph(c.x, c.y, c.w, c.h, src);
		if (c.wantW == 0) {
			EXPECT_EQ(d, -1);
			continue;
		}
		ASSERT_GT(d, 0);
		expectSize(d, c.wantW, c.wantH);
		EXPECT_EQ(DeleteGraph(d, FALSE), 0);
	}
	// A derived graphic of a derived graphic is bounded by the inner one.
	int inner = DerivationGraph(2, 2, 4, 4, src);
	int outer = DerivationGraph(1, 1, 10, 10, inner);
	expectSize(outer, 3, 3);
	EXPECT_EQ(DerivationGraph(4, 0, 1, 1, inner), -1);
}

TEST(KitGraph, SourceOutlivesItsDerivedGraphicsAndDeadHandlesFail)
{
	int src = load(solidPng(4, 4, 0xFFFFFFFFu));
	int d = DerivationGraph(1, 1, 2, 2, src);
	ASSERT_GT(src, 0);
	ASSERT_GT(d, 0);
	EXPECT_EQ(DeleteGraph(src, FALSE), -1) << "a source with a live derived graphic";
	expectSize(src, 4, 4); // still there
	EXPECT_EQ(DeleteGraph(d, FALSE), 0);
	EXPECT_EQ(DeleteGraph(src, FALSE), 0);

	// Dead and unknown handles fail in every call, also once the slot has
	// been given to a new graphic.
	int fresh = load(solidPng(2, 2, 0xFFFFFFFFu));
	ASSERT_GT(fresh, 0);
	for (int dead : {src, d, 0, -1, 12345, fresh + 1}) {
		SCOPED_TRACE(dead);
		EXPECT_EQ(DeleteGraph(dead, FALSE), -1);
		EXPECT_EQ(GetGraphSize(dead, nullptr, nullptr), -1);
		EXPECT_EQ(DerivationGraph(0, 0, 1, 1, dead), -1);
		EXPECT_EQ(DrawGraph(0, 0, dead, TRUE), -1);
		EXPECT_EQ(DrawModiGraph(0, 0, 1, 0, 1, 1, 0, 1, dead, TRUE), -1);
	}
	expectSize(fresh, 2, 2);
}

TEST(KitGraph, ASlotsHandlesStayPositiveAndDistinctThroughItsGenerations)
{
	// One slot used over and over: every handle it gives is positive (-1
	// stays the failure) and none is the one before, also where the
	// generation count wraps, and the handle just deleted stays dead.
	const std::string png = solidPng(1, 1, 0xFFFFFFFFu);
	int previous = load(png);
	ASSERT_GT(previous, 0);
	for (int i = 0; i < 2100; i++) {
		ASSERT_EQ(DeleteGraph(previous, FALSE), 0);
		int next = load(png);
		ASSERT_GT(next, 0) << "use " << i;
		ASSERT_NE(next, previous) << "use " << i;
		ASSERT_EQ(GetGraphSize(previous, nullptr, nullptr), -1) << "use " << i;
		previous = next;
	}
	EXPECT_EQ(DeleteGraph(previous, FALSE), 0);
}

TEST(KitGraph, DrawingStateTakesOnlyItsRanges)
{
	EXPECT_EQ(SetDrawBlendMode(KIT_BLEND_ALPHA, 128), 0);
	EXPECT_EQ(SetDrawBright(0, 10, 255), 0);
	int mode, param, r, g, b;
	GetDrawBlendMode(&mode, &param);
	GetDrawBright(&r, &g, &b);
	EXPECT_EQ(mode, KIT_BLEND_ALPHA);
	EXPECT_EQ(param, 128);
	EXPECT_EQ(r * 1000000 + g * 1000 + b, 10255);

	EXPECT_EQ(SetDrawBlendMode(2, 0), -1);
	EXPECT_EQ(SetDrawBlendMode(KIT_BLEND_ALPHA, 256), -1);
	EXPECT_EQ(SetDrawBlendMode(KIT_BLEND_NONE, -1), -1);
	EXPECT_EQ(SetDrawBright(256, 0, 0), -1);
	EXPECT_EQ(SetDrawBright(0, 0, -1), -1);
	// A refused call leaves the state as it was.
	GetDrawBlendMode(&mode, &param);
	GetDrawBright(&r, &g, &b);
	EXPECT_EQ(param, 128);
	EXPECT_EQ(r * 1000000 + g * 1000 + b, 10255);
}
