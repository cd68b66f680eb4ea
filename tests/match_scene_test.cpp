// The match scene as a player meets it, driven in-process by scripted
// clicks: the opening's length bounded whatever the music, clicks made
// during timed phases ignored, the panel taken where the button is let go,
// the debug keys that shorten a match, and the last screen's guard frames.
//
// The game runs here from loose development files: the build's pictures and
// sound effects, and music pieces made by the test, short or long as a case
// needs, so every phase has a known length in frames.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Main.h"
#include "core/mt19937.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "match/Records.h"
#include "match/ScoreBoard.h"
#include "match/_PlayBall.h"
#include "save/SaveData.h"
#include "scenes/_Home.h"
#include "support/SoundFixture.h"
#include "support/TestSupport.h"

namespace {

constexpr int kPassed = 42; // the scene returned and its checks held
constexpr unsigned kSeed = 11;

// Frames of the intro before the opening, and of each fixed phase.
constexpr int kIntro = 31;
constexpr int kFixed = 91; // pitch, result and strikeout phases
constexpr int kShortest = 61; // a phase ending on music that stops early
constexpr int kClosing = 181;

// A run folder two levels below the development lists. Music pieces 0, 2
// and 3 (opening, side change, runs, final result) last musicFrames frames
// of the game; piece 1 is the pitches' looping music.
class LooseGame {
      public:
	explicit LooseGame(int musicFrames)
	{
		std::filesystem::create_directories(dir.file("a/b"));
		std::string pictures, effects, music;
		const std::string assets = std::string(HURLBAT_ASSET_DIR) + "/";
		for (int i = 0; i < 26; i++) {
			char name[16];
			snprintf(name, sizeof name, "pic%02d.png", i);
			pictures += assets + name + "\n";
		}
		for (int i = 0; i < 4; i++) {
			effects += assets + "se" + std::to_string(i) + ".wav\n";
			std::string piece = dir.file("mus" + std::to_string(i) + ".wav");
			writeFileBytes(piece, i == 1 ? makeCountingWav(44100, 88200)
						     : makeLevelWav(44100, musicFrames * 735, 2000));
			music += piece + "\n";
		}
		writeFileBytes(dir.file("Picture.txt"), pictures);
		writeFileBytes(dir.file("SoundEffect.txt"), effects);
		writeFileBytes(dir.file("Music.txt"), music);
	}

	// Starts the kit headless in the run folder with the script lines and
	// seeds the match's random source.
	void start(const std::string &script) const
	{
		ASSERT_EQ(chdir(dir.file("a/b").c_str()), 0);
		kitScriptLines(script.c_str());
		ASSERT_EQ(DxLib_Init(), 0);
		kitReady = 1;
		ResetFont();
		init_genrand(kSeed);
	}

	std::string capture(int frame) const { return dir.file("a/b/f" + std::to_string(frame) + ".png"); }

	TempDir dir;
};

// Centre of a panel's cell on the grid.
int panelX(int panel) { return 225 + 32 * PanelColumn(panel) + 15; }
int panelY(int panel) { return 113 + 32 * PanelRow(panel) + 15; }

// A panel sharing neither row nor column with the given one: always a
// strike, and never a second guess.
int diagonal(int panel) { return (PanelColumn(panel) + 1) % 3 + 3 * ((PanelRow(panel) + 1) % 3) + 1; }

// The CPU's panels of the first pitches of a match with the test's seed;
// leaves MatchState as InitMatch made it.
std::vector<int> cpuPanels(int count)
{
	init_genrand(kSeed);
	InitMatch();
	std::vector<int> panels;
	int previous = -1;
	for (int i = 0; i < count; i++)
		panels.push_back(previous = GetCpuPanel(previous));
	return panels;
}

std::string clickAt(int frame, int panel)
{
	return std::to_string(frame) + " click left " + std::to_string(panelX(panel)) + " " +
	       std::to_string(panelY(panel)) + "\n";
}

std::string captureAt(const LooseGame &game, int frame)
{
	return std::to_string(frame) + " capture " + game.capture(frame) + "\n";
}

// Expects the captured frame to be what draw puts on the screen.
void expectFrame(const LooseGame &game, int frame, void (*draw)(), const char *what)
{
	std::vector<unsigned int> expected(320 * 240), shown(320 * 240);
	draw();
	ScreenFlip();
	ASSERT_EQ(kitCaptureFrame(expected.data()), 0);
	ASSERT_EQ(kitLoadCapture(game.capture(frame).c_str(), shown.data()), 0) << "frame " << frame;
	int differing = 0;
	for (int i = 0; i < 320 * 240; i++)
		differing += (expected[i] & 0xFFFFFF) != (shown[i] & 0xFFFFFF);
	EXPECT_EQ(differing, 0) << "frame " << frame << " is not " << what;
}

int matchPicture;
void drawMatchFrame()
{
	DrawScoreBoard();
	DrawPic(matchPicture);
}

// Expects the captured frame to be the match frame of the given picture
// over the scoreboard of the current MatchState.
void expectMatchFrame(const LooseGame &game, int frame, int picture)
{
	matchPicture = picture;
	expectFrame(game, frame, drawMatchFrame, ("picture " + std::to_string(picture)).c_str());
}

} // namespace

// The opening ends on its music, but lasts at least 61 frames when the music
// is shorter and at most 601 when it is longer; the wait for the first
// panel follows at once.
TEST(MatchScene, OpeningLastsBetween61And601Frames)
{
	struct Case {
		int musicFrames, opening;
	};
	const std::vector<Case> cases = {{6, kShortest}, {720, 601}};
	std::vector<std::unique_ptr<LooseGame>> games;
	for (const Case &c : cases) {
		games.push_back(std::make_unique<LooseGame>(c.musicFrames));
		const LooseGame &game = *games.back();
		int last = kIntro + c.opening; // the opening's last frame
		std::string script = captureAt(game, last) + captureAt(game, last + 1) + "2000 close\n";
		EXPECT_EXIT(
			{
				game.start(script);
				PlayBall();
				exit(1);
			},
			::testing::ExitedWithCode(0), stderrHas(""));
	}
	games.front()->start("");
	for (size_t i = 0; i < cases.size(); i++) {
		SCOPED_TRACE("music of " + std::to_string(cases[i].musicFrames) + " frames");
		int last = kIntro + cases[i].opening;
		cpuPanels(0);
		expectMatchFrame(*games[i], last, 6);
		StartHalfInning(); // the board counts the inning as the wait begins
		expectMatchFrame(*games[i], last + 1, 20);
	}
}

// Only a release made while the wait runs picks a panel, the one under the
// cursor when the button is let go; clicks during the pitch and result
// phases, even one let go in the last frame before the wait, are dropped,
// and a button held through the phase and let go in the wait counts.
TEST(MatchScene, OnlyReleasesDuringTheWaitPickAPanel)
{
	LooseGame game(6);
	std::vector<int> cpu = cpuPanels(3);
	const int wait1 = kIntro + kShortest + 1; // first frame of the first wait

	// Pitch 1: pressed on the CPU's panel (a hit), let go on its diagonal.
	std::string s = std::to_string(wait1 + 3) + " mouse " + std::to_string(panelX(cpu[0])) + " " +
			std::to_string(panelY(cpu[0])) + "\n" + std::to_string(wait1 + 3) + " press left\n" +
			std::to_string(wait1 + 5) + " mouse " + std::to_string(panelX(diagonal(cpu[0]))) + " " +
			std::to_string(panelY(diagonal(cpu[0]))) + "\n" + std::to_string(wait1 + 5) + " release left\n";
	const int pitch1 = wait1 + 6, result1 = pitch1 + kFixed, wait2 = result1 + kFixed;
	s += captureAt(game, result1 + 10);

	// Pitch 2: clicks in the pitch phase, the result phase and its last
	// frame; the wait still shows after them, until a click in it.
	s += clickAt(pitch1 + 50, diagonal(cpu[1])) + clickAt(result1 + 50, diagonal(cpu[1])) +
	     clickAt(wait2 - 2, diagonal(cpu[1]));
	s += captureAt(game, wait2 + 4) + captureAt(game, wait2 + 20);
	s += clickAt(wait2 + 20, diagonal(cpu[1]));
	const int pitch2 = wait2 + 22, result2 = pitch2 + kFixed, wait3 = result2 + kFixed;
	s += captureAt(game, pitch2 + 3);

	// Pitch 3: pressed during the result phase, let go in the wait.
	s += std::to_string(result2 + 70) + " mouse " + std::to_string(panelX(diagonal(cpu[2]))) + " " +
	     std::to_string(panelY(diagonal(cpu[2]))) + "\n" + std::to_string(result2 + 70) + " press left\n" +
	     std::to_string(wait3 + 6) + " release left\n";
	s += captureAt(game, wait3 + 5) + captureAt(game, wait3 + 8);
	s += std::to_string(wait3 + 40) + " close\n";

	EXPECT_EXIT(
		{
			game.start(s);
			PlayBall();
			exit(1);
		},
		::testing::ExitedWithCode(0), stderrHas(""));

	game.start("");
	cpuPanels(0);
	StartHalfInning();
	bool bats = IsPlayerBatting();
	// The board keeps the counts from before the pitch in the result phase.
	expectMatchFrame(game, result1 + 10, bats ? 15 : 16);
	AddStrike();
	expectMatchFrame(game, wait2 + 4, 20);
	expectMatchFrame(game, wait2 + 20, 20);
	expectMatchFrame(game, pitch2 + 3, bats ? 8 : 7);
	AddStrike();
	expectMatchFrame(game, wait3 + 5, 20);
	expectMatchFrame(game, wait3 + 8, bats ? 8 : 7);
}

// In debug mode F1 and F2 move the final inning during the first wait: F2
// never takes it above nine, F1 never below the current inning. Brought
// down to the first inning, the match ends after it, and the career gains
// one game with one inning pitched. The last screen then ignores a left
// release in its first 30 frames and any middle click, and leaves on a
// release from its 31st frame on.
TEST(MatchScene, DebugKeysShortenTheMatchAndTheLastScreenWaits)
{
	std::vector<int> cpu = cpuPanels(6);
	const int wait1 = kIntro + kShortest + 1;

	// D, then F1 three times, F2 five times (9 is the ceiling), F1 eight
	// times (the first inning is the floor): 9 - 3 = 6, up to 9, down to 1.
	std::string keys = "5 key down d\n6 key up d\n";
	int frame = wait1 + 1;
	for (const char *key : {"f1", "f1", "f1", "f2", "f2", "f2", "f2", "f2", "f1", "f1", "f1", "f1", "f1",
				"f1", "f1", "f1"}) {
		keys += std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " +
			key + "\n";
		frame += 2;
	}
	// Six strikes: a click in each wait, then the fixed phases; a side
	// change after the third.
	int click = frame + 3;
	for (int i = 0; i < 6; i++) {
		keys += clickAt(click, diagonal(cpu[i]));
		int next = click + 2 + 2 * kFixed;
		if (i == 2)
			next += kFixed + kShortest;
		if (i < 5)
			click = next;
		else
			click = next - 2; // last: the strikeout phase starts here
	}
	// After the sixth strike: strikeout, final result, closing.
	const int lastScreen = click + 2 + kFixed + kShortest + kClosing;

	struct Case {
		std::string lines;
		int leaveAfter; // the frame whose release leaves
	};
	const std::vector<Case> cases = {
		// A left release in the 30th frame is ignored, so is a middle click;
		// the right button leaves.
		{"click left 160 120\n" + std::to_string(lastScreen + 40) + " click middle 160 120\n" +
		     std::to_string(lastScreen + 150) + " click right 160 120\n",
		 lastScreen + 151},
		// A left release in the 31st frame leaves.
		{"click left 160 120\n", lastScreen + 30},
	};
	for (size_t i = 0; i < cases.size(); i++) {
		const Case &c = cases[i];
		int early = i == 0 ? lastScreen + 28 : lastScreen + 29;
		LooseGame game(6);
		std::string script = keys + std::to_string(early) + " " + c.lines + "5000 close\n";
		EXPECT_EXIT(
			{
				game.start(script);
				SaveData.games = 0;
				SaveData.innings = 0;
				PlayBall();
				bool ok = MatchState.finalInning == 1 && MatchState.inning == 1 && SaveData.games == 1 &&
					  SaveData.innings == 1 && frameCount > c.leaveAfter &&
					  frameCount < c.leaveAfter + 100;
				if (!ok)
					fprintf(stderr, "final %d inning %d games %d innings %d frame %d\n",
						MatchState.finalInning, MatchState.inning, SaveData.games,
						SaveData.innings, frameCount);
				exit(ok ? kPassed : 1);
			},
			::testing::ExitedWithCode(kPassed), stderrHas(""))
			<< "case " << i;
	}
}

namespace {

int debugCpuPanel, debugFinalInning;

// The wait in debug mode: the CPU's panel, and the final inning only when it
// is below nine.
void drawDebugWait()
{
	drawMatchFrame();
	clsDx();
	printfDx("DEBUG-MODE\nCPU:%d\n", debugCpuPanel);
	if (debugFinalInning < 9)
		printfDx("\217I:%d\n", debugFinalInning); /* 終:%d */
}

} // namespace

// In debug mode the wait shows the CPU's panel, and the final inning once F1
// has lowered it; F2 at nine neither raises it nor shows it.
TEST(MatchScene, DebugLinesOfTheWait)
{
	LooseGame game(6);
	std::vector<int> cpu = cpuPanels(1);
	const int wait1 = kIntro + kShortest + 1;
	std::string s = "5 key down d\n6 key up d\n" + captureAt(game, wait1 + 1);
	// F2 at nine changes nothing; F1 then shows the lowered inning.
	s += std::to_string(wait1 + 2) + " key down f2\n" + std::to_string(wait1 + 3) + " key up f2\n" +
	     captureAt(game, wait1 + 4);
	s += std::to_string(wait1 + 5) + " key down f1\n" + std::to_string(wait1 + 6) + " key up f1\n" +
	     captureAt(game, wait1 + 7) + std::to_string(wait1 + 10) + " close\n";
	EXPECT_EXIT(
		{
			game.start(s);
			PlayBall();
			exit(1);
		},
		::testing::ExitedWithCode(0), stderrHas(""));

	game.start("");
	cpuPanels(0);
	StartHalfInning();
	matchPicture = 20;
	debugCpuPanel = cpu[0];
	debugFinalInning = 9;
	expectFrame(game, wait1 + 1, drawDebugWait, "the wait's debug lines at 9");
	expectFrame(game, wait1 + 4, drawDebugWait, "the wait's debug lines after F2");
	debugFinalInning = 8;
	expectFrame(game, wait1 + 5 + 2, drawDebugWait, "the wait's debug lines after F1");
}

namespace {

void drawTitle() { DrawPic(2); }

// The name entry as it opens for a first player: the default name.
void drawNameEntry()
{
	DrawPic(3);
	SetFontSize(36);
	DrawString(75, 100, "\202\240\202\240\202\240\202\240\202\240", GetColor(255, 255, 255), 0); /* あああああ */
	ResetFont();
}

} // namespace

// The title's two regions, bounds inclusive: a release on a border leads on,
// one pixel outside does nothing. Only where the button is let go counts.
TEST(TitleScene, RegionBordersAndReleasesDecide)
{
	struct Case {
		const char *lines; // from frame 100, when the title has faded in
		void (*screen)();
		const char *what;
	};
	const std::vector<Case> cases = {
		{"100 click left 145 155\n", drawNameEntry, "name entry"},
		{"100 click left 175 170\n", drawNameEntry, "name entry"},
		{"100 click left 144 160\n", drawTitle, "title"},
		{"100 click left 176 160\n", drawTitle, "title"},
		{"100 click left 160 171\n", drawTitle, "title"},
		{"100 click left 160 175\n", DrawRecords, "records"},
		{"100 click left 160 185\n", DrawRecords, "records"},
		{"100 click left 160 186\n", drawTitle, "title"},
		{"100 click right 160 160\n", drawTitle, "title"},
		{"100 mouse 160 160\n100 press left\n102 mouse 160 200\n102 release left\n", drawTitle, "title"},
		{"100 mouse 160 200\n100 press left\n102 mouse 160 160\n102 release left\n", drawNameEntry,
		 "name entry"},
	};
	std::vector<std::unique_ptr<LooseGame>> games;
	for (const Case &c : cases) {
		games.push_back(std::make_unique<LooseGame>(6));
		const LooseGame &game = *games.back();
		std::string script = std::string(c.lines) + captureAt(game, 300) + "301 close\n";
		EXPECT_EXIT(
			{
				game.start(script);
				SetDefaultSaveData();
				TitleScreen();
			},
			::testing::ExitedWithCode(0), stderrHas(""))
			<< c.lines;
	}
	games.front()->start("");
	SetDefaultSaveData();
	for (size_t i = 0; i < cases.size(); i++)
		expectFrame(*games[i], 300, cases[i].screen, cases[i].what);
}

namespace {

// One timed phase as the recording shows it: the picture drawn over the
// scoreboard (-1 for the black intro), its first frame and its length.
struct Phase {
	int picture, first, frames;
	bool operator==(const Phase &) const = default;
};

// A sound started by the kit: what it is ("music 3", "effect 2") and the
// frame it starts in.
struct Cue {
	std::string sound;
	int frame;
	bool operator==(const Cue &) const = default;
};

void PrintTo(const Phase &p, std::ostream *os) { *os << "{picture " << p.picture << ", " << p.first << ", " << p.frames << "}"; }
void PrintTo(const Cue &c, std::ostream *os) { *os << "{" << c.sound << ", " << c.frame << "}"; }

// The number after the opening parenthesis of a recorded call, and the one
// after " = ".
int firstNumber(const std::string &call) { return atoi(call.c_str() + call.find('(') + 1); }
int resultNumber(const std::string &call) { return atoi(call.c_str() + call.rfind('=') + 1); }

} // namespace

// One match, shortened by the debug keys to its first inning: a half-inning
// with hits up to a run and then three strikes, a side change, a half-inning
// of three strikes, the final result and the closing. The kit's recording
// shows the picture of every frame and the frame every sound starts in.
//
// Music requests go through a queue that carries out one request every
// second frame: a change of piece (volume down, stop, load, volume, play)
// starts the new piece in the 9th frame after the request, the first piece
// of the match (load, volume, play) in the 5th. A sound effect's first
// request loads it and sets its volume, and it starts two frames later; a
// later request starts it in the frame it is made. Music pieces here last a
// few frames, so every phase that ends on its music lasts the shortest 61.
TEST(MatchScene, CuesAndPhaseLengthsOfAShortMatch)
{
	LooseGame game(6);
	// Music pieces of different lengths, to tell them apart by size.
	std::map<int, std::string> soundOfSize;
	for (int i : {0, 2, 3}) {
		std::string bytes = makeLevelWav(44100, (4 + i) * 735, 2000);
		writeFileBytes(game.dir.file("mus" + std::to_string(i) + ".wav"), bytes);
		soundOfSize[static_cast<int>(bytes.size())] = "music " + std::to_string(i);
	}
	soundOfSize[static_cast<int>(makeCountingWav(44100, 88200).size())] = "music 1";
	for (int i = 0; i < 4; i++)
		soundOfSize[static_cast<int>(std::filesystem::file_size(std::string(HURLBAT_ASSET_DIR) + "/se" +
									std::to_string(i) + ".wav"))] =
			"effect " + std::to_string(i);

	std::vector<int> cpu = cpuPanels(12);
	const bool playerBatsFirst = MatchState.playerSide == 1;
	const int values[10] = {0, 1, 2, 1, 2, 4, 3, 1, 3, 1}; // points of a hit on each panel

	std::vector<Phase> phases = {{-1, 1, kIntro}, {6, kIntro + 1, kShortest}};
	std::vector<Cue> cues = {{"music 3", kIntro + 1 + 4}};
	const int wait1 = kIntro + kShortest + 1;
	// D, then F1 eight times in the first wait: the final inning is 1.
	std::string s = "5 key down d\n6 key up d\n";
	for (int k = 0; k < 8; k++)
		s += std::to_string(wait1 + 1 + 2 * k) + " key down f1\n" + std::to_string(wait1 + 2 + 2 * k) + " key up f1\n";

	int wait = wait1, click = wait1 + 20, pitch = 0;
	bool musicChanged = true; // the pitches' music is asked for at this wait
	std::set<std::string> effectsHeard;
	auto effect = [&](int i, int frame) {
		std::string name = "effect " + std::to_string(i);
		cues.push_back({name, effectsHeard.insert(name).second ? frame + 2 : frame});
	};
	for (int half = 0; half < 2; half++) {
		bool playerBats = (half == 0) == playerBatsFirst;
		int points = 0, strikes = 0;
		while (strikes < 3) {
			int c = cpu[pitch++];
			bool hit = half == 0 && points < 4; // hits until the first half's run
			s += clickAt(click, hit ? c : diagonal(c));
			// The wait, then the pitch phase from the frame after the release.
			phases.push_back({20, wait, click + 2 - wait});
			if (musicChanged)
				cues.push_back({"music 1", wait + 8});
			musicChanged = false;
			int at = click + 2;
			phases.push_back({playerBats ? 8 : 7, at, kFixed});
			effect(2, at);
			at += kFixed;
			phases.push_back({hit ? (playerBats ? 13 : 14) : (playerBats ? 15 : 16), at, kFixed});
			effect(hit ? 0 : 3, at);
			at += kFixed;
			if (hit && (points += values[c]) >= 4) {
				phases.push_back({playerBats ? 17 : 18, at, kShortest});
				cues.push_back({playerBats ? "music 2" : "music 0", at + 8});
				at += kShortest;
				musicChanged = true;
			}
			if (!hit && ++strikes == 3) {
				phases.push_back({playerBats ? 11 : 12, at, kFixed});
				at += kFixed;
				if (half == 0) {
					phases.push_back({19, at, kShortest});
					cues.push_back({"music 3", at + 8});
					at += kShortest;
					musicChanged = true;
				}
			}
			wait = at;
			click = at + 12;
		}
	}
	// The CPU ran in the first half only when it batted first: the player
	// lost, else won.
	const bool playerWon = playerBatsFirst;
	phases.push_back({playerWon ? 21 : 22, wait, kShortest});
	cues.push_back({playerWon ? "music 2" : "music 0", wait + 8});
	phases.push_back({24, wait + kShortest, kClosing});
	const int lastScreen = wait + kShortest + kClosing;
	phases.push_back({25, lastScreen, 1}); // its first frame ends the closing
	s += std::to_string(lastScreen + 40) + " close\n";

	EXPECT_EXIT(
		{
			game.start(s);
			// Which handle shows which picture.
			std::string handles;
			for (int n = 0; n < 26; n++)
				handles += std::to_string(Pic(n)) + " " + std::to_string(n) + "\n";
			writeFileBytes(game.dir.file("pictures.txt"), handles);
			recordCallsUntilExit(game.dir.file("calls.txt"));
			PlayBall();
			exit(1);
		},
		::testing::ExitedWithCode(0), stderrHas(""));

	std::map<int, int> pictureOf;
	{
		std::istringstream in(readFileBytes(game.dir.file("pictures.txt")));
		for (int handle, n; in >> handle >> n;)
			pictureOf[handle] = n;
	}
	std::map<int, std::string> soundOf; // handle -> sound, copies included
	std::vector<int> framePicture(1, -1);
	std::vector<Cue> heard;
	int frame = 1;
	for (const std::string &call : recordedCallsIn(game.dir.file("calls.txt"),
						       {"ScreenFlip", "DrawGraph", "LoadSoundMemByMemImage",
							"DuplicateSoundMem", "PlaySoundMem"})) {
		if (call == "ScreenFlip()") {
			frame++;
			continue;
		}
		if ((int)framePicture.size() <= frame)
			framePicture.resize(frame + 1, -1);
		if (call.rfind("DrawGraph", 0) == 0) {
			int n = pictureOf.count(atoi(call.c_str() + 16)) ? pictureOf[atoi(call.c_str() + 16)] : -2;
			if (n != 5 && n != 0)
				framePicture[frame] = n;
		} else if (call.rfind("LoadSoundMemByMemImage", 0) == 0) {
			soundOf[resultNumber(call)] = soundOfSize[firstNumber(call)];
		} else if (call.rfind("DuplicateSoundMem", 0) == 0) {
			soundOf[resultNumber(call)] = soundOf[firstNumber(call)];
		} else {
			heard.push_back({soundOf[firstNumber(call)], frame});
		}
	}
	std::vector<Phase> shown;
	for (int f = 1; f <= lastScreen; f++) {
		if (shown.empty() || shown.back().picture != framePicture[f])
			shown.push_back({framePicture[f], f, 0});
		shown.back().frames++;
	}
	EXPECT_EQ(shown, phases);
	EXPECT_EQ(heard, cues);
}
