// The player's comforts, driven headless through scripted input: full
// screen and the window's fit to the display (through the kit's log of
// window calls), the volume and mute keys (through the headless audio),
// keys and a controller for the buttons and panels, the pause while the
// window is hidden, and a recorded session played again.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/Music.h"
#include "audio/SoundEffect.h"
#include "audio/Volume.h"
#include "core/Bindings.h"
#include "core/Engine.h"
#include "core/Main.h"
#include "kit/kit.h"
#include "kit/kitSoundTest.h"
#include "kit/kitTest.h"
#include "match/Records.h"
#include "match/_PlayBall.h"
#include "resource/Resource.h"
#include "save/SaveData.h"
#include "save/SaveFile.h"
#include "scenes/_Home.h"
#include "support/SoundFixture.h"
#include "support/TestSupport.h"

namespace {

constexpr int kPassed = 42;

// Starts the kit headless in dir (the game's packed art and sound linked
// in) with script lines; a late last line keeps the window open.
void startKit(const TempDir &dir, const std::string &script)
{
	if (!std::filesystem::exists(dir.file("Hurlbat.grp")))
		linkGameClusters(dir);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	SetDefaultSaveData();
	std::string lines = script + "5000 mouse 0 0\n";
	kitScriptLines(lines.c_str());
	ASSERT_EQ(DxLib_Init(), 0);
	kitReady = 1;
	ResetFont();
}

// Ends frames until the game's frame counter reads `frame`.
void runTo(int frame)
{
	while (frameCount < frame)
		EndFrame();
}

// Runs the game in dir, which may have run it before.
GameRun runIn(const TempDir &dir, const std::string &script, const std::string &env = "",
              const std::string &args = "")
{
	for (const char *name : {"Hurlbat.grp", "Hurlbat.se", "Hurlbat.mus"})
		std::filesystem::remove(dir.file(name));
	GameRun run = runGame(dir, script, env, args);
	EXPECT_EQ(chdir(dir.path().c_str()), 0);
	return run;
}

bool logHas(const std::string &line) { return std::string(kitWindowLog()).find(line + "\n") != std::string::npos; }

std::string keyPress(int frame, const char *key)
{
	return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " + key + "\n";
}

} // namespace

TEST(Comfort, FullScreenSwitchesOnF11AndAltEnterAndIsSaved)
{
	TempDir dir;
	startKit(dir, keyPress(10, "f11") + "20 key down alt\n" + keyPress(21, "return") + "23 key up alt\n" +
	                  keyPress(30, "return"));
	keyScreen = KEYS_TITLE;
	kitTraceCalls(1);
	runTo(12);
	EXPECT_EQ(SaveData.fullScreen, 1);
	EXPECT_TRUE(logHas("full screen on"));
	runTo(25);
	EXPECT_EQ(SaveData.fullScreen, 0);
	EXPECT_TRUE(logHas("full screen off"));
	EXPECT_TRUE(logHas("window 320x240")) << "the window takes its zoom again";
	std::string calls = kitTracedCalls();
	size_t on = calls.find("ChangeWindowMode(0)\n"), off = calls.find("ChangeWindowMode(1)\n");
	ASSERT_NE(on, std::string::npos) << calls;
	ASSERT_NE(off, std::string::npos) << calls;
	EXPECT_LT(on, off);
	EXPECT_NE(calls.find("SetWindowSizeExtendRate(1, -1)", off), std::string::npos);
	int x, y;
	GetMousePoint(&x, &y);
	EXPECT_EQ(x, 0) << "Alt+Enter did not also press the title's start";
	runTo(32);
	EXPECT_EQ(SaveData.fullScreen, 0) << "Enter alone is the title's start, not full screen";
	EXPECT_EQ(mouseLeft, 0);
	EXPECT_EQ(mouseX, 160);
	EXPECT_EQ(mouseY, 162);

	// The next start reads it from the save.
	GameRun run = runIn(dir, keyPress(10, "f11") + "20 key down escape\n");
	ASSERT_EQ(run.code, 0) << run.err;
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	EXPECT_EQ(SaveData.fullScreen, 1);
}

TEST(Comfort, FirstStartFitsTheWindowToThreeQuartersOfTheDisplay)
{
	struct Case {
		const char *display; // script line, or "" for no display
		bool saved;          // a save with zoom 2.5 is there first
		double zoom;
	};
	const std::vector<Case> cases = {
		{"0 display 1920 1080\n", false, 3.0}, {"0 display 1024 768\n", false, 2.0},
		{"0 display 3840 2160\n", false, 6.0}, {"0 display 640 480\n", false, 1.0},
		{"", false, 1.0},                      {"0 display 1920 1080\n", true, 2.5},
	};
	for (const Case &c : cases) {
		TempDir dir;
		if (c.saved) {
			GameRun first = runIn(dir, keyPress(10, "pageup") + keyPress(20, "pageup") + keyPress(30, "pageup") +
			                                 "40 key down escape\n");
			ASSERT_EQ(first.code, 0) << first.err;
		}
		GameRun run = runIn(dir, std::string(c.display) + "50 key down escape\n");
		ASSERT_EQ(run.code, 0) << run.err;
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		LoadSaveData();
		EXPECT_EQ(SaveData.windowZoom, c.zoom) << c.display << (c.saved ? " with a save" : "");
		ASSERT_EQ(chdir("/"), 0);
	}
}

TEST(Comfort, ZoomKeysStopAtTheLargestWindowTheDisplayHolds)
{
	TempDir dir;
	startKit(dir, "0 display 1024 768\n" + keyPress(10, "pageup") + keyPress(20, "pageup") + keyPress(30, "pagedown") +
	                  keyPress(40, "pagedown") + keyPress(50, "pageup"));
	SaveData.windowZoom = 2.5;
	kitTraceCalls(1);
	runTo(12);
	EXPECT_EQ(SaveData.windowZoom, 3.0);
	runTo(22);
	EXPECT_EQ(SaveData.windowZoom, 3.0) << "3.5 (1120x840) is larger than 1024x768";
	EXPECT_TRUE(logHas("window 960x720"));
	EXPECT_FALSE(logHas("window 1120x840"));
	EXPECT_EQ(std::string(kitTracedCalls()).find("SetWindowSizeExtendRate(3.5"), std::string::npos);
	runTo(32);
	EXPECT_EQ(SaveData.windowZoom, 2.5);
	SaveData.windowZoom = 6.0; // saved on a larger display
	runTo(42);
	EXPECT_EQ(SaveData.windowZoom, 3.0) << "5.5 does not fit either";
	runTo(52);
	EXPECT_EQ(SaveData.windowZoom, 3.0);
}

TEST(Comfort, VolumeStepsStayOnTenthsWithinTheSavedRange)
{
	struct Case {
		double from;
		int steps;
		double to;
	};
	const std::vector<Case> cases = {
		{1.0, 1, 1.1}, {1.0, -1, 0.9}, {1.95, 1, 2.0}, {2.0, 1, 2.0}, {0.0, -1, 0.0}, {0.05, -1, 0.0}, {1.04, 1, 1.1},
	};
	SetDefaultSaveData();
	for (const Case &c : cases) {
		SaveData.musicVolume = c.from;
		StepMusicVolume(c.steps);
		EXPECT_DOUBLE_EQ(SaveData.musicVolume, c.to) << c.from << " " << c.steps;
		SaveData.seVolume = c.from;
		StepEffectVolume(c.steps);
		EXPECT_DOUBLE_EQ(SaveData.seVolume, c.to) << c.from << " " << c.steps;
	}
	SaveData.musicVolume = 0.0;
	for (int i = 0; i < 20; i++)
		StepMusicVolume(1);
	EXPECT_EQ(SaveData.musicVolume, 2.0) << "twenty steps land exactly on the top";
}

TEST(Comfort, VolumeKeysAndMuteActAtOnceOnWhatIsPlaying)
{
	TempDir dir;
	setenv("HURLBAT_AUDIO_CAPTURE", dir.file("out.wav").c_str(), 1);
	startKit(dir, keyPress(100, "f6") + keyPress(102, "f6") + keyPress(104, "f6") + keyPress(110, "f7") +
	                  keyPress(120, "f9") + keyPress(160, "f9"));
	SEPlay(0);
	MusicPlay(1, 1);
	runTo(90);
	int music = GetHandle(musicTable, 1);
	ASSERT_EQ(IsMusicPlayNow(), 1);
	EXPECT_EQ(kitSoundVolume(music), 128);
	runTo(106);
	EXPECT_DOUBLE_EQ(SaveData.musicVolume, 1.3);
	EXPECT_EQ(kitSoundVolume(music), 166) << "0.5 x 1.3 of full, at once";
	runTo(112);
	EXPECT_DOUBLE_EQ(SaveData.seVolume, 0.9);
	EXPECT_EQ(kitSoundVolume(seCopies[0][kSECopies - 1]), 115) << "every copy of a loaded effect";
	runTo(122);
	EXPECT_EQ(soundMuted, 1);
	EXPECT_EQ(kitSoundVolume(music), 0);
	EXPECT_DOUBLE_EQ(SaveData.musicVolume, 1.3) << "mute keeps the level";
	runTo(162);
	EXPECT_EQ(kitSoundVolume(music), 166) << "and restores it";
	EXPECT_TRUE(logHas("levels 1.3 0.9 muted"));
	runTo(185);
	DxLib_End();
	kitReady = 0;

	// What was heard: sound before the mute, silence while muted, sound after.
	std::vector<int16_t> s;
	ASSERT_TRUE(readCapture(dir.file("out.wav"), s));
	const size_t perFrame = static_cast<size_t>(kitSoundMixRate() / 60);
	auto loudest = [&](int fromFrame, int toFrame) {
		int top = 0;
		for (size_t i = 2 * perFrame * fromFrame; i < 2 * perFrame * toFrame && i < s.size(); i++)
			top = std::max(top, std::abs(static_cast<int>(s[i])));
		return top;
	};
	EXPECT_GT(loudest(110, 120), 0);
	EXPECT_EQ(loudest(124, 160), 0);
	EXPECT_GT(loudest(164, 180), 0);
}

TEST(Comfort, LevelIndicatorShowsOverTheFrameForASecondAndAHalf)
{
	TempDir dir;
	startKit(dir, keyPress(10, "f5"));
	std::vector<unsigned int> pixels(320 * 240);
	std::vector<int> shown;
	for (int f = 1; f <= 110; f++) {
		runTo(f);
		ASSERT_EQ(kitCaptureFrame(pixels.data()), 0);
		int lit = 0;
		for (unsigned int p : pixels)
			lit += (p & 0xFFFFFF) != 0;
		if (lit > 0)
			shown.push_back(f);
	}
	ASSERT_FALSE(shown.empty());
	EXPECT_EQ(shown.front(), 11);
	EXPECT_EQ(shown.back(), 100) << "90 frames";
	EXPECT_EQ(static_cast<int>(shown.size()), 90);
}

TEST(Comfort, NumberKeysAndTheKeypadChooseThePanels)
{
	TempDir dir;
	const char *keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "numpad7", "numpad8", "numpad9",
	                      "numpad4", "numpad5", "numpad6", "numpad1", "numpad2", "numpad3"};
	std::string script;
	int frame = 10;
	for (const char *k : keys) {
		script += keyPress(frame, k);
		frame += 6;
	}
	script += "200 click left 271 160\n";
	startKit(dir, script);
	keyScreen = KEYS_MATCH;
	ResetInput();
	std::vector<int> panels, frames;
	while (frameCount < 210) {
		EndFrame();
		if (int p = GetInputPanel()) {
			panels.push_back(p);
			frames.push_back(frameCount);
		}
	}
	EXPECT_EQ(panels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5}));
	ASSERT_EQ(frames.size(), 19u);
	EXPECT_EQ(frames[0], 12) << "a key's click comes two frames after it, as press and release";
	EXPECT_EQ(frames[18], 201) << "the mouse still clicks";
}

TEST(Comfort, KeysPressTheButtonsOfTheTitleNameEntryAndRecords)
{
	TempDir dir;
	// Title: R opens the records; Delete clears; Enter goes back; the
	// closed window then saves.
	EXPECT_EXIT(
		{
			startKit(dir, keyPress(70, "r") + keyPress(200, "delete") + keyPress(260, "return") + "400 close\n");
			SaveData.games = 3;
			TitleScreen();
		},
		::testing::ExitedWithCode(0), stderrHas(""));
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	EXPECT_EQ(SaveData.games, 0);

	// Name entry: Space opens the line; what is typed there (Enter closing
	// it, a D) is the line's alone; a later Enter is OK.
	EXPECT_EXIT(
		{
			startKit(dir, keyPress(70, "space") + "80 type abd\n" + keyPress(82, "d") + "84 key down return\n"
			              "95 key up return\n" + keyPress(200, "return"));
			InputName();
			exit(strcmp(SaveData.playerName, "abd") == 0 && debugMode == 0 && frameCount > 200 ? kPassed : 1);
		},
		::testing::ExitedWithCode(kPassed), stderrHas(""));
}

// The how-to-play card opens on H and F1 and leaves on any key but
// Escape; the keys that act on every screen keep acting there instead.
TEST(Comfort, TheHowToPlayCardsKeys)
{
	struct Case {
		std::vector<int> keys; // pressed in this frame
		bool opens, leaves;
	};
	const std::vector<Case> cases = {
		{{KIT_KEY_H}, true, true},
		{{KIT_KEY_F1}, true, true},
		{{KIT_KEY_LALT, KIT_KEY_H}, false, true},
		{{KIT_KEY_R}, false, true},
		{{KIT_KEY_RETURN}, false, true},
		{{KIT_KEY_SPACE}, false, true},
		{{KIT_KEY_5}, false, true},
		{{KIT_KEY_ESCAPE}, false, false},
		{{KIT_KEY_LALT, KIT_KEY_RETURN}, false, false}, // full screen
		{{KIT_KEY_F11}, false, false},
		{{KIT_KEY_F5}, false, false},
		{{KIT_KEY_F9}, false, false},
		{{KIT_KEY_PGUP}, false, false},
		{{KIT_KEY_HOME}, false, false},
		{{KIT_KEY_D}, false, false},
		{{KIT_KEY_LSHIFT}, false, false},
		{{KIT_KEY_RCONTROL}, false, false},
		{{}, false, false},
	};
	for (const Case &c : cases) {
		memset(keyPressFrames, 0, sizeof keyPressFrames);
		std::string pressed = "keys";
		for (int key : c.keys) {
			keyPressFrames[key] = 1;
			pressed += " " + std::to_string(key);
		}
		EXPECT_EQ(HowToPlayKeyPressed(), c.opens) << pressed;
		EXPECT_EQ(LeaveKeyPressed(), c.leaves) << pressed;
	}
	// Held from an earlier frame, a key does neither.
	memset(keyPressFrames, 0, sizeof keyPressFrames);
	keyPressFrames[KIT_KEY_H] = 2;
	EXPECT_FALSE(HowToPlayKeyPressed());
	EXPECT_FALSE(LeaveKeyPressed());
}

TEST(Comfort, ControllerSteersTheCursorClicksAndQuitsOnlyOnASecondStart)
{
	TempDir dir;
	// Right at full tilt for 60 frames (4 px each), down for 32: panel 1.
	startKit(dir, "10 pad add\n10 pad axis x 32767\n70 pad axis x 0\n70 pad axis y 32767\n102 pad axis y 0\n"
	              "110 pad button a down\n111 pad button a up\n"
	              "120 pad button right down\n125 pad button right up\n"
	              "130 pad button a down\n131 pad remove\n"
	              "140 pad add\n140 pad button start down\n141 pad button start up\n"
	              "300 pad button start down\n301 pad button start up\n");
	keyScreen = KEYS_MATCH;
	ResetInput();
	int panel = 0;
	while (frameCount < 115 && !panel) {
		EndFrame();
		panel = GetInputPanel();
	}
	EXPECT_EQ(panel, 1);
	EXPECT_EQ(mouseX, 240);
	EXPECT_EQ(mouseY, 128);
	runTo(128);
	EXPECT_EQ(mouseX, 250) << "the pad moves two pixels a frame";
	runTo(134);
	EXPECT_LT(mouseLeft, 1) << "pulled out with A held: the button is let go";
	runTo(310);
	EXPECT_TRUE(logHas("message START AGAIN TO QUIT"));
	EXPECT_TRUE(logHas("controller removed"));
	// Two presses within two seconds are Escape.
	EXPECT_EXIT(
		{
			DxLib_End();
			startKit(dir, "10 pad button start down\n11 pad button start up\n"
			              "100 pad button start down\n101 pad button start up\n");
			for (int i = 0; i < 200; i++)
				EndFrame();
			exit(1);
		},
		::testing::ExitedWithCode(0), stderrHas(""));
}

TEST(Comfort, HiddenWindowStopsTheFramesAndSleeps)
{
	TempDir dir;
	startKit(dir, "20 minimize 60\n");
	runTo(19);
	// A second of the script's ticks goes by hidden; how little CPU the wait
	// takes is measured by hand, not in a unit test.
	runTo(21);
	EXPECT_TRUE(logHas("hidden at frame 20"));
	EXPECT_TRUE(logHas("shown at frame 20")) << "no frame went by";
	runTo(30);
	EXPECT_EQ(frameCount, 30);
}

TEST(Comfort, RecordedSessionReplaysToTheSameSaveAndFrame)
{
	TempDir dir;
	// On a display: title by Enter, a typed name with a correction, OK by Enter, the
	// volume, the zoom and full screen, then panels by key and by mouse.
	const std::string session = "0 display 1024 768\n1 mouse 160 160\n" + keyPress(100, "return") + keyPress(200, "space") +
	                            "210 type ab\n" + keyPress(215, "backspace") + "220 text たろう\n" +
	                            keyPress(260, "return") + keyPress(300, "f6") + keyPress(330, "pageup") +
	                            keyPress(340, "f11") + keyPress(520, "5") + "600 click left 240 128\n" +
	                            keyPress(700, "numpad9") + "801 key tap escape\n802 capture last.png\n";
	GameRun first = runIn(dir, session, "HURLBAT_SEED=7", "--record session.script");
	ASSERT_EQ(first.code, 0) << first.err;
	const std::string save = readFileBytes(dir.file("HurlbatSave.dat"));
	const std::string frame = readFileBytes(dir.file("last.png"));
	std::string recorded = readFileBytes(dir.file("session.script"));
	EXPECT_NE(recorded.find("HURLBAT_SEED=7"), std::string::npos);
	std::filesystem::remove(dir.file("HurlbatSave.dat"));
	std::filesystem::remove(dir.file("last.png"));

	// A tap arrives with the window's messages, so the game ends a frame
	// later than on a key down at the same flip: the last frame shows that.
	GameRun replay = runIn(dir, recorded + "802 capture last.png\n", "HURLBAT_SEED=7");
	ASSERT_EQ(replay.code, 0) << replay.err;
	EXPECT_EQ(readFileBytes(dir.file("HurlbatSave.dat")), save);
	EXPECT_EQ(readFileBytes(dir.file("last.png")), frame);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	EXPECT_STREQ(SaveData.playerName, "a\202\275\202\353\202\244") << "a, then たろう";
	EXPECT_DOUBLE_EQ(SaveData.musicVolume, 1.1);
	EXPECT_EQ(SaveData.fullScreen, 1);
	EXPECT_EQ(SaveData.windowZoom, 2.5) << "fitted to the recorded display (2.0), then Page Up";
}

TEST(Comfort, UnwritableRecordingIsSaidAndTheGamePlaysOn)
{
	TempDir dir;
	const std::string bad = dir.file("no/such/folder/s.script");
	// From a launcher's environment, and from the command line, which wins.
	GameRun run = runIn(dir, "20 key down escape\n", "HURLBAT_RECORD=" + bad);
	EXPECT_EQ(run.code, 0);
	EXPECT_NE(run.err.find("cannot record the session to " + bad), std::string::npos) << run.err;
	EXPECT_TRUE(std::filesystem::exists(dir.file("HurlbatSave.dat"))) << "the game played and saved";
	run = runIn(dir, "20 key down escape\n", "HURLBAT_RECORD=" + dir.file("env.script"), "--record " + bad);
	EXPECT_EQ(run.code, 0);
	EXPECT_NE(run.err.find("cannot record the session to " + bad), std::string::npos) << run.err;
	EXPECT_FALSE(std::filesystem::exists(dir.file("env.script")));
}
