// The kit's session recording: with StartInputRecord (kit/kitRecord.h)
// every input the input part is fed (keys, the cursor, buttons, the focus,
// typed text, the window's close) is written as a script line led by the
// frame it came in, so HURLBAT_SCRIPT with the same seed plays the session
// again to the same frames. Cursor moves are written once per frame, where
// they end. Lines are flushed as they go, so a session that ends abruptly
// keeps them. The input part, the message pump and the key-input line
// report here; the kit's end (kit/Start.cpp) closes the file.
#include <cerrno>
#include <cstdio>
#include <string>

#include "kit/internal/EventPump.h"
#include "kit/internal/Flip.h"
#include "kit/internal/Record.h"
#include "kit/kit.h"

static bool paused = false; // clicks made for keys are not the player's

static FILE *out = nullptr;
static bool movePending = false;
static int moveFrame = 0, moveX = 0, moveY = 0;
static int lastX = 0, lastY = 0;
static bool closeWritten = false;

int StartInputRecord(const char *path, unsigned int seed)
{
	if (!path || !path[0]) {
		errno = ENOENT;
		return -1;
	}
	FILE *fp = fopen(path, "w");
	if (!fp)
		return -1;
	if (out)
		fclose(out);
	out = fp;
	movePending = false;
	lastX = lastY = 0;
	closeWritten = false;
	fprintf(out, "# A recorded session. Play it again with\n#   HURLBAT_SEED=%u HURLBAT_SCRIPT=<this file> hurlbat\n", seed);
	if (fflush(out) != 0) {
		int saved = errno;
		fclose(out);
		out = nullptr;
		errno = saved;
		return -1;
	}
	return 0;
}

void kitRecordPause(bool pause) { paused = pause; }

static bool recording() { return out && !paused; }

static void flushMove()
{
	if (!movePending)
		return;
	movePending = false;
	if (moveX == lastX && moveY == lastY)
		return;
	fprintf(out, "%d mouse %d %d\n", moveFrame, moveX, moveY);
	lastX = moveX;
	lastY = moveY;
}

static void line(const std::string &command)
{
	flushMove(); // the cursor is where it went before this
	fprintf(out, "%d %s\n", kitFlipCount(), command.c_str());
	fflush(out);
}

void kitRecordKey(int code, bool down)
{
	if (recording() && code >= 1 && code <= 255)
	{
		char name[8];
		snprintf(name, sizeof name, "0x%02X", code);
		// A key from the window's messages arrives after the flip's own
		// checks: recorded so, it plays back at the same moment.
		if (kitInPump())
			line(std::string("key ") + (down ? "press " : "release ") + name);
		else
			line(std::string("key ") + (down ? "down " : "up ") + name);
	}
}

void kitRecordMouseMove(int x, int y)
{
	if (!recording())
		return;
	if (movePending && moveFrame != kitFlipCount()) {
		flushMove();
		fflush(out);
	}
	movePending = true;
	moveFrame = kitFlipCount();
	moveX = x;
	moveY = y;
}

void kitRecordMouseButton(int bit, bool down)
{
	if (!recording())
		return;
	const char *name = bit == KIT_MOUSE_LEFT ? "left" : bit == KIT_MOUSE_RIGHT ? "right" : "middle";
	line(std::string(down ? "press " : "release ") + name);
}

void kitRecordFocus(bool focused)
{
	if (recording())
		line(focused ? "focus on" : "focus off");
}

void kitRecordText(const char *utf8, bool enter)
{
	if (recording())
		line(std::string(enter ? "text " : "type ") + utf8);
}

// The display decides the first window's size, so a replay needs it too.
void kitRecordDisplay(int width, int height)
{
	if (recording())
		line("display " + std::to_string(width) + " " + std::to_string(height));
}

void kitRecordClose()
{
	if (!out || closeWritten)
		return;
	closeWritten = true;
	line("close");
}

void kitRecordStop()
{
	if (!out)
		return;
	flushMove();
	fclose(out);
	out = nullptr;
}
