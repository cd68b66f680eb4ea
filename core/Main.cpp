// Start-up and shutdown.
#include "core/Main.h"

#include <cstdlib>

#include "kit/kit.h"

int kitReady = 0;

void ExitProgram(int code)
{
	if (kitReady)
		DxLib_End();
	exit(code);
}

int WinMain() { return 0; }
void EndProgram() { ExitProgram(0); }
void ApplyWindowZoom() {}
void ResetFont() {}
