// Fatal-error reporter, error log and the small-block memory pool.
// See System.h for who calls what.
#include "core/System.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Main.h"
#include "core/Texts.h"
#include "core/Tools.h"
#include "kit/kit.h"
#include "resource/File.h"
#include "resource/FileSystem.h"

int inFatalError = 0;
int logStarted = 0;
int fatalWaitsForNewPress = 0;

// The log's path, ErrorLogPath(), is the platform's own (resource/FileSystem.h).

// ---------------------------------------------------------------- reporter

static int reportLine; // the line of the reporter's own check, for the log

// Shows the report until a key or a mouse button goes down that was up in
// the frame before, or the window closes.
static void waitForNewPress()
{
	char held[256] = {};
	GetHitKeyStateAll(held);
	int buttons = GetMouseInput();
	for (;;) {
		if (ProcessMessage() == -1)
			return;
		ScreenFlip();
		char now[256] = {};
		if (GetHitKeyStateAll(now) != 0)
			memset(now, 0, sizeof now); // a keyboard that cannot be read presses nothing
		int nowButtons = GetMouseInput();
		if (nowButtons & ~buttons)
			return;
		for (int k = 0; k < 256; k++)
			if (now[k] && !held[k])
				return;
		memcpy(held, now, sizeof held);
		buttons = nowButtons;
	}
}

void error2(const char *source, int line, const char *function)
{
	if (inFatalError)
		exit(2); // a failure inside the report itself
	inFatalError = 1;
	reportLine = __LINE__ - 3;

	// A player who started the game from a terminal sees why it stopped.
	fprintf(stderr, "System (%d) error2: %s (%d) %s\n", reportLine, source, line, function);
	fflush(stderr);
	if (!kitReady) {
		// A player who started it without a terminal (Windows) gets a box,
		// in the game's language: a system without Japanese fonts shows an
		// English player empty squares for Japanese.
		char *notice = xcout("%s\n%s (%d) %s", Text(TXT_FATAL_HEADLINE), source, line, function);
		kitShowStartupFailure(notice);
		memFree(notice);
		WriteErrorLog(xcout("%s (%d) %s", source, line, function));
		exit(3);
	}

	// The report is drawn as it is whatever the game was drawing when it
	// failed: a curtain darkens its picture or lays it see-through, and the
	// picture may be loaded (and found damaged) right then.
	SetDrawScreen(KIT_SCREEN_BACK);
	SetDrawBlendMode(KIT_BLEND_NONE, 0);
	SetDrawBright(255, 255, 255);
	DrawBox(0, 0, 800, 600, GetColor(0, 0, 64), TRUE);
	// The report's lines in the game's language. The last is formatted into
	// a buffer of its own: the memory layer may be what failed.
	printfDx("%s\n", Text(TXT_FATAL_RULE));
	printfDx("%s\n", Text(TXT_FATAL_HEADLINE));
	printfDx("%s\n", Text(TXT_FATAL_PLEASE_REPORT));
	printfDx("%s\n", Text(TXT_FATAL_PRESS_ESCAPE));
	printfDx("%s\n", Text(TXT_FATAL_RULE));
	char location[512];
	snprintf(location, sizeof location, Text(TXT_FATAL_LOCATION), source, line, function);
	printfDx("%s\n", location);
	ScreenFlip();
	if (fatalWaitsForNewPress) {
		waitForNewPress();
	} else if (CheckHitKey(KIT_KEY_ESCAPE) == 0) {
		for (;;) {
			if (ProcessMessage() == -1)
				break;
			ScreenFlip();
			if (CheckHitKey(KIT_KEY_ESCAPE) != 0)
				break;
		}
	}
	ExitProgram(1);
}

void ReportProblem(const char *text)
{
	fprintf(stderr, "hurlbat: %s\n", text);
	fflush(stderr);
	FILE *fp = fopen(ErrorLogPath(), logStarted ? "a" : "w");
	if (!fp)
		return;
	fprintf(fp, "hurlbat: %s\n", text);
	if (fclose(fp) == 0)
		logStarted = 1;
}

void WriteErrorLog(char *message)
{
	FILE *fp = fileOpen(ErrorLogPath(), logStarted ? "at" : "wt");
	fprintf(fp, "%s (%d) %s: %s\n", "System", reportLine, "error2", message);
	if (fclose(fp) != 0)
		error2("File", __LINE__, "fileClose");
	logStarted = 1;
	memFree(message);
}

// ---------------------------------------------------------------- memory

static int poolReady = 0;
static unsigned char *arena = nullptr;
static unsigned char **freeStack = nullptr;
static int top = 0;

void InitMemPool()
{
	if (poolReady)
		return;
	poolReady = 1;
	arena = static_cast<unsigned char *>(malloc(kPoolBlockSize * kPoolBlockCount));
	if (!arena)
		error2("System", __LINE__, "REAL_memAlloc");
	freeStack = static_cast<unsigned char **>(malloc(sizeof(unsigned char *) * kPoolBlockCount));
	if (!freeStack)
		error2("System", __LINE__, "REAL_memAlloc");
	for (int i = 0; i < kPoolBlockCount; i++)
		freeStack[i] = arena + kPoolBlockSize * i;
	top = kPoolBlockCount;
}

int PoolFreeBlocks()
{
	InitMemPool();
	return top;
}

void *REAL_memAlloc(int size)
{
	if (size < 0 || size > kSizeLimit)
		error2("System", __LINE__, "REAL_memAlloc");
	void *p = malloc(size > 1 ? size : 1);
	if (!p)
		error2("System", __LINE__, "REAL_memAlloc");
	return p;
}

void *memAlloc(int size)
{
	InitMemPool();
	if (size <= kPoolBlockSize && top >= 1)
		return freeStack[--top];
	return REAL_memAlloc(size);
}

int IsMemP(const void *p)
{
	const unsigned char *b = static_cast<const unsigned char *>(p);
	if (!arena || b < arena || b >= arena + kPoolBlockSize * kPoolBlockCount)
		return 0;
	if ((b - arena) % kPoolBlockSize != 0)
		error2("System", __LINE__, "IsMemP");
	return 1;
}

void memFree(void *p)
{
	InitMemPool();
	if (!p)
		return;
	if (IsMemP(p))
		freeStack[top++] = static_cast<unsigned char *>(p);
	else
		free(p);
}

void *REAL_memRealloc(void *p, int size)
{
	InitMemPool();
	if (p && IsMemP(p)) {
		if (size <= kPoolBlockSize)
			return p;
		freeStack[top++] = static_cast<unsigned char *>(p);
		void *moved = malloc(kPoolBlockSize);
		if (!moved)
			error2("System", __LINE__, "REAL_memAlloc");
		memcpy(moved, p, kPoolBlockSize);
		p = moved;
	}
	if (static_cast<unsigned int>(size) > static_cast<unsigned int>(kSizeLimit))
		error2("System", __LINE__, "REAL_memRealloc");
	void *q = realloc(p, size > 1 ? size : 1);
	if (!q)
		error2("System", __LINE__, "REAL_memRealloc");
	return q;
}

void *memClone(int size, const void *source)
{
	void *d = memAlloc(size);
	if (size > 0)
		memcpy(d, source, size);
	return d;
}
