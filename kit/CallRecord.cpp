// The kit's recording of calls, read by tests through kit/kitTest.h. While
// it is on, these operations each add one line:
//   window: SetOutApplicationLogValidFlag, SetAlwaysRunFlag,
//     SetMainWindowText, SetGraphMode, ChangeWindowMode, DxLib_Init,
//     DxLib_End, SetMouseDispFlag, SetDrawScreen, SetWaitVSyncFlag,
//     SetWindowSizeExtendRate, SetWindowSizeChangeEnableFlag, ScreenFlip,
//     DrawBox;
//   text: DrawString, printfDx (the formatted text), clsDx, SetFontSize,
//     SetFontThickness, ChangeFont, ChangeFontType, SetKeyInputStringColor;
//   graphics: CreateGraphFromMem, DerivationGraph (when they succeed),
//     DeleteGraph, DrawGraph;
//   sound: LoadSoundMemByMemImage, DuplicateSoundMem (when they succeed),
//     PlaySoundMem, StopSoundMem, DeleteSoundMem.
// The lines read
//   Name(arguments)            e.g.  SetGraphMode(320, 240, 32, 60)
//   Name(arguments) = result   for those that hand out a handle
// Texts are written in double quotes as their CP932 bytes, with a line end
// inside them written as \n. When the recording is off it costs one test
// per call.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "kit/kitInternal.h"
#include "kit/kitTest.h"

bool kitRecording = false;
static std::string recorded;

void kitRecordCalls(int on)
{
	kitRecording = on != 0;
	if (kitRecording)
		recorded.clear();
}

const char *kitRecordedCalls() { return recorded.c_str(); }

void kitRecordCall(const char *format, ...)
{
	if (!kitRecording)
		return;
	va_list args;
	va_start(args, format);
	char line[4096];
	vsnprintf(line, sizeof line, format, args);
	va_end(args);
	recorded += line;
	recorded += '\n';
}

const char *kitRecordQuote(const char *text)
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
