// The kit's key-input line, driven by script lines in headless runs: the
// byte limit that never splits a double-byte character, Backspace, Enter,
// Escape with and without cancelling, a closed window, and what it shows.
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kitTest.h"
#include "support/TestSupport.h"

namespace {

// What KeyInputString returned, and what the caller's buffer held afterwards.
struct InputResult {
	int result;
	std::string buffer;
};

// The script is loaded before DxLib_Init, so its lines drive this run alone, and DxLib_End closes
// the run so the next case starts fresh. The buffer starts as "before", so a case that returns
// without writing shows it untouched.
InputResult runInput(const std::string &script, int maxBytes = 10, int cancelValid = TRUE)
{
	kitScriptLines(script.c_str());
	EXPECT_EQ(DxLib_Init(), 0);
	char buffer[64];
	strcpy(buffer, "before");
	InputResult r;
	r.result = KeyInputString(75, 100, maxBytes, buffer, cancelValid);
	r.buffer = buffer;
	DxLib_End();
	return r;
}

} // namespace

TEST(KeyInputString, TypesWithinTheByteLimitAndReturnsAsTheKeysSay)
{
	struct {
		const char *name;
		const char *script;
		int cancelValid;
		int result;
		const char *buffer;
	} cases[] = {
		{"typed and entered", "2 text Taro\n", TRUE, 1, "Taro"},
		{"eleven half-width stop at ten", "2 text ABCDEFGHIJK\n", TRUE, 1, "ABCDEFGHIJ"},
		{"five full-width fill the limit", "2 text \xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\n", TRUE, 1,
		 "\202\240\202\242\202\244\202\246\202\250" /* あいうえお */},
		{"a double-byte character is never split", "2 text A\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\n", TRUE, 1,
		 "A\202\240\202\242\202\244\202\246" /* Aあいうえ */},
		{"Enter on nothing gives an empty line", "2 key down return\n", TRUE, 1, ""},
		{"Backspace removes a whole character", "2 type AB\xE3\x81\x82\n3 key down backspace\n4 key up backspace\n5 key down backspace\n6 key down return\n", TRUE, 1, "A"},
		{"Escape cancels and leaves the buffer", "2 type AB\n3 key down escape\n", TRUE, 2, "before"},
		{"Escape does nothing when cancelling is not allowed", "2 key down escape\n3 text ok\n", FALSE, 1, "ok"},
		{"a closed window", "2 type AB\n5 close\n", TRUE, -1, "before"},
		{"the end of the script closes the window", "2 type AB\n", TRUE, -1, "before"},
		{"keys pressed before the line opened do not act", "0 key down return\n0 key down escape\n3 text late\n", TRUE, 1, "late"},
	};
	// Each case runs in its own run with a limit of ten bytes. The expected buffers hold two bytes
	// for each full-width character, so five fill the ten. After "A" plus four, a fifth would need
	// eleven, so it is dropped whole. Returns are 1 on Enter, 2 on a cancelling Escape, and -1 on
	// a closed window.
	for (auto &c : cases) {
		SCOPED_TRACE(c.name);
		InputResult r = runInput(c.script, 10, c.cancelValid);
		EXPECT_EQ(r.result, c.result);
		EXPECT_EQ(r.buffer, c.buffer);
	}
}

// Both text lines are due at frame 1, and the flip passes that frame before any input opens. Each
// call then takes the next waiting line in order, and the close at frame 50 ends the script.
TEST(KeyInputString, ATextLineWaitsForTheNextInput)
{
	kitScriptLines("1 text first\n1 text second\n50 close\n");
	ASSERT_EQ(DxLib_Init(), 0);
	ScreenFlip(); // frame 1: both lines come before any input is open
	char buffer[16];
	EXPECT_EQ(KeyInputString(0, 0, 10, buffer, TRUE), 1);
	EXPECT_STREQ(buffer, "first");
	EXPECT_EQ(KeyInputString(0, 0, 10, buffer, TRUE), 1);
	EXPECT_STREQ(buffer, "second");
}

TEST(KeyInputString, DrawsTheLineOverTheScreenItWasGiven)
{
	kitScriptLines("3 text WWW\n50 close\n");
	ASSERT_EQ(DxLib_Init(), 0);
	// Fills the whole 320 by 240 screen with a colour that reads back as 0x800000 once the top
	// byte is masked off, so any other colour comes from the input line.
	DrawBox(0, 0, 320, 240, GetColor(128, 0, 0), TRUE);
	SetFontSize(36);
	char buffer[16];
	ASSERT_EQ(KeyInputString(75, 100, 10, buffer, TRUE), 1);
	std::vector<unsigned int> px(320 * 240);
	// The capture holds the last frame the input drew. The corners must still be dark red, and
	// more than 50 white pixels must lie in the box from the line's position at 75,100.
	ASSERT_EQ(kitCaptureFrame(px.data()), 0); // the last frame of the input
	auto at = [&](int x, int y) { return px[y * 320 + x] & 0xFFFFFF; };
	EXPECT_EQ(at(5, 5), 0x800000u);
	EXPECT_EQ(at(300, 230), 0x800000u);
	int white = 0;
	for (int y = 100; y < 140; y++)
		for (int x = 75; x < 180; x++)
			white += at(x, y) == 0xFFFFFFu;
	EXPECT_GT(white, 50) << "the typed text in the normal colour";

	// The screen under the line is given back as it was.
	ScreenFlip();
	ASSERT_EQ(kitCaptureFrame(px.data()), 0);
	// A point inside the box where the text stood must be dark red again once the next frame is
	// flipped.
	EXPECT_EQ(at(80, 120), 0x800000u);
}
