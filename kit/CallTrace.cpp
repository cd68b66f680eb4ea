// The kit's trace of calls: a log of what the game asked of the kit, one
// line a call, read by tests through kit/kitTest.h. While it is on, these
// operations each add one line:
//   window: SetOutApplicationLogValidFlag, SetAlwaysRunFlag,
//     SetMainWindowText, SetGraphMode, ChangeWindowMode, DxLib_Init,
//     DxLib_End, SetMouseDispFlag, SetDrawScreen, SetWaitVSyncFlag,
//     SetWindowSizeExtendRate, SetWindowSizeChangeEnableFlag, ScreenFlip,
//     DrawBox;
//   text: DrawString, printfDx (the formatted text), clsDx, SetFontSize,
//     SetFontThickness, ChangeFont, ChangeFontType, SetKeyInputStringColor,
//     SetKeyInputStringWidth;
//   graphics: CreateGraphFromMem, DerivationGraph (when they succeed),
//     DeleteGraph, DrawGraph;
//   sound: LoadSoundMemByMemImage, DuplicateSoundMem (when they succeed),
//     PlaySoundMem, StopSoundMem, DeleteSoundMem.
// The lines read
//   Name(arguments)            e.g.  SetGraphMode(320, 240, 32, 60)
//   Name(arguments) = result   for those that hand out a handle
// Texts are written in double quotes as their CP932 bytes, with a line end
// inside them written as \n. When the trace is off it costs one test per
// call.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "kit/internal/CallTrace.h"
#include "kit/kitTest.h"

static bool tracing = false;
const bool &kitTracing = tracing;
static std::string traced;

void kitTraceCalls(int on)
{
	tracing = on != 0;
	if (tracing)
		traced.clear();
}

const char *kitTracedCalls() { return traced.c_str(); }

void kitTraceCall(const char *format, ...)
{
	if (!tracing)
		return;
	va_list args;
	va_start(args, format);
	char line[4096];
	vsnprintf(line, sizeof line, format, args);
	va_end(args);
	traced += line;
	traced += '\n';
}

const char *kitTraceQuote(const char *text)
{
	static std::string quoted;
	quoted.assign(1, '"');
	for (const char *p = text ? text : ""; *p; p++) {
		if (*p == '\n')
			quoted += "\\n";
		else
			quoted += *p;
	}
	quoted += '"';
	return quoted.c_str();
}
