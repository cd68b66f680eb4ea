// Start-up and the two ways of ending. core/Entry.cpp's main calls WinMain,
// which configures and starts the kit and enters the title screen; the
// frame engine calls EndProgram on Escape or a closed window, and error2
// ends through ExitProgram. ApplyWindowZoom and ResetFont serve the frame
// engine and the scenes.
#include "core/Main.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "audio/Music.h"
#include "audio/SoundEffect.h"
#include "core/Bindings.h"
#include "core/CommandLine.h"
#include "core/Engine.h"
#include "core/System.h"
#include "core/Language.h"
#include "core/Version.h"
#include "core/mt19937.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "resource/Locations.h"
#include "save/SaveData.h"
#include "save/SaveFile.h"
#include "scenes/_Home.h"

int kitReady = 0;

// The build's date and time, spelled "Dec  3 2026 14:05:09" (a space
// before a one-digit day); the build takes them from SOURCE_DATE_EPOCH when
// it is set, so that the same sources always make the same game.
const char *WindowTitle() { return "Hurlbat -- built: " HURLBAT_BUILD_DATE; }

int StartsWindowed()
{
	int windowed = OptionGiven("windowed");
	int fullScreen = OptionGiven("fullscreen");
	if (windowed || fullScreen)
		return windowed > fullScreen;
	return SaveData.fullScreen == 0;
}

unsigned int StartSeed()
{
	const char *text = getenv("HURLBAT_SEED");
	if (!text)
		return static_cast<unsigned int>(static_cast<unsigned long long>(time(nullptr)) & 0xFFFFFFFFu);
	errno = 0;
	char *end = nullptr;
	unsigned long long v = strtoull(text, &end, 10);
	if (!text[0] || *end || errno || text[0] == '-' || text[0] == '+' || v > 0xFFFFFFFFull)
		error2("Main", __LINE__, "StartSeed");
	return static_cast<unsigned int>(v);
}

// A recording asked for (--record, or HURLBAT_RECORD for launchers) that
// cannot be written is said once on stderr; the game plays on unrecorded.
static void StartRecording(unsigned int seed)
{
	const char *path = OptionArgument("record");
	if (!path)
		path = getenv("HURLBAT_RECORD");
	if (!path || !path[0])
		return;
	if (StartInputRecord(path, seed) != 0)
		fprintf(stderr, "hurlbat: cannot record the session to %s: %s (the game plays without recording)\n", path,
		        strerror(errno));
}

// The default font of all the game's texts.
void ResetFont()
{
	SetFontSize(13);
	SetFontThickness(5);
	ChangeFont("\202l\202r \202o\203S\203V\203b\203N" /* ＭＳ Ｐゴシック */, -1);
	ChangeFontType(2);
}

void ApplyWindowZoom()
{
	SetWindowSizeExtendRate(SaveData.windowZoom, -1.0);
	SetMouseDispFlag(SaveData.mouseVisible != 0 ? TRUE : FALSE);
	// Only the plain 320x240 window may be resized by its frame.
	SetWindowSizeChangeEnableFlag(SaveData.windowZoom == 1.0 ? TRUE : FALSE, TRUE);
}

int WinMain()
{
	unsigned int seed = StartSeed();
	init_genrand(seed);
	DiscardWarmUpDraws();
	ChooseGameFolders();
	LoadSaveData();
	// The language is known before the window opens, so that a failure to
	// open it is told in the player's language.
	if (int code = ChooseStartLanguage())
		return code;

	SetOutApplicationLogValidFlag(FALSE);
	SetAlwaysRunFlag(TRUE);
	SetMainWindowText(WindowTitle());
	SetGraphMode(320, 240, 32, 60);
	ChangeWindowMode(StartsWindowed() ? TRUE : FALSE);
	StartRecording(seed);
	if (DxLib_Init() != 0)
		return 1; // no window: nothing is shown and nothing is saved

	kitReady = 1;
	UseLanguage(GameLanguage());
	if (!saveFileFound)
		FitWindowToDisplay(); // the title screen applies it like a saved zoom
	SetMouseDispFlag(SaveData.mouseVisible != 0 ? TRUE : FALSE);
	SetDrawScreen(KIT_SCREEN_BACK);
	SetWaitVSyncFlag(TRUE);
	vsyncPacing = 1;

	ResetFont();
	const unsigned long keep = 0xFFFFFFFFul; // leaves the kit's own colour
	SetKeyInputStringColor(GetColor(255, 255, 255), GetColor(255, 0, 255), GetColor(255, 128, 255),
	                       GetColor(255, 255, 128), GetColor(255, 255, 255), GetColor(128, 255, 128),
	                       GetColor(255, 192, 255), 0, 0, 0, keep, keep, keep, keep, keep);

	TitleScreen();
}

// The orderly end: the save file is written, then the pictures, the music
// and the sound effects are released (each of these joins here, in this
// order, with its own work), and the kit is ended.
void EndProgram()
{
	WriteSaveData();
	UnloadAllPictures();
	UnloadMusic();
	UnloadSE();
	ExitProgram(0);
}

void ExitProgram(int code)
{
	if (kitReady)
		DxLib_End();
	exit(code);
}
