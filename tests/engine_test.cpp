// The frame engine over the real kit in headless scripted runs: button
// counters, the zoom, debug and Escape keys, the escape guard, an inactive
// window, and the frame engine's own fatal checks.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Main.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "save/SaveData.h"
#include "support/TestSupport.h"

namespace {

void start(const std::string &script)
{
	SetDefaultSaveData();
	kitScriptLines(script.c_str());
	ASSERT_EQ(DxLib_Init(), 0);
}

// Ends `frames` frames and gives value() after each.
std::vector<int> run(int frames, const std::function<int()> &value)
{
	std::vector<int> seen;
	for (int i = 0; i < frames; i++) {
		EndFrame();
		seen.push_back(value());
	}
	return seen;
}

// For runs that end the program: report the frame count at exit, and keep
// the save file out of the build folder.
void reportFramesAtExit(TempDir &dir)
{
	if (chdir(dir.path().c_str()) != 0)
		abort();
	atexit([] { fprintf(stderr, "frames at exit: %d\n", frameCount); });
}

} // namespace

TEST(EndFrame, ButtonCountersFollowPressesAndReleases)
{
	struct {
		const char *name;
		const char *script;
		int *counter;
		std::vector<int> expected;
	} cases[] = {
		{"held three frames", "1 press left\n4 release left\n", &mouseLeft, {1, 2, 3, 0, -1, -2}},
		{"press and release inside one frame", "2 press left\n2 release left\n", &mouseLeft, {-2, 1, 0, -1, -2, -3}},
		{"right click", "3 click right 7 8\n", &mouseRight, {-2, -3, 1, 0, -1, -2}},
		{"release and press again while held", "1 press left\n3 release left\n3 press left\n", &mouseLeft, {1, 2, 0, 1, 2, 3}},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.name);
		ResetInput();
		start(std::string(c.script) + "50 close\n");
		EXPECT_EQ(run(6, [&] { return *c.counter; }), c.expected);
		DxLib_End();
	}
}

TEST(EndFrame, AClickCountsWhereTheButtonWasLetGo)
{
	start("1 mouse 10 20\n1 press left\n3 mouse 200 150\n3 release left\n50 close\n");
	run(2, [] { return 0; });
	EndFrame();
	EXPECT_EQ(mouseLeft, 0);
	EXPECT_EQ(mouseX, 200);
	EXPECT_EQ(mouseY, 150);
}

TEST(EndFrame, ResetInputMakesAHeldButtonAFreshPress)
{
	start("1 press left\n5 release left\n50 close\n");
	run(2, [] { return 0; });
	EXPECT_EQ(mouseLeft, 2);
	ResetInput();
	EXPECT_EQ(run(4, [] { return mouseLeft; }), (std::vector<int>{1, 2, 0, -1}));
}

TEST(EndFrame, ZoomKeysStepWithinTheLimitsAndReachTheWindow)
{
	struct {
		const char *name;
		double zoom;
		const char *keys;
		double expected;
	} cases[] = {
		{"page down", 2.5, "1 key down pagedown\n", 2.0},
		{"page up at the top", 10.0, "1 key down pageup\n", 10.0},
		{"page down at the bottom", 1.0, "1 key down pagedown\n", 1.0},
		{"both at once", 2.0, "1 key down pageup\n1 key down pagedown\n", 2.0},
		{"home with page up", 4.0, "1 key down home\n1 key down pageup\n", 1.0},
		{"page up held for frames acts once", 1.0, "1 key down pageup\n", 1.5},
		{"pressed twice", 1.0, "1 key down pageup\n2 key up pageup\n3 key down pageup\n", 2.0},
		// Quick taps: each press acts once, whatever the key's state at the sample.
		{"tapped between two frames", 1.0, "2 key tap pageup\n", 1.5},
		{"held, then let go, pressed and let go in one frame", 1.0,
		 "1 key down pageup\n3 key up pageup\n3 key down pageup\n3 key up pageup\n", 2.0},
		{"held, then let go and pressed again in one frame", 3.0,
		 "1 key down pagedown\n3 key up pagedown\n3 key down pagedown\n", 2.0},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.name);
		for (int &k : keyPressFrames)
			k = 0;
		start(std::string(c.keys) + "50 close\n");
		SaveData.windowZoom = c.zoom;
		SetWindowSizeExtendRate(c.zoom, -1.0);
		run(4, [] { return 0; });
		EXPECT_EQ(SaveData.windowZoom, c.expected);
		double rate;
		int resizable;
		kitWindowSettings(&rate, &resizable);
		EXPECT_EQ(rate, c.expected) << "the window follows the zoom";
		EXPECT_EQ(resizable, c.expected == 1.0);
		DxLib_End();
	}
}

TEST(EndFrame, DebugKeyTogglesOncePerPress)
{
	start("1 key down d\n5 key up d\n7 key down d\n7 key up d\n50 close\n");
	EXPECT_EQ(run(8, [] { return debugMode; }), (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0}));
}

TEST(EndFrame, AnInactiveWindowIgnoresKeysButNotClicks)
{
	start("1 focus off\n1 key down d\n1 press left\n2 release left\n3 focus on\n50 close\n");
	EndFrame();
	EXPECT_EQ(windowActive, 0);
	EXPECT_EQ(keyPressFrames[KIT_KEY_D], 0);
	EXPECT_EQ(mouseLeft, 1);
	EndFrame();
	EXPECT_EQ(mouseLeft, 0) << "the click is seen";
	EXPECT_EQ(debugMode, 0);
	EndFrame();
	EXPECT_EQ(windowActive, 1);
	EXPECT_EQ(keyPressFrames[KIT_KEY_D], 1);
	EXPECT_EQ(debugMode, 1);
}

TEST(EndFrame, EscapeEndsTheProgramUnlessTheGuardHoldsIt)
{
	TempDir dir;
	// Plain Escape: the frame of the press ends the run, before it is counted.
	EXPECT_EXIT(
		{
			reportFramesAtExit(dir);
			start("5 key down escape\n50 close\n");
			for (;;)
				EndFrame();
		},
		::testing::ExitedWithCode(0), stderrHas("frames at exit: 4\n"));
	// A quick tap, pressed and let go inside one frame, whether it comes
	// right after the flip or with the window's messages after the frame's
	// own Escape check: it ends the run once the frame engine has seen it.
	struct {
		const char *script, *frames;
	} taps[] = {
		{"5 key down escape\n5 key up escape\n50 close\n", "frames at exit: 4\n"},
		{"5 key tap escape\n50 close\n", "frames at exit: 5\n"},
	};
	for (auto &tap : taps) {
		SCOPED_TRACE(tap.script);
		EXPECT_EXIT(
			{
				reportFramesAtExit(dir);
				start(tap.script);
				for (;;)
					EndFrame();
			},
			::testing::ExitedWithCode(0), stderrHas(tap.frames));
	}
	// Guard of 30 and Escape held: the guard runs down, then Escape ends it.
	EXPECT_EXIT(
		{
			reportFramesAtExit(dir);
			start("1 key down escape\n100 close\n");
			escapeGuard = 30;
			for (;;)
				EndFrame();
		},
		::testing::ExitedWithCode(0), stderrHas("frames at exit: 30\n"));
	// Guard of 30 and one short press: nothing until the window closes.
	EXPECT_EXIT(
		{
			reportFramesAtExit(dir);
			start("1 key down escape\n2 key up escape\n40 close\n");
			escapeGuard = 30;
			for (;;)
				EndFrame();
		},
		::testing::ExitedWithCode(0), stderrHas("frames at exit: 39\n"));
}

TEST(EndFrame, FrameCountPastTheLimitIsFatal)
{
	EXPECT_EXIT(
		{
			start("10 close\n");
			kitReady = 1;
			frameCount = 2100000000 - 1;
			EndFrame();
			fprintf(stderr, "counted %d\n", frameCount);
			EndFrame();
		},
		::testing::ExitedWithCode(1), stderrHas("counted 2100000000\n(.|\n)*error2: Engine \\([0-9]+\\) EndFrame"));
}

TEST(KeyFrame, AKeyboardThatCannotBeReadIsFatal)
{
	EXPECT_FATAL(
		{
			start("1 fail keyboard\n10 close\n");
			EndFrame();
		},
		"Keyboard", "KeyFrame");
}
