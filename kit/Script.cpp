// The kit's script part: scripted input for demos and tests. A script
// (HURLBAT_SCRIPT=FILE, or lines handed over with kitScriptLines) replaces
// the mouse and keyboard; each line takes effect at the flip of its frame
// number, and after the last line the window counts as closed, so every
// scripted run ends. A headless run without a script is an empty script.
// The format is described in docs/script.md. The kit's start
// (kit/Start.cpp) calls kitScriptFrame for frame 0 and kit/Flip.cpp after
// every flip; tests hand over lines with kitScriptLines (kit/kitTest.h).
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "kit/internal/Capture.h"
#include "kit/internal/Controller.h"
#include "kit/internal/EventPump.h"
#include "kit/internal/Input.h"
#include "kit/internal/Script.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/ScriptFile.h"
#include "kit/internal/Start.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

enum ScriptAction { S_TYPE, S_MOUSE, S_PRESS, S_RELEASE, S_KEY_DOWN, S_KEY_UP, S_KEY_TAP, S_KEY_PRESS, S_KEY_RELEASE, S_TEXT, S_CAPTURE, S_CAPTURE_SETTLED,
                    S_CLOSE, S_FOCUS, S_FAIL_KEYBOARD, S_DISPLAY, S_MINIMIZE, S_PAD_ATTACH, S_PAD_BUTTON, S_PAD_AXIS };

struct ScriptStep_st {
	int frame;
	ScriptAction action;
	int a, b;
	std::string text;
};

static bool active = false;
static std::vector<ScriptStep_st> steps;
static size_t nextStep = 0;
static int lastFrame = 0;
struct TypedText_st {
	std::string utf8;
	bool enter;
};
static std::deque<TypedText_st> typedTexts;
// Keys of `key tap` lines waiting for the next message pump.
struct PendingKey_st {
	int code;
	bool down;
};
static std::vector<PendingKey_st> pendingKeys; // for the next window messages
static bool givenLines = false;
static std::string givenText;

// A `capture-settled` line waiting for the screen to stop changing: the
// frame shown at the flip before, and until which flip it waits.
constexpr int kSettleFrames = 600;
struct Settling_st {
	bool waiting = false;
	std::string file;
	int from = 0;
	std::vector<unsigned int> before, now;
};
static Settling_st settling;

int kitScriptLines(const char *text)
{
	givenLines = text != nullptr;
	givenText = text ? text : "";
	return 0;
}

bool kitScriptActive() { return active; }

// Far more than any demo or test needs, small enough to hold in memory.
constexpr unsigned long long kScriptSizeLimit = 64ULL << 20;

// Reads the script file into out. Only a regular file of at most the limit
// is read: a device would feed the reader for ever and a pipe would hold
// up the start. Returns an empty text when the file was read, else what is
// wrong with it.
static const char *readWholeFile(const char *path, std::string &out)
{
	unsigned long long size = 0;
	if (const char *wrong = kitRegularFileSize(path, &size))
		return wrong;
	if (size > kScriptSizeLimit)
		return "larger than 64 MiB";
	FILE *fp = fopen(path, "rb");
	if (!fp)
		return "cannot be read";
	char buf[4096];
	size_t n;
	while ((n = fread(buf, 1, sizeof buf, fp)) > 0) {
		out.append(buf, n);
		if (out.size() > kScriptSizeLimit) { // it grew while being read
			fclose(fp);
			return "larger than 64 MiB";
		}
	}
	bool ok = !ferror(fp);
	fclose(fp);
	return ok ? "" : "cannot be read";
}

static bool parseInt(const std::string &word, int low, int high, int *out)
{
	if (word.empty())
		return false;
	errno = 0;
	char *end;
	long v = strtol(word.c_str(), &end, 10);
	if (*end || errno || v < low || v > high)
		return false;
	*out = static_cast<int>(v);
	return true;
}

static int buttonOfName(const std::string &w)
{
	if (w == "left")
		return KIT_MOUSE_LEFT;
	if (w == "right")
		return KIT_MOUSE_RIGHT;
	if (w == "middle")
		return KIT_MOUSE_MIDDLE;
	return 0;
}

// One line: "FRAME COMMAND ARGS". Returns an empty text when it is fine,
// else what is wrong with it.
static const char *parseLine(const std::string &line)
{
	std::vector<std::string> words;
	size_t i = 0;
	while (i < line.size() && words.size() < 2) {
		while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
			i++;
		size_t start = i;
		while (i < line.size() && line[i] != ' ' && line[i] != '\t')
			i++;
		if (i > start)
			words.push_back(line.substr(start, i - start));
	}
	if (i < line.size())
		i++; // the one separator before the rest
	std::string rest = i < line.size() ? line.substr(i) : "";
	std::vector<std::string> args;
	for (size_t p = 0; p < rest.size();) {
		while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\t'))
			p++;
		size_t start = p;
		while (p < rest.size() && rest[p] != ' ' && rest[p] != '\t')
			p++;
		if (p > start)
			args.push_back(rest.substr(start, p - start));
	}

	ScriptStep_st s{};
	if (words.size() < 2 || !parseInt(words[0], 0, 2000000000, &s.frame))
		return "expected a frame number and a command";
	const std::string &cmd = words[1];
	if (cmd == "mouse") {
		if (args.size() != 2 || !parseInt(args[0], -100000, 100000, &s.a) || !parseInt(args[1], -100000, 100000, &s.b))
			return "mouse takes X Y";
		s.action = S_MOUSE;
		steps.push_back(s);
	} else if (cmd == "press" || cmd == "release") {
		if (args.size() != 1 || !(s.a = buttonOfName(args[0])))
			return "press and release take left, right or middle";
		s.action = cmd == "press" ? S_PRESS : S_RELEASE;
		steps.push_back(s);
	} else if (cmd == "click") {
		int button, x, y;
		if (args.size() != 3 || !(button = buttonOfName(args[0])) || !parseInt(args[1], -100000, 100000, &x) ||
		    !parseInt(args[2], -100000, 100000, &y))
			return "click takes left|right|middle X Y";
		steps.push_back(ScriptStep_st{s.frame, S_MOUSE, x, y, ""});
		steps.push_back(ScriptStep_st{s.frame, S_PRESS, button, 0, ""});
		steps.push_back(ScriptStep_st{s.frame + 1, S_RELEASE, button, 0, ""});
	} else if (cmd == "key") {
		if (args.size() != 2 || (args[0] != "down" && args[0] != "up" && args[0] != "tap" && args[0] != "press" &&
		                         args[0] != "release"))
			return "key takes down|up|tap|press|release NAME";
		s.a = kitKeyCodeOfName(args[1].c_str());
		if (s.a < 0)
			return "unknown key name";
		s.action = args[0] == "down"      ? S_KEY_DOWN
		           : args[0] == "up"      ? S_KEY_UP
		           : args[0] == "tap"     ? S_KEY_TAP
		           : args[0] == "press"   ? S_KEY_PRESS
		                                  : S_KEY_RELEASE;
		steps.push_back(s);
	} else if (cmd == "text" || cmd == "type") {
		s.action = cmd == "text" ? S_TEXT : S_TYPE;
		s.text = rest;
		steps.push_back(s);
	} else if (cmd == "capture" || cmd == "capture-settled") {
		if (rest.empty())
			return "capture takes a file name";
		if (s.frame < 1)
			return "nothing is shown before frame 1";
		s.action = cmd == "capture" ? S_CAPTURE : S_CAPTURE_SETTLED;
		s.text = rest;
		steps.push_back(s);
	} else if (cmd == "close") {
		if (!args.empty())
			return "close takes nothing";
		s.action = S_CLOSE;
		steps.push_back(s);
	} else if (cmd == "focus") {
		if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
			return "focus takes on|off";
		s.action = S_FOCUS;
		s.a = args[0] == "on";
		steps.push_back(s);
	} else if (cmd == "fail") {
		if (args.size() != 1 || args[0] != "keyboard")
			return "fail takes keyboard";
		s.action = S_FAIL_KEYBOARD;
		steps.push_back(s);
	} else if (cmd == "display") {
		if (args.size() != 2 || !parseInt(args[0], 1, 100000, &s.a) || !parseInt(args[1], 1, 100000, &s.b))
			return "display takes WIDTH HEIGHT";
		s.action = S_DISPLAY;
		steps.push_back(s);
	} else if (cmd == "minimize") {
		if (args.size() != 1 || !parseInt(args[0], 1, 36000, &s.a))
			return "minimize takes the ticks it lasts";
		s.action = S_MINIMIZE;
		steps.push_back(s);
	} else if (cmd == "pad") {
		if (args.size() == 1 && (args[0] == "add" || args[0] == "remove")) {
			s.action = S_PAD_ATTACH;
			s.a = args[0] == "add";
		} else if (args.size() == 3 && args[0] == "button" && (args[2] == "down" || args[2] == "up")) {
			s.action = S_PAD_BUTTON;
			if ((s.a = kitPadButtonOfName(args[1].c_str())) < 0)
				return "unknown pad button";
			s.b = args[2] == "down";
		} else if (args.size() == 3 && args[0] == "axis") {
			s.action = S_PAD_AXIS;
			if ((s.a = kitPadAxisOfName(args[1].c_str())) < 0 || !parseInt(args[2], -32768, 32767, &s.b))
				return "pad axis takes x|y and -32768..32767";
		} else {
			return "pad takes add, remove, button NAME down|up or axis x|y VALUE";
		}
		steps.push_back(s);
	} else {
		return "unknown command";
	}
	return "";
}

static bool parseScript(const std::string &text, const char *origin)
{
	size_t pos = 0;
	int lineNo = 0;
	while (pos < text.size()) {
		size_t eol = text.find('\n', pos);
		if (eol == std::string::npos)
			eol = text.size();
		std::string line = text.substr(pos, eol - pos);
		pos = eol + 1;
		lineNo++;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		size_t first = line.find_first_not_of(" \t");
		if (first == std::string::npos || line[first] == '#')
			continue;
		const char *problem = parseLine(line.substr(first));
		if (problem[0]) {
			fprintf(stderr, "kit: %s line %d: %s: %s\n", origin, lineNo, problem, line.c_str());
			return false;
		}
	}
	return true;
}

bool kitScriptStart()
{
	steps.clear();
	typedTexts.clear();
	pendingKeys.clear();
	nextStep = 0;
	lastFrame = 0;
	active = false;
	settling = Settling_st{};
	std::string text;
	const char *origin = "script";
	if (givenLines) {
		text = givenText;
	} else {
		const char *path = getenv("HURLBAT_SCRIPT");
		if (path && path[0]) {
			origin = path;
			const char *problem = readWholeFile(path, text);
			if (problem[0]) {
				fprintf(stderr, "kit: %s: %s\n", path, problem);
				return false;
			}
		} else if (!kitHeadless()) {
			return true; // the devices are the input
		}
	}
	if (!parseScript(text, origin)) {
		steps.clear();
		return false;
	}
	std::stable_sort(steps.begin(), steps.end(),
	                 [](const ScriptStep_st &x, const ScriptStep_st &y) { return x.frame < y.frame; });
	// A text line's Enter comes in the frame after it, like a click's release.
	for (const ScriptStep_st &s : steps)
		lastFrame = std::max(lastFrame, s.action == S_TEXT ? s.frame + 1 : s.frame);
	active = true;
	return true;
}

void kitScriptStop()
{
	active = false;
	steps.clear();
	typedTexts.clear();
	pendingKeys.clear();
	nextStep = 0;
}

// The frame shown now into pixels (320x240); false when none can be read.
static bool readFrame(std::vector<unsigned int> &pixels)
{
	pixels.resize(KIT_SCREEN_W * KIT_SCREEN_H);
	return kitCaptureFrame(pixels.data()) == 0;
}

// A `capture-settled` line: from its flip on, each frame shown is held
// against the one before; the first that is the same is written, so a fade
// or a screen still being fitted is never what is captured. A screen still
// changing after kSettleFrames ends the run: a check that waits for a
// settled screen must not go on with another.
static void startSettling(const ScriptStep_st &s, int frame)
{
	settling.waiting = true;
	settling.file = s.text;
	settling.from = frame;
	if (!readFrame(settling.before))
		settling.before.clear();
}

static void settleStep(int frame)
{
	if (!settling.waiting || frame == settling.from)
		return;
	bool read = readFrame(settling.now);
	if (read && settling.now == settling.before) {
		settling.waiting = false;
		if (kitSaveFramePng(settling.file.c_str()) != 0)
			fprintf(stderr, "kit: cannot write the capture %s: %s\n", settling.file.c_str(), SDL_GetError());
		return;
	}
	if (frame - settling.from >= kSettleFrames) {
		kitSaveFramePng(settling.file.c_str()); // as it was, to look at
		fprintf(stderr, "kit: capture-settled %s: the screen was still changing %d frames after frame %d\n",
		        settling.file.c_str(), kSettleFrames, settling.from);
		exit(1);
	}
	std::swap(settling.before, settling.now);
	if (!read)
		settling.before.clear();
}

void kitScriptFrame(int frame)
{
	if (!active)
		return;
	settleStep(frame);
	while (nextStep < steps.size() && steps[nextStep].frame <= frame) {
		const ScriptStep_st &s = steps[nextStep++];
		switch (s.action) {
		case S_MOUSE: kitInputMouseMove(s.a, s.b); break;
		case S_PRESS: kitInputMouseButton(s.a, true); break;
		case S_RELEASE: kitInputMouseButton(s.a, false); break;
		case S_KEY_DOWN: kitInputKey(s.a, true); break;
		case S_KEY_UP: kitInputKey(s.a, false); break;
		case S_KEY_TAP:
			pendingKeys.push_back(PendingKey_st{s.a, true});
			pendingKeys.push_back(PendingKey_st{s.a, false});
			break;
		case S_KEY_PRESS: pendingKeys.push_back(PendingKey_st{s.a, true}); break;
		case S_KEY_RELEASE: pendingKeys.push_back(PendingKey_st{s.a, false}); break;
		case S_TEXT: typedTexts.push_back(TypedText_st{s.text, true}); break;
		case S_TYPE: typedTexts.push_back(TypedText_st{s.text, false}); break;
		case S_CAPTURE:
			if (kitSaveFramePng(s.text.c_str()) != 0)
				fprintf(stderr, "kit: cannot write the capture %s: %s\n", s.text.c_str(), SDL_GetError());
			break;
		case S_CAPTURE_SETTLED: startSettling(s, frame); break;
		case S_CLOSE: kitMarkWindowClosed(); break;
		case S_FOCUS: kitInputSetFocus(s.a != 0); break;
		case S_FAIL_KEYBOARD: kitInputFailKeyboard(); break;
		case S_DISPLAY: kitWindowSetDisplay(s.a, s.b); break;
		case S_MINIMIZE: kitPumpHideWindow(s.a); break;
		case S_PAD_ATTACH: kitPadAttach(s.a != 0); break;
		case S_PAD_BUTTON: kitPadButton(s.a, s.b != 0); break;
		case S_PAD_AXIS: kitPadAxis(s.a, s.b); break;
		}
	}
	// (The window closes after the last line, once no capture waits.)
	if (frame > lastFrame && !settling.waiting)
		kitMarkWindowClosed();
}

void kitScriptMessages()
{
	for (const PendingKey_st &k : pendingKeys)
		kitInputKey(k.code, k.down);
	pendingKeys.clear();
}

bool kitScriptTakeText(char *utf8, int size, bool *enter)
{
	if (!active || typedTexts.empty() || size < 1)
		return false;
	snprintf(utf8, size, "%s", typedTexts.front().utf8.c_str());
	*enter = typedTexts.front().enter;
	typedTexts.pop_front();
	return true;
}
